#include "programentry.h"

#include "startup.h"
#include "windowlayout.h"

#include "platform/application.h"
#include "platform/program.h"

namespace shell {

platform::SkinnedWindow *StartMainWindow()
{
    InitialiseGlobals();
    platform::RegisterExitRoutine(ReleaseGlobalTexts);
    return platform::LoadMainWindow(MainWindowLayout(), MainWindowBindings());
}

int ProgramEntry(int argc, char *argv[])
{
    platform::Application application(argc, argv);
    StartMainWindow();
    platform::RunMessageLoop();
    platform::EndProgram(0);
    return platform::ExitCode();
}

} // namespace shell
