#pragma once
// The one place where text crosses between memory (QString) and storage, which is
// always the Simplified Chinese code page 936. Characters that code page cannot hold
// are written as their four-byte GB18030 sequences instead of being lost, and such
// sequences are read back; a text that is all code page 936 stays byte for byte so.
#include <QByteArray>
#include <QString>

namespace platform {

QByteArray EncodeCodePage936(const QString &text);
// Never fails: a byte sequence that is not valid becomes U+FFFD, one per bad byte,
// and a lead byte cut off at the end of the bytes is kept as U+FFFD too.
QString DecodeCodePage936(const QByteArray &bytes);

} // namespace platform
