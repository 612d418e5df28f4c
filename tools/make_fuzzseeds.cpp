// Writes the seed inputs of the fuzz targets to fuzz/corpus/<target>/, made from the
// program's own stored forms and sample files, so that fuzzing starts from real input.
// Run: make_fuzzseeds <repo root>
// With --check first it writes nothing and fails when a committed seed differs from
// what it would write: a stored form that changes must take its seed with it.

#include "catalogue/cataloguemenustore.h"
#include "catalogue/stored/builtinimagelists.h"
#include "catalogue/stored/rollupmenusettings.h"
#include "generatedfile.h"
#include "platform/codepage.h"
#include "webprotocol/webprotocol.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Seed {
    const char *path;   // under fuzz/corpus/
    QByteArray bytes;
};

// Command lines for a few catalogue entries, as a user of the launch action keeps them
// in "wo.ini": plain programs, a Windows program under wine with a quoted path, and
// paths with Chinese folder names.
struct Launch {
    int group;
    int entry;
    const char16_t *commandLine;
};
const Launch kLaunches[] = {
    {0, 0, u"/usr/bin/gimp"},
    {0, 8, u"/usr/bin/inkscape"},
    {1, 0, u"/usr/bin/bluefish"},
    {3, 4, u"/usr/bin/gedit --new-window"},
    {4, 0, u"wine \"C:\\Program Files\\Warcraft III\\war3.exe\" -window"},
    {4, 3, u"wine \"D:\\游戏\\红色警戒\\ra95.exe\""},
    {7, 3, u"/opt/方正飞腾/fit"},
    {9, 10, u"/usr/bin/libreoffice --calc"},
};

// "wo.ini" in code page 936: one section per launchable entry, named by the entry's
// text in the built-in catalogue, with its command line under "原路径名".
QByteArray launchIni(const platform::RollUpMenuStore &menu)
{
    QString ini = QStringLiteral("; 目录条目的启动命令：节名是条目名，原路径名是命令行\r\n");
    for (const Launch &launch : kLaunches) {
        ini += QStringLiteral("\r\n[") + menu.entryText(launch.group, launch.entry)
               + QStringLiteral("]\r\n原路径名=") + QString::fromUtf16(launch.commandLine)
               + QStringLiteral("\r\n");
    }
    return platform::EncodeCodePage936(ini);
}

// What the web helper writes to the viewer for the three banners: two pages arrived
// with their windows, one failed.
QByteArray helperReports()
{
    using webprotocol::Report;
    return webprotocol::FormatReport({Report::Kind::Window, 0, 0x3a0001bULL})
        + webprotocol::FormatReport({Report::Kind::Loaded, 0, 0})
        + webprotocol::FormatReport({Report::Kind::Failed, 1, 0})
        + webprotocol::FormatReport({Report::Kind::Window, 2, 0x3a00034ULL})
        + webprotocol::FormatReport({Report::Kind::Loaded, 2, 0});
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<Seed> seeds(const QDir &root)
{
    const std::unique_ptr<platform::RollUpMenuStore> menu = catalogue::MakeCatalogueMenuStore();
    const catalogue::RollUpMenuSettings settings = catalogue::BuiltInRollUpMenuSettings();
    // The menu's image-list data starts as a second copy of the entry icon list, byte for
    // byte the same, so the three files below are all four built-in lists.
    return {
        // What the program writes as "tuvo.pkx" when it ends after a first start.
        {"fuzz_cataloguedefinition/tuvo.pkx", menu->writeDefinition()},
        {"fuzz_mitlimagelist/entryicons.mitl", settings.entryIconList},
        {"fuzz_mitlimagelist/groupicons.mitl", settings.groupIconList},
        // What a first start writes as "pelk.pkx".
        {"fuzz_mitlimagelist/pelk.pkx", catalogue::DefaultImageListBlock()},
        {"fuzz_ini/wo.ini", launchIni(*menu)},
        {"fuzz_codepage/1-1.vrn", fileBytes(root.filePath(QStringLiteral("robot2/1-1.vrn")))},
        {"fuzz_webprotocol/reports.txt", helperReports()},
    };
}

} // namespace

int main(int argc, char **argv)
{
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: make_fuzzseeds [--check] <repo root>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[argc - 1]));
    const QDir corpus(QDir::cleanPath(root.filePath(QStringLiteral("fuzz/corpus"))));
    bool ok = true;
    for (const Seed &seed : seeds(root)) {
        const QString path = corpus.filePath(QString::fromLatin1(seed.path));
        if (seed.bytes.isEmpty()) {
            std::fprintf(stderr, "make_fuzzseeds: nothing to write for %s\n", qPrintable(path));
            ok = false;
        } else if (!check) {
            generated::WriteFile(path, seed.bytes);
        } else if (fileBytes(path) != seed.bytes) {
            std::fprintf(stderr, "%s is not what the program writes now; rerun scripts/generate\n",
                         qPrintable(path));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
