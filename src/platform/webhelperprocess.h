#pragma once
// The viewer's side of the web helper process (vornaki-web), which holds the web views
// so that the viewer itself never loads a web engine. One helper serves every web view
// of a window; it is started with the first view that asks for a page and ends with
// the window. Nothing here waits for the helper: its answers arrive as signals.
#include <QObject>
#include <QSize>
#include <QUrl>
#include <memory>

class QProcess;

namespace webprotocol {
class LineReader;
}

namespace platform {

class WebHelperProcess : public QObject
{
    Q_OBJECT
public:
    explicit WebHelperProcess(QObject *parent);
    ~WebHelperProcess() override;

    // The helper of the window that holds widget, started on first use.
    static WebHelperProcess *of(QWidget *widget);
    // Where the helper program lies: beside the viewer, else where the build put it.
    // Empty when it is in neither place.
    static QString programPath();
    // Tests put a helper of their own in its place; an empty path restores the real one.
    // The program itself never calls this.
    static void overrideProgramPath(const QString &path);

    // Asks for a view of that size showing url; gives its number, or -1 when the
    // helper cannot serve (no helper program, a window system without embedding, the
    // helper already lost).
    int openView(const QSize &size, const QUrl &url);
    // The view has been embedded: the helper may show it now.
    void showView(int view);

signals:
    void windowCreated(int view, quint64 windowId);
    void pageLoaded(int view);
    void pageFailed(int view);
    // The helper could not start, ended, or stopped speaking the protocol. Every view
    // it held is gone.
    void lost();

private:
    bool start();
    void readReports();
    void helperEnded();
    void loseHelper();

    QProcess *m_process = nullptr;
    std::unique_ptr<webprotocol::LineReader> m_reader;
    int m_views = 0;
    bool m_lost = false;
};

} // namespace platform
