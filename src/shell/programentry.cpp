#include "programentry.h"

#include "startup.h"
#include "windowlayout.h"

#include "platform/program.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace shell {

void InstallChineseTranslations()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto *translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

platform::SkinnedWindow *StartMainWindow()
{
    InitialiseGlobals();
    platform::RegisterExitRoutine(ReleaseGlobalTexts);
    return platform::LoadMainWindow(MainWindowLayout(), MainWindowBindings());
}

int ProgramEntry(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The window's destruction ends the program, not the last window closing:
    // message boxes come and go on their own.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallChineseTranslations();
    StartMainWindow();
    platform::RunMessageLoop();
    platform::EndProgram(0);
    return platform::ExitCode();
}

} // namespace shell
