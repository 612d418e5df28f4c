#pragma once
// How every generator puts out what it made: each file whole or not at all, and on any
// failure a message and the end of the generator with exit code 1.
#include <QByteArray>
#include <QString>

namespace generated {

// "<generator>: <message>" on the error output, then exit code 1.
[[noreturn]] void Fail(const QString &message);

// Writes bytes to path, making its folder first. The old file stays in place until the
// new one is complete. Says on the standard output what it wrote; Fail on any failure.
void WriteFile(const QString &path, const QByteArray &bytes);

} // namespace generated
