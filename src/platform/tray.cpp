#include "tray.h"

#include "events.h"
#include "icoimage.h"
#include "window.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace platform {

namespace {

const char *const kActivationRestores = "activationRestores";

// Qt shows the icon through the D-Bus StatusNotifierItem protocol when the desktop
// runs a watcher with a tray host registered, and as an old embedded tray icon
// otherwise. The protocol has no double-click: the host sends one activation, the
// desktop's own gesture for "open this program". Asked the way Qt asks, so that the
// two agree on which kind of icon is shown; but without waiting, since a slow session
// bus must not hold up the window. Until the answer comes, an activation is a click.
void askWhetherActivationRestores(QSystemTrayIcon *tray)
{
    const QString platformName = QGuiApplication::platformName();
    if (platformName != u"xcb" && !platformName.startsWith(u"wayland"))
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    QDBusMessage get = QDBusMessage::createMethodCall(watcher, QStringLiteral("/StatusNotifierWatcher"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << watcher << QStringLiteral("IsStatusNotifierHostRegistered");
    // Without a watcher running the answer is simply no; never start one for asking.
    get.setAutoStartService(false);
    auto *call = new QDBusPendingCallWatcher(bus.asyncCall(get), tray);
    QObject::connect(call, &QDBusPendingCallWatcher::finished, tray, [tray](QDBusPendingCallWatcher *answer) {
        const QDBusPendingReply<QDBusVariant> reply = *answer;
        tray->setProperty(kActivationRestores, reply.isValid() && reply.value().variant().toBool());
        answer->deleteLater();
    });
}

int TrayEventKind(QSystemTrayIcon::ActivationReason reason, bool activationRestores)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger: return activationRestores ? kTrayDoubleClick : kTrayClick;
    case QSystemTrayIcon::DoubleClick: return kTrayDoubleClick;
    case QSystemTrayIcon::Context: return kTrayContextClick;
    case QSystemTrayIcon::MiddleClick: return kTrayMiddleClick;
    case QSystemTrayIcon::Unknown: break;
    }
    return 0;
}

} // namespace

bool SetTrayIcon(SkinnedWindow *window, const std::optional<QByteArray> &icon, const QString &tip)
{
    if (!window)
        return false;
    if (!icon) {
        if (QSystemTrayIcon *tray = window->trayIcon()) {
            window->setTrayIconObject(nullptr);
            tray->hide();
            // Later, not now: the call may come from inside one of the icon's own signals.
            tray->deleteLater();
        }
        return true;
    }
    const QImage picture = DecodeIcoImage(*icon);
    if (picture.isNull())
        return false;
    QSystemTrayIcon *tray = window->trayIcon();
    if (!tray) {
        tray = new QSystemTrayIcon(window);
        tray->setObjectName(QStringLiteral("trayIcon"));
        QObject::connect(tray, &QSystemTrayIcon::activated, window,
                         [tray](QSystemTrayIcon::ActivationReason reason) {
                             const bool activationRestores = tray->property(kActivationRestores).toBool();
                             if (const int kind = TrayEventKind(reason, activationRestores))
                                 RaiseEvent(QString(), Event::TrayEvent, kind);
                         });
        askWhetherActivationRestores(tray);
        window->setTrayIconObject(tray);
    }
    tray->setIcon(QIcon(QPixmap::fromImage(picture)));
    tray->setToolTip(tip);
    tray->show();
    return true;
}

} // namespace platform
