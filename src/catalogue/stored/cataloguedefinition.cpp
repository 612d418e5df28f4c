/*
 * Reads and writes the catalogue definition block: a lead value, a counted list of groups, and in
 * each group a counted list of entries, with every text stored as a u32 byte count followed by its
 * bytes. Parsing walks the records in the same field order the writers emit, sizing each vector
 * from in.count() given the smallest record size, then asks the reader once whether it stopped,
 * maps its fault and refuses any bytes left over. Writing emits the same order into a growing byte
 * array.
 */
#include "cataloguedefinition.h"

#include "bytes/bytereader.h"
#include "bytes/bytewriter.h"

#include <limits>
#include <new>

namespace catalogue {

namespace {

using bytes::ByteReader;
using bytes::ByteWriter;

// Smallest stored size of a record with empty texts and no entries: what a count of
// records must leave room for before anything is allocated for them.
constexpr qsizetype kMinGroupBytes = 4 + 4 + 4 + 16 + 4 + 4 + 4;
// An entry with two empty texts takes 4 + 4 + 4 + 4 bytes: text count, icon, reserved and tip
// count. The group size above sums the name count, reservedA, icon, four reservedB values,
// reservedC, tip count and entry count.
constexpr qsizetype kMinEntryBytes = 4 + 4 + 4 + 4;

QByteArray ReadText(ByteReader &in)
{
    // Reads the u32 byte count first, then copies that many bytes; a text may hold any byte
    // values, zero bytes included.
    return in.bytes(in.u32()).toByteArray();
}

void WriteText(ByteWriter &out, const QByteArray &text)
{
    // A text longer than a u32 can count has no stored form; Q_ASSERT checks this in debug builds
    // only.
    Q_ASSERT(text.size() <= qsizetype(std::numeric_limits<quint32>::max()));
    out.u32(quint32(text.size()));
    out.bytes(text);
}

// A reader that has stopped reads nothing more and counts no records, so a record is
// read whole and the reader asked once at the end.
void ReadEntry(ByteReader &in, CatalogueEntry &entry)
{
    entry.text = ReadText(in);
    entry.icon = in.i32();
    entry.reserved = in.u32();
    entry.tip = ReadText(in);
}

void WriteEntry(ByteWriter &out, const CatalogueEntry &entry)
{
    WriteText(out, entry.text);
    out.i32(entry.icon);
    out.u32(entry.reserved);
    WriteText(out, entry.tip);
}

void ReadGroup(ByteReader &in, CatalogueGroup &group)
{
    group.name = ReadText(in);
    group.reservedA = in.u32();
    group.icon = in.i32();
    for (qint32 &value : group.reservedB)
        value = in.i32();
    group.reservedC = in.u32();
    group.tip = ReadText(in);
    // The entries are sized before reading so that each ReadEntry fills one in place; the count
    // sits after the tip, where WriteGroup puts it.
    group.entries.resize(in.count(kMinEntryBytes));
    for (CatalogueEntry &entry : group.entries)
        ReadEntry(in, entry);
}

void WriteGroup(ByteWriter &out, const CatalogueGroup &group)
{
    WriteText(out, group.name);
    out.u32(group.reservedA);
    out.i32(group.icon);
    for (qint32 value : group.reservedB)
        out.i32(value);
    out.u32(group.reservedC);
    WriteText(out, group.tip);
    // The entry count goes after the tip and before the entries, the position ReadGroup reads it
    // from.
    out.u32(quint32(group.entries.size()));
    for (const CatalogueEntry &entry : group.entries)
        WriteEntry(out, entry);
}

// Translates the reader's fault into the definition's; a text whose byte count runs past the end
// is RunPastEnd in the reader. The trailing return covers any value outside the listed cases.
DefinitionFault FaultOf(bytes::ReadFault fault)
{
    switch (fault) {
    case bytes::ReadFault::None: return DefinitionFault::None;
    case bytes::ReadFault::FieldCutShort: return DefinitionFault::FieldCutShort;
    case bytes::ReadFault::RunPastEnd: return DefinitionFault::TextPastEnd;
    case bytes::ReadFault::CountPastEnd: return DefinitionFault::CountPastEnd;
    }
    return DefinitionFault::FieldCutShort;
}

} // namespace

const char *ToText(DefinitionFault fault)
{
    switch (fault) {
    case DefinitionFault::None: return "none";
    case DefinitionFault::FieldCutShort: return "a field is cut short by the end of the block";
    case DefinitionFault::TextPastEnd: return "a text's byte count reaches past the end";
    case DefinitionFault::CountPastEnd: return "more groups or entries counted than the block holds";
    case DefinitionFault::BytesAfterLastGroup: return "bytes follow the last group";
    case DefinitionFault::OutOfMemory: return "out of memory";
    }
    return "unknown";
}

bytes::Parsed<CatalogueDefinition, DefinitionFault>
ParseCatalogueDefinition(const QByteArray &block)
{
    // A std::bad_alloc thrown while the vectors grow or texts are copied is reported as
    // OutOfMemory instead of leaving the function.
    try {
        ByteReader in(block);
        CatalogueDefinition definition;
        definition.leadValue = in.i32();
        definition.groups.resize(in.count(kMinGroupBytes));
        for (CatalogueGroup &group : definition.groups)
            ReadGroup(in, group);
        // The reader's state is checked only here, after every group has been read.
        if (!in.ok())
            return FaultOf(in.fault());
        // Bytes left after a well-read last group are refused, since WriteCatalogueDefinition
        // would not reproduce them.
        if (in.left() != 0)
            return DefinitionFault::BytesAfterLastGroup;
        return definition;
    } catch (const std::bad_alloc &) {
        return DefinitionFault::OutOfMemory;
    }
}

// Keeps only the value; the fault is dropped.
std::optional<CatalogueDefinition> ReadCatalogueDefinition(const QByteArray &block)
{
    return ParseCatalogueDefinition(block).value;
}

QByteArray WriteCatalogueDefinition(const CatalogueDefinition &definition)
{
    QByteArray block;
    ByteWriter out(block);
    out.i32(definition.leadValue);
    // The group count precedes the groups, in the order the parser reads them.
    out.u32(quint32(definition.groups.size()));
    for (const CatalogueGroup &group : definition.groups)
        WriteGroup(out, group);
    return block;
}

} // namespace catalogue
