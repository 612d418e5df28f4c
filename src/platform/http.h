#pragma once
#include <QByteArray>
#include <QString>

namespace platform {

// The most of a body that a fetch keeps. A server or captive portal may answer with an
// endless body; past this the rest is not read.
inline constexpr qint64 kFetchBodyCap = 1024 * 1024;

// An HTTP GET that waits for the transfer to end and gives the body, or the empty
// block on any failure (name lookup, refused connection, error status, time limit).
// Once `enough` bytes of a successful answer have arrived (at most kFetchBodyCap), the
// transfer stops and those bytes are the body, whether or not more would have come.
QByteArray FetchUrl(const QString &url, qint64 enough = kFetchBodyCap);
// The longest a fetch may take, in milliseconds.
int FetchTimeLimit();
void SetFetchTimeLimit(int milliseconds);

} // namespace platform
