#pragma once
#include "layout.h"

#include <QPixmap>
#include <QPoint>
#include <QWidget>

class QSystemTrayIcon;

namespace platform {

// The WindowState property's values.
constexpr int kWindowNormal = 0;
constexpr int kWindowMinimised = 2;

// The frameless, skinned main window. Raises Created, CloseRequest, Destroying,
// Activated, Deactivated and TrayEvent through the event table.
class SkinnedWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SkinnedWindow(const WindowLayout &layout);
    ~SkinnedWindow() override;

    // The WindowState property: kWindowNormal or kWindowMinimised.
    int windowStateCode() const;
    void setWindowStateCode(int state);

    // Destroys the window as a granted close request does: Destroying runs while every
    // control still exists, then the window goes away. Runs at most once.
    void destroyWindow();
    bool isBeingDestroyed() const { return m_destroyed; }

    QSystemTrayIcon *trayIcon() const { return m_tray; }
    void setTrayIconObject(QSystemTrayIcon *tray) { m_tray = tray; }

    const QPixmap &backgroundPicture() const { return m_background; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_background;
    QColor m_backgroundColour;
    int m_headerHeight = 0;
    bool m_destroyed = false;
    bool m_dragging = false;
    QPoint m_dragOffset;
    QSystemTrayIcon *m_tray = nullptr;
};

} // namespace platform
