#include "webview.h"

#include <QVBoxLayout>
#include <QWebEngineView>

namespace platform {

WebView::WebView(const QString &name, const QUrl &startUrl, QWidget *parent)
    : QWidget(parent)
    , m_startUrl(startUrl)
{
    setObjectName(name);
    setFocusPolicy(Qt::ClickFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void WebView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_browser || !isVisible())
        return;
    auto *view = new QWebEngineView(this);
    view->setObjectName(objectName() + QStringLiteral("/browser"));
    view->setCursor(cursor());
    layout()->addWidget(view);
    m_browser = view;
    view->load(m_startUrl);
    emit browserCreated();
}

} // namespace platform
