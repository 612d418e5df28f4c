#pragma once
// SIGTERM (what a logout or a shutdown sends at last), SIGHUP and SIGINT end the
// program in order, as the main window's destruction does, instead of at once: what
// lives only in the window (a renamed catalogue entry) must reach its files first.

namespace platform {

// From now on the three signals are caught. The handler only writes a byte to a pipe;
// everything else runs later on the GUI thread. Called before the application exists,
// so that a signal during its start waits for it rather than ending the process.
void CatchTerminationSignals();
// The event loop watches that pipe from now on (needs the application): each signal
// asks for the program's orderly end (RequestOrderlyEnd), one already caught too.
void WatchTerminationSignals();

} // namespace platform
