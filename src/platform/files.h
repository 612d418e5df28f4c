#pragma once
// Whole-file services and the numbered-file operations of the document editor.
// Every path is in the program's backslash form (see NativePath).
// Reads take regular files only: a FIFO, a device, a directory or a symbolic link that
// leads nowhere reads as a missing file, and never makes the program wait. Writes
// replace a regular file or create a missing one, never anything else.
#include <QByteArray>
#include <QString>

namespace platform {

bool FileExists(const QString &path);
// The whole file; the empty block when it is missing, empty or cannot be read.
QByteArray ReadFileBytes(const QString &path);
// Replaces the whole file atomically: a write that fails leaves the old file whole.
bool WriteFileBytes(const QString &path, const QByteArray &bytes);

using FileNumber = int;          // 0 = the open failed
constexpr int kOpenForWriting = 4;

// Opens for reading.
FileNumber OpenFileNumber(const QString &path);
// Mode 4: the file is created, or its content replaced, for writing. What is written
// becomes the file's whole content when the file number is closed; until then, and
// if any write failed, the previous file stays as it was.
FileNumber OpenFileNumber(const QString &path, int mode);
// The text from the current position to the end, decoded from code page 936; CR LF
// and a lone LF both end a line and come back as "\n".
QString ReadTextFromFileNumber(FileNumber file);
// Encodes to code page 936 with CR LF line ends; true when every byte was written.
bool WriteTextToFileNumber(FileNumber file, const QString &text);
// Closing a file opened for writing commits it unless a write failed.
// Returns false when the commit failed.
bool CloseFileNumber(FileNumber file);

} // namespace platform
