#pragma once

namespace platform {
class SkinnedWindow;
}

namespace shell {

// The whole program: creates the application, the window and runs until the end.
int ProgramEntry(int argc, char *argv[]);
// The program's start inside an existing application (tests use it): globals, exit
// routine, window and its start-up order.
platform::SkinnedWindow *StartMainWindow();

} // namespace shell
