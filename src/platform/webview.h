#pragma once
#include <QUrl>
#include <QWidget>

namespace platform {

// Shows the web page at its start address. The browser engine is created, and the
// page starts loading, only when the view is first shown on screen, so a window whose
// banners stay hidden never starts the engine.
class WebView : public QWidget
{
    Q_OBJECT
public:
    WebView(const QString &name, const QUrl &startUrl, QWidget *parent);

    QUrl startUrl() const { return m_startUrl; }
    // The engine's view, or null while the view has not been shown yet.
    QWidget *browser() const { return m_browser; }

signals:
    void browserCreated();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QUrl m_startUrl;
    QWidget *m_browser = nullptr;
};

} // namespace platform
