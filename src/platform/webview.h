#pragma once
#include <QPointer>
#include <QUrl>
#include <QWidget>

class QWindow;

namespace platform {

class WebHelperProcess;

// Shows the web page at its start address. The page is asked for only by load(): the
// web engine runs in the helper process (see WebHelperProcess), whose window for this
// view is put inside this widget once its page has arrived.
class WebView : public QWidget
{
    Q_OBJECT
public:
    WebView(const QString &name, const QUrl &startUrl, QWidget *parent);
    ~WebView() override;

    QUrl startUrl() const { return m_startUrl; }
    // Asks for the start page, once. loadFinished follows, without waiting here.
    void load();
    // Whether the page arrived and is shown inside this widget.
    bool hasPage() const { return !m_page.isNull(); }

signals:
    // true: the start page arrived with a 2xx answer and is now inside the view.
    // false: it did not, or the helper that showed it has gone; the view is empty.
    void loadFinished(bool ok);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void embed();
    void letHelperShow();
    void drop();

    QUrl m_startUrl;
    QPointer<WebHelperProcess> m_helper;
    int m_view = -1;
    quint64 m_windowId = 0;
    QPointer<QWindow> m_page; // the helper's window, inside ours; it goes with our own
    bool m_finished = false;
    bool m_helperShows = false;
};

} // namespace platform
