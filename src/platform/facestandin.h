#pragma once
#include <QFont>
#include <QString>

namespace platform {

// A font of the face where it is installed. Where it is not, a Chinese face whose Latin
// letters all have one width, half that of a Chinese character, as in 宋体, stands in, so
// that text aligned with blanks still lines up in columns; where no installed face has
// such letters, a Chinese face of any pitch; where there is none, the application's font.
QFont InstalledFaceOrStandIn(const QString &faceName);

} // namespace platform
