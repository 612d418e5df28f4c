/*
 * Checks how an INI value is found by section and key: findValue runs FindIniValue over text rows
 * covering case, blanks, quotes, comments and which of two matches wins, and
 * readsTheCodePage936File writes raw code page 936 bytes and reads them back with ReadIniValue.
 * The file test shows lookup works on decoded characters, so brackets inside double-byte
 * characters do not end a header and names differing only in an ASCII letter's byte stay apart. A
 * missing file gives the same empty text as a missing key.
 */
#include "platform/codepage.h"
#include "platform/ini.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

class TestIni : public QObject
{
    Q_OBJECT

private slots:
    void findValue_data();
    void findValue();
    void readsTheCodePage936File();
    void missingFileGivesEmptyText();
};

void TestIni::findValue_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    const QString key = QStringLiteral("原路径名");
    const QString entry = QStringLiteral("⒈PhotoshopCS5");

    QTest::newRow("entry section")
        << QStringLiteral("[⒈PhotoshopCS5]\r\n原路径名=C:\\PS\\ps.exe\r\n") << entry << key
        << QStringLiteral("C:\\PS\\ps.exe");
    QTest::newRow("names ignore case")
        << QStringLiteral("[⒈PHOTOSHOPcs5]\nPath=/usr/bin/gimp\n") << entry << QStringLiteral("pATH")
        << QStringLiteral("/usr/bin/gimp");
    QTest::newRow("blanks dropped")
        << QStringLiteral(" \t[ ⒈PhotoshopCS5 ]  \n\t原路径名 \t=  /usr/bin/gimp --new  \n") << entry << key
        << QStringLiteral("/usr/bin/gimp --new");
    QTest::newRow("double quotes stripped")
        << QStringLiteral("[s]\nk=\"/opt/my app/run\"\n") << "s" << "k" << QStringLiteral("/opt/my app/run");
    QTest::newRow("single quotes stripped")
        << QStringLiteral("[s]\nk='a b'\n") << "s" << "k" << QStringLiteral("a b");
    // Quotes are removed only when they open and close the whole value; here -x follows the
    // closing quote, so the value stays as written.
    QTest::newRow("quotes only around part kept")
        << QStringLiteral("[s]\nk=\"/opt/my app/run\" -x\n") << "s" << "k"
        << QStringLiteral("\"/opt/my app/run\" -x");
    QTest::newRow("unmatched quote kept") << QStringLiteral("[s]\nk=\"a\n") << "s" << "k" << QStringLiteral("\"a");
    QTest::newRow("equals sign in value") << QStringLiteral("[s]\nk=a=b\n") << "s" << "k" << QStringLiteral("a=b");
    // An empty value is still a match: the lookup stops at the first k and does not go on to
    // later.
    QTest::newRow("empty value") << QStringLiteral("[s]\nk=\nk=later\n") << "s" << "k" << QString();
    QTest::newRow("comment lines skipped")
        << QStringLiteral("[s]\n;k=commented\n  ; [t]\nk=real\n") << "s" << "k" << QStringLiteral("real");
    QTest::newRow("first key wins") << QStringLiteral("[s]\nk=1\nk=2\n") << "s" << "k" << QStringLiteral("1");
    // Names ignore case, so [S] matches too, yet only the first matching section is searched and k
    // in [S] is never reached.
    QTest::newRow("first section wins")
        << QStringLiteral("[s]\nother=1\n[S]\nk=2\n") << "s" << "k" << QString();
    QTest::newRow("key of another section")
        << QStringLiteral("[a]\nk=1\n[b]\nk=2\n") << "b" << "k" << QStringLiteral("2");
    QTest::newRow("section ends at the next one")
        << QStringLiteral("[a]\nx=1\n[b]\nk=2\n") << "a" << "k" << QString();
    QTest::newRow("key before any section") << QStringLiteral("k=1\n[s]\n") << "s" << "k" << QString();
    QTest::newRow("missing section") << QStringLiteral("[s]\nk=1\n") << "t" << "k" << QString();
    QTest::newRow("missing key") << QStringLiteral("[s]\nk=1\n") << "s" << "kk" << QString();
    QTest::newRow("line without equals sign") << QStringLiteral("[s]\nk\nk=1\n") << "s" << "k" << QStringLiteral("1");
    // [t without its bracket is not a header, so k still belongs to s.
    QTest::newRow("header without closing bracket ignored")
        << QStringLiteral("[s]\n[t\nk=1\n") << "s" << "k" << QStringLiteral("1");
    QTest::newRow("text after the closing bracket")
        << QStringLiteral("[s] note\nk=1\n") << "s" << "k" << QStringLiteral("1");
    QTest::newRow("empty text") << QString() << "s" << "k" << QString();
}

void TestIni::findValue()
{
    QFETCH(QString, ini);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(FindIniValue(ini, section, key), value);
}

void TestIni::readsTheCodePage936File()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // 癩 is B0 5D and 癧 is B0 5B: their trail bytes are the brackets themselves.
    QFile file(dir.filePath("wo.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("; \xC3\xFC\xC1\xEE\r\n"
               "[\xB0\x5D\xB0\x5B]\r\n"
               "\xD4\xAD\xC2\xB7\xBE\xB6\xC3\xFB=/usr/bin/first\r\n"
               "[\xB0\x41]\r\n"
               "k=upper\r\n"
               "[\xA2\xB1PhotoshopCS5]\r\n"
               "\xD4\xAD\xC2\xB7\xBE\xB6\xC3\xFB = \"/usr/bin/gimp\"\r\n");
    file.close();

    // The path is joined with a backslash; the expected values need ReadIniValue to reach the file
    // through that separator.
    const QString ini = dir.path() + QStringLiteral("\\wo.ini");
    QCOMPARE(ReadIniValue(ini, QStringLiteral("⒈PhotoshopCS5"), QStringLiteral("原路径名")),
             QStringLiteral("/usr/bin/gimp"));
    // This name is found whole only if the file is decoded before headers are split; a byte-wise
    // scan would end it at the first trail byte.
    QCOMPARE(ReadIniValue(ini, QStringLiteral("癩癧"), QStringLiteral("原路径名")),
             QStringLiteral("/usr/bin/first"));
    // B0 41 and B0 61 differ only in the case of an ASCII letter, yet they are two
    // different characters.
    QCOMPARE(ReadIniValue(ini, DecodeCodePage936("\xB0\x41"), "k"), QStringLiteral("upper"));
    // Case folding on raw bytes would make this find the B0 41 section, so the empty result shows
    // folding happens after decoding.
    QCOMPARE(ReadIniValue(ini, DecodeCodePage936("\xB0\x61"), "k"), QString());
}

void TestIni::missingFileGivesEmptyText()
{
    QTemporaryDir dir;
    QCOMPARE(ReadIniValue(dir.filePath("wo.ini"), "s", "k"), QString());
}

QTEST_GUILESS_MAIN(TestIni)
#include "tst_ini.moc"
