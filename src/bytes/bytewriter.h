/*
 * Builds stored blocks by appending to a QByteArray the caller owns, which must outlive the
 * writer. Every multi-byte field is stored little-endian whatever the host order, so ByteReader
 * reads it back.
 */
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>
#include <QtGlobal>

namespace bytes {

// Appends little-endian fields to a block, the writing side of ByteReader.
class ByteWriter
{
public:
    explicit ByteWriter(QByteArray &out) : m_out(out) {}

    void u8(quint8 value) { field(value); }
    void u16(quint16 value) { field(value); }
    void i16(qint16 value) { field(value); }
    void u32(quint32 value) { field(value); }
    void i32(qint32 value) { field(value); }

    // Only the bytes are appended, with no length in front, so the form must write any length it
    // needs itself.
    void bytes(QByteArrayView run) { m_out.append(run); }
    void zeros(qsizetype size) { m_out.append(size, '\0'); }

private:
    template<typename T> void field(T value)
    {
        // Each field goes through a local buffer, so exactly sizeof(T) bytes are appended; a u32
        // of 1 appends 01 00 00 00.
        char stored[sizeof(T)];
        qToLittleEndian(value, stored);
        m_out.append(stored, qsizetype(sizeof stored));
    }

    QByteArray &m_out;
};

} // namespace bytes
