#pragma once
// The life of the program: exit routine, main window, message loop, end.
#include "events.h"
#include "layout.h"

#include <QObject>
#include <functional>

namespace platform {

class SkinnedWindow;

void RegisterExitRoutine(std::function<void()> routine);
// Builds the window and its controls, binds the events, raises Created and shows the
// window. Created's handler has run to completion when this returns.
SkinnedWindow *LoadMainWindow(const WindowLayout &layout, std::vector<EventBinding> bindings);
// Runs until the main window has been destroyed; gives the exit code.
int RunMessageLoop();
// Destroys the main window first (its Destroying handler runs), runs the exit routine
// once and ends the message loop with the exit code. Outside a running loop (tests)
// the caller simply goes on; a handler that calls it must do nothing afterwards.
void EndProgram(int exitCode);
// Ends the program as a granted close request does, without asking anything: a question,
// dialog or menu that is open is dismissed as its window's close button would, and the
// end follows once start-up has run and every loop that they ran has returned. Asked
// again before then, it is still one end.
void RequestOrderlyEnd();
// The exit code that EndProgram was last given.
int ExitCode();
// Qt styles its own widgets; the switch is kept as a call and changes nothing.
int SetVisualStyle(int style);

SkinnedWindow *MainWindow();
// The control of that name on the loaded window, or null when there is none.
QObject *FindControl(const QString &name);
// Asserts in a debug build; in a release build logs each name once.
void ReportMissingControl(const QString &name, const char *kind);
// The control of that name and kind. A miss is a programming error and is reported
// loudly; the result is then null, which callers still check, so that a release build
// does nothing rather than crash.
template <class T> T *Control(const QString &name)
{
    T *control = qobject_cast<T *>(FindControl(name));
    if (!control)
        ReportMissingControl(name, T::staticMetaObject.className());
    return control;
}

} // namespace platform
