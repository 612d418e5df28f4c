// The floor that the viewer's start-up is measured against: a bare Qt Widgets window
// that shows one 810 x 666 picture (the viewer's own background), frameless like the
// viewer's, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QPixmap>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QLabel window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("floor"));
    window.setPixmap(QPixmap(QStringLiteral(":/artwork/background.png")));
    window.setFixedSize(810, 666);
    window.move(50, 50);
    window.show();
    return application.exec();
}
