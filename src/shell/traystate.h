#pragma once
// The notification-area icon and the window's state.
#include <QByteArray>

namespace shell {

// The 16 x 16 icon file shown in the tray and as the window's icon.
QByteArray TrayIconImage();

void InstallTrayIcon();
void RemoveTrayIcon();
void RestoreWindowFromTray(int kind);
void MinimiseMainWindow();

} // namespace shell
