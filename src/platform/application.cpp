#include "application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

namespace {

bool x11Asked = false;

// The window opens at a fixed place and the banners embed another process's windows:
// both need X11, which a Wayland desktop still offers through its X server. A platform
// that the user chose (QT_QPA_PLATFORM or -platform) stands.
int &PreferX11(int &argc, char **argv)
{
    bool chosen = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    for (int i = 1; i < argc && !chosen; ++i)
        chosen = qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0;
    x11Asked = !chosen && !qEnvironmentVariableIsEmpty("DISPLAY");
    if (x11Asked)
        qputenv("QT_QPA_PLATFORM", "xcb");
    return argc;
}

} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(PreferX11(argc, argv), argv)
{
    // Read by now; the programs that the catalogue launches choose for themselves.
    if (x11Asked)
        qunsetenv("QT_QPA_PLATFORM");
    setQuitOnLastWindowClosed(false);
    InstallChineseTranslations();
}

void InstallChineseTranslations()
{
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

} // namespace platform
