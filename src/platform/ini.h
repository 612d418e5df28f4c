#pragma once
#include <QString>

namespace platform {

// The value of key in section of the INI file at path (code page 936), or the empty
// text when the file, the section or the key is missing. Section and key names
// compare without regard to case; blanks around names and values are dropped;
// lines starting with ';' are comments.
QString ReadIniValue(const QString &path, const QString &section, const QString &key);
// The same lookup on text already decoded.
QString FindIniValue(const QString &iniText, const QString &section, const QString &key);

} // namespace platform
