#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>
#include <QtGlobal>

namespace bytes {

// Why a reader stopped. A stored form names its own reasons on top of these.
enum class ReadFault {
    None,
    FieldCutShort, // fewer bytes left than a fixed-size field needs
    RunPastEnd,    // a run of bytes, of a length the block gives, reaches past its end
    CountPastEnd,  // more records counted than the bytes left could hold
};

// Reads little-endian fields front to back from a block it does not own; the block must
// outlive the reader and every view it gives.
//
// Every read is checked against the bytes left. One that does not fit reads nothing,
// gives zero or an empty view, and stops the reader: from then on every read does the
// same, so a form reads a whole record and looks at fault() once at its end.
class ByteReader
{
public:
    explicit ByteReader(QByteArrayView block) : m_block(block) {}

    quint8 u8() { return field<quint8>(); }
    quint16 u16() { return field<quint16>(); }
    qint16 i16() { return field<qint16>(); }
    quint32 u32() { return field<quint32>(); }
    qint32 i32() { return field<qint32>(); }

    // The next size bytes, or an empty view when they are not all there.
    QByteArrayView bytes(qsizetype size)
    {
        const qsizetype at = m_position;
        return advance(size, ReadFault::RunPastEnd) ? m_block.sliced(at, size) : QByteArrayView();
    }
    bool skip(qsizetype size) { return advance(size, ReadFault::RunPastEnd); }

    // A u32 count of records, each at least minRecordBytes long. A count that the bytes
    // left cannot hold stops the reader before anyone allocates for it; 0 then.
    quint32 count(qsizetype minRecordBytes);

    qsizetype position() const { return m_position; }
    qsizetype left() const { return m_block.size() - m_position; }
    bool ok() const { return m_fault == ReadFault::None; }
    ReadFault fault() const { return m_fault; }

private:
    template<typename T> T field()
    {
        const qsizetype at = m_position;
        if (!advance(qsizetype(sizeof(T)), ReadFault::FieldCutShort))
            return 0;
        return qFromLittleEndian<T>(m_block.data() + at);
    }

    // Moves past size bytes if they are all there; otherwise stops with the fault.
    bool advance(qsizetype size, ReadFault fault)
    {
        if (!ok())
            return false;
        if (size < 0 || size > left()) {
            m_fault = fault;
            return false;
        }
        m_position += size;
        return true;
    }

    QByteArrayView m_block;
    qsizetype m_position = 0;
    ReadFault m_fault = ReadFault::None;
};

} // namespace bytes
