#pragma once
// The program's web addresses, kept together. Built in; tests point them at a server
// of their own.
#include <QString>

namespace shell {

struct OnlineSettings {
    // A large public portal's home page, fetched only to tell whether the Internet can
    // be reached: not the publisher's own site, so a publisher outage does not look
    // like being offline. One that answers plain HTTP in mainland China.
    QString ProbeUrl = QStringLiteral("http://www.baidu.com/");
    // The publisher's site; the banner pages top.html, vq.html and vrn.html lie
    // directly under it.
    QString BannerBaseUrl = QStringLiteral("http://www.vornaki.example.org/");
    QString HelpPageUrl = QStringLiteral("http://www.vornaki.example.org/help.html");
};

OnlineSettings &Online();

} // namespace shell
