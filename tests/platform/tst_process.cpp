/*
 * Checks that a command line is split by quote and backslash rules alone and that RunProgram
 * starts the program directly, waiting or not. Before each test, init writes into a fresh
 * temporary directory a shell script that takes a marker path and writes every later argument to
 * it, one per line, so markerLines shows exactly what the program received; cleanup deletes the
 * directory. A line that cannot be started gives false in both modes.
 */
#include "platform/process.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

class TestProcess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void splitCommandLine_data();
    void splitCommandLine();
    void nothingToStart_data();
    void nothingToStart();
    void runsAndWaits();
    void runsWithoutWaiting();
    void noShellInterpretsTheLine_data();
    void noShellInterpretsTheLine();

private:
    // Made in init and deleted in cleanup, so each test starts without an earlier marker.
    QTemporaryDir *m_dir = nullptr;
    QString m_script;
    QString m_marker;
    // Both paths are quoted because the script's name holds a space that the split would otherwise
    // cut.
    QString quotedScriptAndMarker() const { return '"' + m_script + "\" \"" + m_marker + '"'; }
    QStringList markerLines() const;
};

void TestProcess::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    // The first argument names a file; the others are written to it one per line.
    m_script = m_dir->filePath("record args.sh");
    m_marker = m_dir->filePath("marker");
    QFile script(m_script);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Writing a side file and renaming it makes the marker appear only when complete, so
    // runsWithoutWaiting never reads a half-written list.
    script.write("#!/bin/sh\nout=\"$1\"\nshift\nprintf '%s\\n' \"$@\" > \"$out.tmp\"\nmv \"$out.tmp\" \"$out\"\n");
    script.close();
    // The script is started as a program in its own right, so it needs the execute bit.
    QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
}

void TestProcess::cleanup()
{
    delete m_dir;
    m_dir = nullptr;
}

QStringList TestProcess::markerLines() const
{
    QFile file(m_marker);
    if (!file.open(QIODevice::ReadOnly))
        return {"<no marker>"};
    // SkipEmptyParts drops the empty piece after the final newline.
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

void TestProcess::splitCommandLine_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("blanks only") << " \t  " << QStringList();
    QTest::newRow("words") << "/bin/echo a b" << QStringList{"/bin/echo", "a", "b"};
    QTest::newRow("runs of blanks") << "  a   b\tc  " << QStringList{"a", "b", "c"};
    QTest::newRow("quotes group") << "\"/opt/my app/run\" -x" << QStringList{"/opt/my app/run", "-x"};
    QTest::newRow("quotes inside a word") << "a\"b c\"d" << QStringList{"ab cd"};
    QTest::newRow("empty quoted argument") << "a \"\" b" << QStringList{"a", "", "b"};
    QTest::newRow("unclosed quote") << "\"a b" << QStringList{"a b"};
    // Backslashes not followed by a quote are kept as they are, both of them here.
    QTest::newRow("backslashes without a quote") << "C:\\tools\\app.exe x\\\\y"
                                                 << QStringList{"C:\\tools\\app.exe", "x\\\\y"};
    QTest::newRow("backslash escapes a quote") << "a\\\"b" << QStringList{"a\"b"};
    // Before a quote, backslashes pair up: 2 give one backslash and the quote closes the group; 3
    // give one backslash and a literal quote.
    QTest::newRow("two backslashes then a quote") << "\"a\\\\\" b" << QStringList{"a\\", "b"};
    QTest::newRow("three backslashes then a quote") << "a\\\\\\\"b" << QStringList{"a\\\"b"};
    QTest::newRow("trailing backslash") << "a\\" << QStringList{"a\\"};
    QTest::newRow("shell characters are plain") << "echo hi ; touch x"
                                                << QStringList{"echo", "hi", ";", "touch", "x"};
}

void TestProcess::splitCommandLine()
{
    QFETCH(QString, commandLine);
    QFETCH(QStringList, arguments);
    QCOMPARE(SplitCommandLine(commandLine), arguments);
}

void TestProcess::nothingToStart_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("empty program name") << "\"\" x";
    QTest::newRow("missing program") << "/nonexistent/program x";
}

void TestProcess::nothingToStart()
{
    QFETCH(QString, commandLine);
    QVERIFY(!RunProgram(commandLine, false));
    QVERIFY(!RunProgram(commandLine, true));
}

void TestProcess::runsAndWaits()
{
    QVERIFY(RunProgram(quotedScriptAndMarker() + " one \"two words\"", true));
    QCOMPARE(markerLines(), (QStringList{"one", "two words"}));
}

void TestProcess::runsWithoutWaiting()
{
    QVERIFY(RunProgram(quotedScriptAndMarker() + " detached", false));
    // The detached script finishes on its own time, so the marker is polled for up to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_marker), 20000);
    QCOMPARE(markerLines(), QStringList{"detached"});
}

void TestProcess::noShellInterpretsTheLine_data()
{
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("semicolon") << "; touch x" << QStringList{";", "touch", "x"};
    QTest::newRow("and") << "&& touch x" << QStringList{"&&", "touch", "x"};
    QTest::newRow("pipe") << "| touch x" << QStringList{"|", "touch", "x"};
    // Splitting is by blanks alone, so the parentheses stay glued to the words beside them.
    QTest::newRow("substitution") << "$(touch x)" << QStringList{"$(touch", "x)"};
    QTest::newRow("back quotes") << "`touch x`" << QStringList{"`touch", "x`"};
    QTest::newRow("redirection") << "> x" << QStringList{">", "x"};
}

void TestProcess::noShellInterpretsTheLine()
{
    QFETCH(QString, tail);
    QFETCH(QStringList, arguments);
    const QString x = m_dir->filePath("x");
    // Each x becomes the quoted path of a file in the temporary directory; expected arguments get
    // it unquoted, as the splitter drops quotes.
    tail.replace(QLatin1String("x"), '"' + x + '"');
    for (QString &argument : arguments)
        argument.replace(QLatin1String("x"), x);

    QVERIFY(RunProgram(quotedScriptAndMarker() + ' ' + tail, true));
    QCOMPARE(markerLines(), arguments);
    // The file stays absent only if no shell ran the touch or redirection.
    QVERIFY(!QFile::exists(x));
}

QTEST_GUILESS_MAIN(TestProcess)
#include "tst_process.moc"
