#pragma once
// The program's web addresses, kept together. Built in; tests point them at a server
// of their own.
#include <QString>

namespace shell {

struct OnlineSettings {
    // A public portal's home page, fetched only to tell whether the Internet is reachable.
    QString ProbeUrl = QStringLiteral("http://www.example.com/");
    // The publisher's site; the banner pages lie directly under it.
    QString BannerBaseUrl = QStringLiteral("http://vornaki.example.org/");
    QString HelpPageUrl = QStringLiteral("http://vornaki.example.org/help.html");
};

OnlineSettings &Online();

} // namespace shell
