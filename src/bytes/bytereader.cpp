/*
 * Checks a record count against the bytes left, dividing so a huge count cannot overflow.
 */
#include "bytereader.h"

namespace bytes {

quint32 ByteReader::count(qsizetype minRecordBytes)
{
    Q_ASSERT(minRecordBytes > 0);
    const quint32 records = u32();
    if (ok() && qsizetype(records) > left() / minRecordBytes) {
        m_fault = ReadFault::CountPastEnd;
        return 0;
    }
    return records;
}

} // namespace bytes
