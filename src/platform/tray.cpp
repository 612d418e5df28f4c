#include "tray.h"

#include "events.h"
#include "window.h"

#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace platform {

bool SetTrayIcon(SkinnedWindow *window, const std::optional<QByteArray> &icon, const QString &tip)
{
    if (!window)
        return false;
    if (!icon) {
        if (QSystemTrayIcon *tray = window->trayIcon()) {
            tray->hide();
            tray->deleteLater();
            window->setTrayIconObject(nullptr);
        }
        return true;
    }
    QPixmap pixmap;
    if (!pixmap.loadFromData(*icon, "ICO"))
        return false;
    QSystemTrayIcon *tray = window->trayIcon();
    if (!tray) {
        tray = new QSystemTrayIcon(window);
        tray->setObjectName(QStringLiteral("trayIcon"));
        QObject::connect(tray, &QSystemTrayIcon::activated, window, [](QSystemTrayIcon::ActivationReason reason) {
            int kind = 0;
            switch (reason) {
            case QSystemTrayIcon::Trigger: kind = 1; break;
            case QSystemTrayIcon::DoubleClick: kind = 2; break;
            case QSystemTrayIcon::Context: kind = 3; break;
            case QSystemTrayIcon::MiddleClick: kind = 4; break;
            default: return;
            }
            RaiseEvent(QString(), Event::TrayEvent, kind);
        });
        window->setTrayIconObject(tray);
    }
    tray->setIcon(QIcon(pixmap));
    tray->setToolTip(tip);
    tray->show();
    return true;
}

} // namespace platform
