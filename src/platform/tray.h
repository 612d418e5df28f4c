#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

class SkinnedWindow;

// The kind that a mouse action on the tray icon is raised with (TrayEvent).
constexpr int kTrayClick = 1;
constexpr int kTrayDoubleClick = 2;
constexpr int kTrayContextClick = 3;
constexpr int kTrayMiddleClick = 4;

// With an icon (a whole .ico file), shows the window's notification-area icon with
// that picture and tip; its mouse actions are raised as the window's TrayEvent.
// With no icon and the tip "", removes it.
bool SetTrayIcon(SkinnedWindow *window, const std::optional<QByteArray> &icon, const QString &tip);

} // namespace platform
