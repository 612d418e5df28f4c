#include "traystate.h"

#include "platform/program.h"
#include "platform/tray.h"
#include "platform/window.h"

#include <QFile>

namespace shell {

QByteArray TrayIconImage()
{
    QFile file(QStringLiteral(":/tray/trayicon.ico"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void InstallTrayIcon()
{
    platform::SetTrayIcon(platform::MainWindow(), TrayIconImage(), QStringLiteral("双击恢复窗口"));
}

// No icon at all, not an empty one: that is what removes it.
void RemoveTrayIcon() { platform::SetTrayIcon(platform::MainWindow(), std::nullopt, QString()); }

void RestoreWindowFromTray(int kind)
{
    if (kind != platform::kTrayDoubleClick)
        return;
    if (auto *window = platform::MainWindow())
        window->setWindowStateCode(platform::kWindowNormal);
}

void MinimiseMainWindow()
{
    // Only the state: the window keeps its taskbar button and is not hidden.
    if (auto *window = platform::MainWindow())
        window->setWindowStateCode(platform::kWindowMinimised);
}

} // namespace shell
