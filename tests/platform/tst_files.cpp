/*
 * Tests the file services in platform/files.h against a fresh temporary directory for each test.
 * The whole-file calls read and write bytes in one go. The numbered-file calls open a file, read
 * or write code page 936 text, and convert line ends. A write goes to the real file only when it
 * is closed, and is lost if any write or the close fails. A FileSizeLimit forces a write to fail.
 * The non-regular-file rows check that FIFOs, directories and broken or looping links are never
 * read through, never block and are never replaced.
 */
#include "platform/files.h"
#include "support/nonregularfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace platform;

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // An open that fails gives a marker, so a missing file never compares equal to empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // QVERIFY returns only from this helper, but the failure is still recorded against the running
    // test.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Writes past the limit fail with EFBIG; root ignores permission bits but not this.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // SIGXFSZ is ignored so that writing past the limit makes write fail with EFBIG instead of
        // ending the process.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        // Stays false if the limit cannot be set; the caller then skips the test.
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        // Restores the limit before the signal handler, so no write can hit the lowered limit
        // after the signal is back to its old action.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool active() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};

} // namespace


class TestFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wholeFileServices();
    void wholeFileWriteFailsOnADirectory();

    void openFails_data();
    void openFails();
    void backslashPathsAreRelativeToTheCurrentDirectory();
    void readConvertsLineEnds_data();
    void readConvertsLineEnds();
    void writeConvertsLineEnds_data();
    void writeConvertsLineEnds();
    void openForWritingThenCloseEmptiesTheFile();
    void newTextReplacesALongerFile();
    void failedWriteLeavesTheOldFileWhole();
    void failedCommitIsReported();
    void fileNumbersStayDistinctWhileOpen();
    void notARegularFile_data();
    void notARegularFile();

private:
    QTemporaryDir *m_dir = nullptr;
    QString m_previousCurrent;
    QString path(const QString &name) const { return m_dir->filePath(name); }
};

void TestFiles::init()
{
    // init and cleanup run around every test function and every data row, so each one starts with
    // an empty directory.
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_previousCurrent = QDir::currentPath();
}

void TestFiles::cleanup()
{
    // The current directory goes back first, so the process is never left inside the directory
    // being deleted.
    QDir::setCurrent(m_previousCurrent);
    delete m_dir;
    m_dir = nullptr;
}

void TestFiles::wholeFileServices()
{
    const QString file = path("tuvo.pkx");
    QVERIFY(!FileExists(file));
    QCOMPARE(ReadFileBytes(file), QByteArray());
    // FileExists is false for a directory.
    QVERIFY(!FileExists(m_dir->path()));

    // The size is given explicitly because the bytes contain a NUL, which would otherwise end the
    // literal.
    const QByteArray bytes("MITL\0\x01\xFF", 7);
    QVERIFY(WriteFileBytes(file, bytes));
    QVERIFY(FileExists(file));
    QCOMPARE(ReadFileBytes(file), bytes);

    // Writing no bytes still leaves an existing, empty file.
    QVERIFY(WriteFileBytes(file, QByteArray()));
    QVERIFY(FileExists(file));
    QCOMPARE(contentOf(file), QByteArray());
}

void TestFiles::wholeFileWriteFailsOnADirectory()
{
    QVERIFY(QDir(m_dir->path()).mkdir("pelk.pkx"));
    QVERIFY(!WriteFileBytes(path("pelk.pkx"), "x"));
    QCOMPARE(ReadFileBytes(path("pelk.pkx")), QByteArray());
    // The write does not create a missing parent folder.
    QVERIFY(!WriteFileBytes(path("missing/pelk.pkx"), "x"));
}

void TestFiles::openFails_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");

    QTest::newRow("read a missing file") << "missing.vrn" << 0;
    QTest::newRow("read a directory") << "folder" << 0;
    QTest::newRow("write over a directory") << "folder" << kOpenForWriting;
    QTest::newRow("write into a missing folder") << "missing/1-1.vrn" << kOpenForWriting;
}

void TestFiles::openFails()
{
    QFETCH(QString, name);
    QFETCH(int, mode);
    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
    // Mode 0 stands for calling with the default mode, which opens for reading. A FileNumber of 0
    // means the open failed.
    const FileNumber number = mode == 0 ? OpenFileNumber(path(name)) : OpenFileNumber(path(name), mode);
    QCOMPARE(number, 0);
    // A failed open must neither remove the directory nor create the missing folder.
    QVERIFY(QFileInfo(path("folder")).isDir());
    QVERIFY(!QFileInfo::exists(path("missing")));
}

void TestFiles::backslashPathsAreRelativeToTheCurrentDirectory()
{
    QVERIFY(QDir(m_dir->path()).mkdir("robot2"));
    QVERIFY(QDir::setCurrent(m_dir->path()));

    // Backslashes act as separators, and the path resolves against the current directory that was
    // set above.
    const FileNumber out = OpenFileNumber("robot2\\1-1.vrn", kOpenForWriting);
    QVERIFY(out != 0);
    QVERIFY(WriteTextToFileNumber(out, "Ctrl+C"));
    QVERIFY(CloseFileNumber(out));
    QCOMPARE(contentOf(path("robot2/1-1.vrn")), QByteArray("Ctrl+C"));

    const FileNumber in = OpenFileNumber("robot2\\1-1.vrn");
    QVERIFY(in != 0);
    QCOMPARE(ReadTextFromFileNumber(in), QStringLiteral("Ctrl+C"));
    QVERIFY(CloseFileNumber(in));
}

void TestFiles::readConvertsLineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringLiteral("a\nb\n");
    QTest::newRow("lone LF") << QByteArray("a\nb") << QStringLiteral("a\nb");
    QTest::newRow("lone CR is kept") << QByteArray("a\rb") << QStringLiteral("a\rb");
    // Only a CR directly before LF is dropped; the CR before it stays.
    QTest::newRow("CR before CR LF") << QByteArray("a\r\r\nb") << QStringLiteral("a\r\nb");
    QTest::newRow("Chinese lines") << QByteArray("\xA2\xD9\xCB\xCE\r\n\xCC\xE5")
                                   << QStringLiteral("①宋\n体");
    // A lead byte does not swallow the CR after it. It becomes U+FFFD, and the CR LF is still read
    // as one line end.
    QTest::newRow("lead byte before CR LF")
        << QByteArray("\xCB\r\n") << QString(QChar(0xFFFD)) + QStringLiteral("\n");
    QTest::newRow("lead byte at the end") << QByteArray("ab\xCB") << QStringLiteral("ab") + QChar(0xFFFD);
}

void TestFiles::readConvertsLineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    putFile(path("doc.vrn"), bytes);
    const FileNumber number = OpenFileNumber(path("doc.vrn"));
    QVERIFY(number != 0);
    QCOMPARE(ReadTextFromFileNumber(number), text);
    QVERIFY(CloseFileNumber(number));
}

void TestFiles::writeConvertsLineEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("LF becomes CR LF") << QStringLiteral("a\nb\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("Chinese and markers") << QStringLiteral("宋体\n①") << QByteArray("\xCB\xCE\xCC\xE5\r\n\xA2\xD9");
    QTest::newRow("outside the code page") << QStringLiteral("\U0001F600") << QByteArray("\x94\x39\xFC\x36");
    // What a read made of CR CR LF is written back as it was.
    QTest::newRow("CR kept before LF") << QStringLiteral("a\r\nb") << QByteArray("a\r\r\nb");
}

void TestFiles::writeConvertsLineEnds()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const FileNumber number = OpenFileNumber(path("doc.vrn"), kOpenForWriting);
    QVERIFY(number != 0);
    QVERIFY(WriteTextToFileNumber(number, text));
    QVERIFY(CloseFileNumber(number));
    QCOMPARE(contentOf(path("doc.vrn")), bytes);
}

void TestFiles::openForWritingThenCloseEmptiesTheFile()
{
    putFile(path("doc.vrn"), "old text");
    const FileNumber number = OpenFileNumber(path("doc.vrn"), kOpenForWriting);
    QVERIFY(number != 0);
    QVERIFY(CloseFileNumber(number));
    QVERIFY(QFileInfo::exists(path("doc.vrn")));
    QCOMPARE(contentOf(path("doc.vrn")), QByteArray());
}

void TestFiles::newTextReplacesALongerFile()
{
    putFile(path("doc.vrn"), QByteArray(5000, 'x'));
    const FileNumber number = OpenFileNumber(path("doc.vrn"), kOpenForWriting);
    QVERIFY(number != 0);
    // The write goes somewhere other than the file itself, which is why the old 5000 bytes are
    // still intact below.
    QVERIFY(WriteTextToFileNumber(number, "new"));
    // Until the close, the old file is still whole.
    QCOMPARE(contentOf(path("doc.vrn")), QByteArray(5000, 'x'));
    QVERIFY(CloseFileNumber(number));
    QCOMPARE(contentOf(path("doc.vrn")), QByteArray("new"));
}

void TestFiles::failedWriteLeavesTheOldFileWhole()
{
    putFile(path("doc.vrn"), "old text");
    const FileNumber number = OpenFileNumber(path("doc.vrn"), kOpenForWriting);
    QVERIFY(number != 0);
    bool written = true;
    {
        // The limit applies only inside this block; the destructor restores it before the later
        // write and the close.
        FileSizeLimit limit(4096);
        if (!limit.active())
            QSKIP("cannot lower the file size limit");
        // 200000 ASCII characters encode to 200000 bytes, far above the 4096-byte limit.
        written = WriteTextToFileNumber(number, QString(200000, u'y'));
    }
    QVERIFY(!written);
    // Once a write has failed, later writes do not pretend to succeed.
    QVERIFY(!WriteTextToFileNumber(number, "z"));
    // The close reports the earlier failure and leaves the old file in place.
    QVERIFY(!CloseFileNumber(number));
    QCOMPARE(contentOf(path("doc.vrn")), QByteArray("old text"));
    // Only the original file remains, so the failed write left nothing behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"doc.vrn"});
}

void TestFiles::failedCommitIsReported()
{
    QVERIFY(QDir(m_dir->path()).mkdir("robot2"));
    const FileNumber number = OpenFileNumber(path("robot2/doc.vrn"), kOpenForWriting);
    QVERIFY(number != 0);
    QVERIFY(WriteTextToFileNumber(number, "text"));
    // The folder is removed while the file is still open, so the close has nowhere to put the
    // text.
    QVERIFY(QDir(path("robot2")).removeRecursively());
    QVERIFY(!CloseFileNumber(number));
}

void TestFiles::fileNumbersStayDistinctWhileOpen()
{
    putFile(path("a.vrn"), "A");
    putFile(path("b.vrn"), "B");
    const FileNumber a = OpenFileNumber(path("a.vrn"));
    const FileNumber b = OpenFileNumber(path("b.vrn"));
    QVERIFY(a != 0 && b != 0 && a != b);
    QCOMPARE(ReadTextFromFileNumber(b), QStringLiteral("B"));
    QCOMPARE(ReadTextFromFileNumber(a), QStringLiteral("A"));
    QVERIFY(CloseFileNumber(a));
    QVERIFY(CloseFileNumber(b));
    // Once closed, a number no longer works: a second close fails, a read gives empty text and a
    // write fails.
    QVERIFY(!CloseFileNumber(a));
    QCOMPARE(ReadTextFromFileNumber(a), QString());
    QVERIFY(!WriteTextToFileNumber(a, "x"));
}

void TestFiles::notARegularFile_data()
{
    QTest::addColumn<NonRegularFile>("kind");
    QTest::addColumn<QString>("operation");

    const std::pair<NonRegularFile, const char *> kinds[] = {
        {NonRegularFile::Fifo, "FIFO"},
        {NonRegularFile::Directory, "directory"},
        {NonRegularFile::DanglingLink, "link to nothing"},
        {NonRegularFile::LoopingLink, "link to itself"},
    };
    // Four kinds times four operations make 16 rows.
    for (const auto &[kind, name] : kinds) {
        for (const char *operation : {"read whole", "read numbered", "write whole", "write numbered"})
            QTest::addRow("%s: %s", name, operation) << kind << QString::fromLatin1(operation);
    }
}

void TestFiles::notARegularFile()
{
    QFETCH(NonRegularFile, kind);
    QFETCH(QString, operation);

    const QString file = path("doc.vrn");
    QVERIFY(MakeNonRegularFile(kind, file));
    // The kind is recorded before the operation, so the end of the test can show the thing was not
    // replaced.
    const QString kindBefore = KindAt(file);
    FifoWatchdog watchdog(file);

    if (operation.startsWith(QLatin1String("read"))) {
        // Read as a missing file, at once.
        QVERIFY(!FileExists(file) || kind == NonRegularFile::Fifo);
        if (operation == QLatin1String("read whole"))
            QCOMPARE(ReadFileBytes(file), QByteArray());
        else
            QCOMPARE(OpenFileNumber(file), 0);
    } else {
        bool written = false;
        if (operation == QLatin1String("write whole")) {
            written = WriteFileBytes(file, "new");
        } else if (const FileNumber number = OpenFileNumber(file, kOpenForWriting)) {
            written = WriteTextToFileNumber(number, "new");
            // The close runs even after a failed write, and the result is true only if both steps
            // succeeded.
            written = CloseFileNumber(number) && written;
        }
        // A link to nothing is a missing file: the write creates what it names.
        const bool creates = kind == NonRegularFile::DanglingLink;
        QCOMPARE(written, creates);
        if (creates) {
            QCOMPARE(contentOf(DanglingLinkTarget(file)), QByteArray("new"));
            // A read through the link must see the file the write created.
            QCOMPARE(ReadFileBytes(file), QByteArray("new"));
        }
    }
    // The check fails with the message shown if the watchdog reports it was released.
    QVERIFY2(!watchdog.released(), "the program waited for a writer of the FIFO");
    // The thing itself is never replaced, and nothing is left beside it.
    QCOMPARE(KindAt(file), kindBefore);
    QStringList expected{QStringLiteral("doc.vrn")};
    // doc.vrn.target is expected only when it exists, as it does after a dangling link was written
    // through.
    if (QFileInfo::exists(DanglingLinkTarget(file)))
        expected << QStringLiteral("doc.vrn.target");
    // The listing includes hidden and system entries, so any leftover temporary file would show
    // up.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             expected);
}

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
