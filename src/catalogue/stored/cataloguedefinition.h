#pragma once
// The catalogue shown by the roll-up menu and its one stored form (the menu's
// DefinitionData and the file "\tuvo.pkx").
//
// Every text is kept as its raw code page 936 bytes and every reserved value as read,
// so that a block read and written back is the same block, byte for byte, even where
// its texts hold bytes that are not valid in the code page.
#include "bytes/parsed.h"

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

namespace catalogue {

struct CatalogueEntry {
    QByteArray text;      // shown in the menu; the section name in "\wo.ini"
    qint32 icon = -1;     // picture of the EntryIconList; -1 none
    quint32 reserved = 0;
    QByteArray tip;
};

struct CatalogueGroup {
    QByteArray name;
    quint32 reservedA = 0;
    qint32 icon = -1;     // picture of the GroupIconList; -1 none
    std::array<qint32, 4> reservedB{{-1, -1, -1, -1}};
    quint32 reservedC = 0;
    QByteArray tip;
    std::vector<CatalogueEntry> entries;
};

struct CatalogueDefinition {
    qint32 leadValue = -1;
    std::vector<CatalogueGroup> groups;
};

// Why a block is no catalogue definition.
enum class DefinitionFault {
    None,
    FieldCutShort,
    TextPastEnd,
    CountPastEnd,
    // The stored form ends with the last group: bytes after it could not be written back.
    BytesAfterLastGroup,
    OutOfMemory,
};

const char *ToText(DefinitionFault fault);

// Little-endian throughout; a text is a u32 byte count and that many bytes.
//
// Refuses a block that is empty, in which a field, a text or a count of records runs
// past the end, or in which bytes follow the last group.
bytes::Parsed<CatalogueDefinition, DefinitionFault>
ParseCatalogueDefinition(const QByteArray &block);

// No value for a block that ParseCatalogueDefinition refuses.
std::optional<CatalogueDefinition> ReadCatalogueDefinition(const QByteArray &block);

QByteArray WriteCatalogueDefinition(const CatalogueDefinition &definition);

} // namespace catalogue
