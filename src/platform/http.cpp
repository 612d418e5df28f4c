#include "platform/http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace platform {

namespace {
int &fetchTimeLimit()
{
    static int milliseconds = 3000;
    return milliseconds;
}
} // namespace

int FetchTimeLimit()
{
    return fetchTimeLimit();
}

void SetFetchTimeLimit(int milliseconds)
{
    fetchTimeLimit() = milliseconds;
}

QByteArray FetchUrl(const QString &url)
{
    const QUrl address(url);
    if (!address.isValid() || (address.scheme() != u"http" && address.scheme() != u"https"))
        return {};

    QNetworkAccessManager manager;
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = manager.get(request);

    // The caller waits for the answer (it runs inside the window's creation handler),
    // so the wait keeps the user's input for later while the transfer goes on.
    QEventLoop loop;
    QTimer timeLimit;
    timeLimit.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timeLimit, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeLimit.start(FetchTimeLimit());
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    QByteArray body;
    if (!reply->isFinished()) {
        reply->abort();
    } else if (reply->error() == QNetworkReply::NoError) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 200 && status < 300)
            body = reply->readAll();
    }
    delete reply;
    return body;
}

} // namespace platform
