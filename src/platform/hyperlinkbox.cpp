/*
 * Keeps a link's caption and target under an object name, and opens the target through Qt's
 * desktop services.
 */
#include "hyperlinkbox.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

HyperlinkBox::HyperlinkBox(const QString &name, const QString &caption, const QString &target, QObject *parent)
    : QObject(parent)
    , m_caption(caption)
    , m_target(target)
{
    setObjectName(name);
}

bool OpenHyperlink(HyperlinkBox *link)
{
    if (!link)
        return false;
    return QDesktopServices::openUrl(QUrl(link->target()));
}

} // namespace platform
