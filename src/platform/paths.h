#pragma once
#include <QString>

namespace platform {

// The directory of the program file, without a trailing separator.
QString GetProgramDirectory();
// Tests run the program against a directory of their own; an empty text restores
// the real one. The program itself never calls this.
void OverrideProgramDirectory(const QString &directory);

// The program names its files the way its stored data does ("robot2\1-1.vrn",
// directory + "\tuvo.pkx"); this turns such a name into a path for this system.
QString NativePath(const QString &backslashPath);

} // namespace platform
