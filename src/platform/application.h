#pragma once
#include <QApplication>

namespace platform {

// The program's application object. The main window's destruction ends the program,
// not the last window closing (message boxes come and go on their own), and the
// standard buttons and dialogs speak Simplified Chinese whatever the desktop's locale.
class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
};

// Loads Qt's own zh_CN translations once; tests that start the window call it too.
void InstallChineseTranslations();

} // namespace platform
