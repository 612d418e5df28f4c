/*
 * Paints the frameless main window's skin, moves the window by its header band, and turns close,
 * activation and minimise changes into events of the event table. A close request first asks the
 * handlers through CloseRequest. Once granted, destroyWindow raises Destroying, hides the window
 * and deletes it later. The m_destroyed flag it sets lets later closes pass and silences later
 * activation changes. A drag done by hand shares m_dragging and m_dragOffset across press, move
 * and release.
 */
#include "window.h"

#include "events.h"
#include "icoimage.h"

#include <QCloseEvent>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QWindow>

namespace platform {

SkinnedWindow::SkinnedWindow(const WindowLayout &layout)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Window)
    , m_background(layout.backgroundPicture)
    , m_backgroundColour(ToQColor(layout.backgroundColour))
    , m_headerHeight(layout.headerHeight)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(layout.caption);
    if (!layout.iconPath.isEmpty()) {
        QFile icon(layout.iconPath);
        if (icon.open(QIODevice::ReadOnly))
            setWindowIcon(QIcon(QPixmap::fromImage(DecodeIcoImage(icon.readAll()))));
    }
    setFixedSize(layout.width, layout.height);
    move(layout.left, layout.top);
    // paintEvent fills the whole rectangle with the background colour first, so Qt need not clear
    // it beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

SkinnedWindow::~SkinnedWindow() = default;

int SkinnedWindow::windowStateCode() const
{
    return (windowState() & Qt::WindowMinimized) ? kWindowMinimised : kWindowNormal;
}

void SkinnedWindow::setWindowStateCode(int state)
{
    const bool minimised = windowState() & Qt::WindowMinimized;
    if (state == kWindowMinimised && !minimised) {
        setWindowState(windowState() | Qt::WindowMinimized);
    } else if (state == kWindowNormal && minimised) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        if (isVisible()) {
            // A window that comes back from the tray should be in reach of the user.
            // Only then: a window that is already normal stays where it is in the stack.
            raise();
            activateWindow();
        }
    }
}

void SkinnedWindow::destroyWindow()
{
    if (m_destroyed)
        return;
    // Set before Destroying is raised, so a close or destroy call made from inside its handlers
    // returns at once instead of raising it twice.
    m_destroyed = true;
    RaiseEvent(QString(), Event::Destroying);
    hide();
    // Deleted later, not now: this runs from closeEvent, inside the window's own event handling.
    deleteLater();
}

void SkinnedWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColour);
    if (!m_background.isNull())
        painter.drawPixmap(0, 0, m_background);
}

void SkinnedWindow::closeEvent(QCloseEvent *event)
{
    if (m_destroyed) {
        event->accept();
        return;
    }
    // A false answer from the CloseRequest handlers refuses the close, and the window stays.
    if (!RaiseEvent(QString(), Event::CloseRequest)) {
        event->ignore();
        return;
    }
    event->accept();
    destroyWindow();
}

void SkinnedWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && !m_destroyed)
        RaiseEvent(QString(), isActiveWindow() ? Event::Activated : Event::Deactivated);
    QWidget::changeEvent(event);
}

// The window has no title bar: the header band moves it. The window manager does the
// move where it can; elsewhere (X11 without a supporting manager) we move it by hand.
void SkinnedWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && event->position().y() < m_headerHeight) {
        QWindow *handle = windowHandle();
        if (handle && handle->startSystemMove())
            return;
        m_dragging = true;
        // The press's distance from the frame's corner: a press at global (130, 210) on a frame at
        // (100, 200) keeps (30, 10), and each move puts the corner that far from the pointer.
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
        return;
    }
    QWidget::mousePressEvent(event);
}

void SkinnedWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void SkinnedWindow::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

} // namespace platform
