/*
 * Builds the catalogue the menu starts with from literal code page 936 byte strings: eleven groups
 * pushed in order, ten of them with between four and fifteen entries and the last with none, 104
 * entries in all. MakeGroup turns a name, icon, tip and a list of EntryRow values into a
 * CatalogueGroup, prefixing each entry title with the two-byte number mark NumberMark builds from
 * the row's mark. Fields the rows do not set keep the defaults of CatalogueGroup and
 * CatalogueEntry.
 */
#include "initialcatalogue.h"

#include <initializer_list>

namespace catalogue {

namespace {

// The texts below are code page 936 bytes, written out so that the built-in catalogue
// does not depend on a codec being present at run time.

// Number mark n ("⒈" for 1) is the character U+2487 + n, stored as A2 (B0 + n).
QByteArray NumberMark(int n)
{
    // The lead byte is always A2; only the second byte varies. For n = 1 the mark is A2 B1, and
    // for 15, the largest mark used, it is A2 BF.
    QByteArray mark(2, '\xA2');
    // char(0xB0 + n) keeps only the low eight bits of the sum.
    mark[1] = char(0xB0 + n);
    return mark;
}

// One entry as written in the group tables; mark goes to NumberMark, so two rows may share a mark
// and marks need not follow the row's position.
struct EntryRow {
    int mark;
    const char *title;
    qint32 icon;
    // Defaults to an empty string, so a row of three values gets an empty tip and only rows that
    // need a tip name one.
    const char *tip = "";
};

// Entries are appended in the order of rows, so the row order is the entry order within the group.
CatalogueGroup MakeGroup(const char *name, qint32 icon, const char *tip,
                         std::initializer_list<EntryRow> rows)
{
    CatalogueGroup group;
    // QByteArray built from a const char* copies up to the first zero byte, so none of these
    // literals may contain one.
    group.name = QByteArray(name);
    group.icon = icon;
    group.tip = QByteArray(tip);
    for (const EntryRow &row : rows) {
        CatalogueEntry entry;
        // Mark and title are joined with no separator: a row with mark 3 and title "X" gives the
        // bytes A2 B3 followed by X.
        entry.text = NumberMark(row.mark) + QByteArray(row.title);
        entry.icon = row.icon;
        entry.tip = QByteArray(row.tip);
        // The entry's reserved stays 0; the group's reservedA and reservedC stay 0 and reservedB
        // stays four -1 values.
        group.entries.push_back(entry);
    }
    return group;
}

} // namespace

// Each call builds a fresh catalogue, so a caller may change the result freely. Where a plain
// digit follows a hex escape, the text is written as two adjacent literals, as in "\xB0\xD4" "3",
// because a hex escape would otherwise take the following hex digits into itself.
CatalogueDefinition InitialCatalogue()
{
    CatalogueDefinition catalogue;
    // -1 is also the field's default.
    catalogue.leadValue = -1;
    // The order of the push_back calls fixes the group order in the stored definition; the last
    // group has icon -1 and no entries.
    auto &groups = catalogue.groups;

    // 一、平面: its first two entries share the mark 1, so the marks lag one behind.
    groups.push_back(MakeGroup("\xD2\xBB\xA1\xA2\xC6\xBD\xC3\xE6", 156, "", {
        {1, "PhotoshopCS5", 147}, {1, "PhotoshopCS3", 147}, {2, "PhotoshopCS2", 148},
        {3, "PhotoshopCS", 149}, {4, "IllustratorCS3", 150}, {5, "IllustratorCS2", 151},
        {6, "IllustratorCS", 151}, {7, "Illustrator10", 151}, {8, "CorelDRAW13", 153},
        {9, "CorelDRAW12", 154}, {10, "CorelDRAW11", 156}, {11, "CorelDRAW10", 156},
        {12, "CorelDRAW9", 156}, {13, "FreeHandMX", 157}, {14, "FreeHand10", 157},
    }));
    // 二、网页; the first entry's tip is "DR8网站编辑".
    groups.push_back(MakeGroup("\xB6\xFE\xA1\xA2\xCD\xF8\xD2\xB3", 157, "", {
        {1, "DreamweaverCS3", 158, "DR8\xCD\xF8\xD5\xBE\xB1\xE0\xBC\xAD"},
        {2, "Dreamweaver8", 159}, {3, "DreamweaverMX2004", 160}, {4, "DreamweaverMX", 161},
        {5, "FlashCS3", 162}, {6, "Flash8", 163}, {7, "FlashMX2004", 163},
        {8, "FlashCS3MX", 163}, {9, "FireworksCS3", 164}, {10, "Fireworks8", 164},
        {11, "FireworksMX2004", 164}, {12, "FireworksMX", 164}, {13, "GoliveCS2", 165},
    }));
    // 三、三维
    groups.push_back(MakeGroup("\xC8\xFD\xA1\xA2\xC8\xFD\xCE\xAC", 158, "", {
        {1, "3DsMAX9", 166}, {2, "3DsMAX8", 167}, {3, "3DsMAX7", 168}, {4, "3DsMAX6", 168},
        {5, "3DsMAX5", 168}, {6, "Maya8.5", 169}, {7, "Maya8", 169}, {8, "Maya7", 169},
        {9, "Maya6", 169}, {10, "Maya4.5", 169}, {11, "Rhino4", 170}, {12, "Rhino3", 170},
        {13, "LightWave9", 171}, {14, "LightWave7.5", 171},
    }));
    // 四、编程
    groups.push_back(MakeGroup("\xCB\xC4\xA1\xA2\xB1\xE0\xB3\xCC", 159, "", {
        {1, "VisualStudio2005", 172}, {2, "VisualStudio2003", 172}, {3, "Eclips3.31", 173},
        {4, "Ombrevo4.05", 174}, {5, "EditPlus2.31", 175}, {6, "EditPlus2.12", 175},
    }));
    // 五、游戏: 魔兽争霸3, CS反恐精英, 星际争霸, 红色警戒, none with an icon.
    groups.push_back(MakeGroup("\xCE\xE5\xA1\xA2\xD3\xCE\xCF\xB7", 160, "", {
        {1, "\xC4\xA7\xCA\xDE\xD5\xF9\xB0\xD4" "3", -1},
        {2, "CS\xB7\xB4\xBF\xD6\xBE\xAB\xD3\xA2", -1},
        {3, "\xD0\xC7\xBC\xCA\xD5\xF9\xB0\xD4", -1},
        {4, "\xBA\xEC\xC9\xAB\xBE\xAF\xBD\xE4", -1},
    }));
    // 六、影音
    groups.push_back(MakeGroup("\xC1\xF9\xA1\xA2\xD3\xB0\xD2\xF4", 161, "", {
        {1, "PremiereCS3", 176}, {2, "PremierePRO2", 177}, {3, "PremierePRO1.5", 177},
        {4, "Premiere6.5", 177}, {5, "AfterEffectCS3", 178}, {6, "AfterEffect7", 178},
        {7, "AfterEffect6.5", 178}, {8, "Combustion4", 179}, {9, "Audition2.0", 180},
        {10, "Audition1.5", 180}, {11, "Audition1.0", 180},
    }));
    // 七、演示
    groups.push_back(MakeGroup("\xC6\xDF\xA1\xA2\xD1\xDD\xCA\xBE", 162, "", {
        {1, "Captivate2", 181}, {2, "Captivate1.1", 181}, {3, "Camtasia4", 182},
        {4, "PowerPoint2007", 183}, {5, "PowerPoint2003", 184}, {6, "PowerPoint2000", 184},
        {7, "DirectorMX2004", 185}, {8, "Director8.5", 185},
    }));
    // 八、排版; the fourth entry is FIT方正飞腾4.1.
    groups.push_back(MakeGroup("\xB0\xCB\xA1\xA2\xC5\xC5\xB0\xE6", 163, "", {
        {1, "InDesignCS3", 186}, {2, "InDesignCS2", 187}, {3, "InDesignCS", 187},
        {4, "FIT\xB7\xBD\xD5\xFD\xB7\xC9\xCC\xDA" "4.1", 188}, {5, "PageMaker7", 189},
        {6, "PageMaker6.5", 189}, {7, "Word2007", 190}, {8, "Word2003", 191},
        {9, "Word2000", 191},
    }));
    // 九、工业
    groups.push_back(MakeGroup("\xBE\xC5\xA1\xA2\xB9\xA4\xD2\xB5", 164, "", {
        {1, "AutoCAD2008", 192}, {2, "AutoCAD2006", 192}, {3, "AutoCAD2004", 192},
        {4, "AutoCAD2002", 192}, {5, "SolidWor2007", 193}, {6, "SolidWor2006", 193},
        {7, "SolidWor2003", 193}, {8, "Pro/ENGINEER3.0", 194}, {9, "Pro/ENGINEER2.0", 194},
        {10, "UnigraphicsNX5", 195}, {11, "UnigraphicsNX4", 195},
    }));
    // 十、基本, with the tip "如：XP/五笔/unix等".
    groups.push_back(MakeGroup("\xCA\xAE\xA1\xA2\xBB\xF9\xB1\xBE", 165,
                               "\xC8\xE7\xA3\xBAXP/\xCE\xE5\xB1\xCA/unix\xB5\xC8", {
        {1, "WindowsVista", 196}, {2, "WindowsXP", 197}, {3, "Windows2003", 197},
        {4, "Windows2000", 197}, {5, "Windows98", 197}, {6, "MacOSX", 198},
        {7, "AcdSee9", 199}, {8, "AcdSee5", 199}, {9, "AcdSee93.1", 199},
        {10, "AcdSee2.44", 199}, {11, "Excel2007", 200}, {12, "Excel2003", 201},
        {13, "Excel2000", 201},
    }));
    // 新类型, empty.
    groups.push_back(MakeGroup("\xD0\xC2\xC0\xE0\xD0\xCD", -1, "", {}));

    return catalogue;
}

} // namespace catalogue
