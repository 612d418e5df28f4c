#include "webview.h"

#include "webhelperprocess.h"

#include <QGuiApplication>
#include <QWindow>

namespace platform {

WebView::WebView(const QString &name, const QUrl &startUrl, QWidget *parent)
    : QWidget(parent)
    , m_startUrl(startUrl)
{
    setObjectName(name);
    setFocusPolicy(Qt::ClickFocus);
}

WebView::~WebView() = default;

void WebView::load()
{
    if (m_helper || m_finished)
        return;
    // Another process's window can be put inside ours only on X11.
    if (QGuiApplication::platformName() != u"xcb") {
        drop();
        return;
    }
    m_helper = WebHelperProcess::of(this);
    connect(m_helper, &WebHelperProcess::windowCreated, this, [this](int view, quint64 id) {
        if (view == m_view && m_windowId == 0)
            m_windowId = id;
    });
    connect(m_helper, &WebHelperProcess::pageLoaded, this, [this](int view) {
        if (view == m_view && !m_finished && m_windowId != 0)
            embed();
    });
    connect(m_helper, &WebHelperProcess::pageFailed, this, [this](int view) {
        if (view == m_view && !m_finished) {
            m_finished = true;
            emit loadFinished(false);
        }
    });
    connect(m_helper, &WebHelperProcess::lost, this, &WebView::drop);
    m_view = m_helper->openView(size(), m_startUrl);
    if (m_view < 0)
        drop();
}

void WebView::embed()
{
    m_finished = true;
    // Our own window of the window system, and with it the frame around us: only such a
    // window clips another process's window, so the frame cuts the page's edges away.
    setAttribute(Qt::WA_NativeWindow);
    m_page = QWindow::fromWinId(WId(m_windowId));
    m_page->setParent(windowHandle());
    m_page->setGeometry(QRect(QPoint(0, 0), size()));
    emit loadFinished(true);
    if (isVisible() && !m_helperShows)
        letHelperShow();
}

void WebView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_page && !m_helperShows)
        letHelperShow();
}

void WebView::letHelperShow()
{
    m_helperShows = true;
    m_page->show();
    // The helper maps its window only once the X server has seen it put inside ours,
    // or the page would flash up on its own at the corner of the screen.
    QGuiApplication::sync();
    if (m_helper)
        m_helper->showView(m_view);
}

void WebView::drop()
{
    const bool hadPage = !m_page.isNull();
    delete m_page.data();
    if (!m_finished || hadPage) {
        m_finished = true;
        emit loadFinished(false);
    }
}

} // namespace platform
