#pragma once
#include <QByteArray>
#include <QString>

namespace platform {

// An HTTP GET that waits for the transfer to end and gives the body, or the empty
// block on any failure (name lookup, refused connection, error status, time limit).
QByteArray FetchUrl(const QString &url);
// The longest a fetch may take, in milliseconds.
int FetchTimeLimit();
void SetFetchTimeLimit(int milliseconds);

} // namespace platform
