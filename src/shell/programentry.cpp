/*
 * Starts the program: termination signals are caught before the application object exists and
 * watched once it does, then the window is built and the message loop runs until the program ends.
 */
#include "programentry.h"

#include "startup.h"
#include "windowlayout.h"

#include "platform/application.h"
#include "platform/program.h"
#include "platform/terminationsignals.h"

namespace shell {

platform::SkinnedWindow *StartMainWindow()
{
    InitialiseGlobals();
    platform::RegisterExitRoutine(ReleaseGlobalTexts);
    return platform::LoadMainWindow(MainWindowLayout(), MainWindowBindings());
}

int ProgramEntry(int argc, char *argv[])
{
    platform::CatchTerminationSignals();
    platform::Application application(argc, argv);
    platform::WatchTerminationSignals();
    StartMainWindow();
    platform::RunMessageLoop();
    platform::EndProgram(0);
    return platform::ExitCode();
}

} // namespace shell
