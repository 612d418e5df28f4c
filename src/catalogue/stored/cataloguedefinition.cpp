#include "cataloguedefinition.h"

#include <QtEndian>

#include <limits>
#include <new>

namespace catalogue {

namespace {

// Smallest stored size of a record with empty texts and no entries: what a count of
// records must leave room for before anything is allocated for them.
constexpr qsizetype kMinGroupBytes = 4 + 4 + 4 + 16 + 4 + 4 + 4;
constexpr qsizetype kMinEntryBytes = 4 + 4 + 4 + 4;

class BlockReader
{
public:
    explicit BlockReader(const QByteArray &block) : m_data(block.constData()), m_left(block.size()) {}

    qsizetype left() const { return m_left; }

    bool readU32(quint32 &value)
    {
        if (m_left < 4)
            return false;
        value = qFromLittleEndian<quint32>(m_data);
        advance(4);
        return true;
    }

    bool readI32(qint32 &value)
    {
        if (m_left < 4)
            return false;
        value = qFromLittleEndian<qint32>(m_data);
        advance(4);
        return true;
    }

    bool readText(QByteArray &text)
    {
        quint32 size = 0;
        if (!readU32(size) || qsizetype(size) > m_left)
            return false;
        text = QByteArray(m_data, qsizetype(size));
        advance(qsizetype(size));
        return true;
    }

    // A count of records that cannot fit in the bytes left is refused before it is used.
    bool readCount(quint32 &count, qsizetype minRecordBytes)
    {
        return readU32(count) && qsizetype(count) <= m_left / minRecordBytes;
    }

private:
    void advance(qsizetype n)
    {
        m_data += n;
        m_left -= n;
    }

    const char *m_data;
    qsizetype m_left;
};

bool ReadEntry(BlockReader &in, CatalogueEntry &entry)
{
    return in.readText(entry.text) && in.readI32(entry.icon) && in.readU32(entry.reserved)
        && in.readText(entry.tip);
}

bool ReadGroup(BlockReader &in, CatalogueGroup &group)
{
    if (!in.readText(group.name) || !in.readU32(group.reservedA) || !in.readI32(group.icon))
        return false;
    for (qint32 &value : group.reservedB) {
        if (!in.readI32(value))
            return false;
    }
    quint32 entryCount = 0;
    if (!in.readU32(group.reservedC) || !in.readText(group.tip)
        || !in.readCount(entryCount, kMinEntryBytes))
        return false;
    group.entries.resize(entryCount);
    for (CatalogueEntry &entry : group.entries) {
        if (!ReadEntry(in, entry))
            return false;
    }
    return true;
}

void AppendU32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void AppendI32(QByteArray &out, qint32 value)
{
    AppendU32(out, quint32(value));
}

void AppendText(QByteArray &out, const QByteArray &text)
{
    Q_ASSERT(text.size() <= qsizetype(std::numeric_limits<quint32>::max()));
    AppendU32(out, quint32(text.size()));
    out.append(text);
}

} // namespace

std::optional<CatalogueDefinition> ReadCatalogueDefinition(const QByteArray &block)
{
    try {
        BlockReader in(block);
        CatalogueDefinition definition;
        quint32 groupCount = 0;
        if (!in.readI32(definition.leadValue) || !in.readCount(groupCount, kMinGroupBytes))
            return std::nullopt;
        definition.groups.resize(groupCount);
        for (CatalogueGroup &group : definition.groups) {
            if (!ReadGroup(in, group))
                return std::nullopt;
        }
        if (in.left() != 0)
            return std::nullopt;
        return definition;
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
}

QByteArray WriteCatalogueDefinition(const CatalogueDefinition &definition)
{
    QByteArray out;
    AppendI32(out, definition.leadValue);
    AppendU32(out, quint32(definition.groups.size()));
    for (const CatalogueGroup &group : definition.groups) {
        AppendText(out, group.name);
        AppendU32(out, group.reservedA);
        AppendI32(out, group.icon);
        for (qint32 value : group.reservedB)
            AppendI32(out, value);
        AppendU32(out, group.reservedC);
        AppendText(out, group.tip);
        AppendU32(out, quint32(group.entries.size()));
        for (const CatalogueEntry &entry : group.entries) {
            AppendText(out, entry.text);
            AppendI32(out, entry.icon);
            AppendU32(out, entry.reserved);
            AppendText(out, entry.tip);
        }
    }
    return out;
}

} // namespace catalogue
