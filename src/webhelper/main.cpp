#include "bannerhost.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // The views are never closed by the user; the host ends the process itself.
    application.setQuitOnLastWindowClosed(false);
    BannerHost host;
    return application.exec();
}
