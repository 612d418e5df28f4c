#include "facestandin.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>

namespace platform {

namespace {

// Latin letters of one width, half that of a Chinese character.
bool hasHalfWidthLatin(const QString &family)
{
    QFont font(family);
    font.setPixelSize(16);
    const QFontMetricsF metrics(font);
    const qreal letter = metrics.horizontalAdvance(u'a');
    if (letter <= 0 || !qFuzzyCompare(metrics.horizontalAdvance(u'中'), 2 * letter))
        return false;
    for (const QChar c : QStringLiteral("iW0 .")) {
        if (!qFuzzyCompare(metrics.horizontalAdvance(c), letter))
            return false;
    }
    return true;
}

// 宋体 under its Latin name, which is how a desktop in another language may list it.
const char *const kSongTiLatinName = "SimSun";

// Listed once per process: the program installs no fonts of its own while it runs.
bool isInstalled(const QString &family)
{
    static const QStringList families = QFontDatabase::families();
    return !family.isEmpty() && families.contains(family);
}

// Both stand-ins are chosen once per process: looking through the installed faces and
// measuring them would otherwise be paid again by every control at start-up.
QString fixedPitchCjkFamily()
{
    static const QString family = [] {
        for (const char *candidate : {kSongTiLatinName, "Noto Sans Mono CJK SC"}) {
            if (isInstalled(QString::fromLatin1(candidate)))
                return QString::fromLatin1(candidate);
        }
        // Font databases seldom mark these faces fixed-pitch, since their Chinese
        // characters are twice as wide as their letters: measured instead.
        for (const QString &candidate : QFontDatabase::families(QFontDatabase::SimplifiedChinese)) {
            if (!QFontDatabase::isPrivateFamily(candidate) && hasHalfWidthLatin(candidate))
                return candidate;
        }
        return QString();
    }();
    return family;
}

QString proportionalCjkFamily()
{
    static const QString family = [] {
        for (const char *candidate :
             {kSongTiLatinName, "Noto Sans CJK SC", "Noto Serif CJK SC", "WenQuanYi Zen Hei", "AR PL UMing CN"}) {
            if (isInstalled(QString::fromLatin1(candidate)))
                return QString::fromLatin1(candidate);
        }
        return QString();
    }();
    return family;
}

} // namespace

QFont InstalledFaceOrStandIn(const QString &faceName)
{
    QString family = isInstalled(faceName) ? faceName : fixedPitchCjkFamily();
    // Where no face has half-width letters, a Chinese face of any pitch still shows
    // the text better than one without Chinese characters.
    if (family.isEmpty())
        family = proportionalCjkFamily();
    return family.isEmpty() ? QApplication::font() : QFont(family);
}

} // namespace platform
