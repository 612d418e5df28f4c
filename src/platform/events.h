#pragma once
#include <QString>
#include <functional>
#include <variant>

namespace platform {

// The Windows virtual-key code of the Enter key, as KeyDown gives it.
constexpr int kKeyReturn = 0x0D;

enum class Event {
    Created,
    CloseRequest,
    Destroying,
    Activated,
    Deactivated,
    TrayEvent,          // (kind): kTrayClick ... kTrayMiddleClick of tray.h
    Clicked,
    KeyDown,            // (key code, shift state): Windows virtual-key code; Shift 1, Ctrl 2, Alt 4
    EntryClicked,       // (groupIndex, entryIndex)
    EntryRenameRequest, // (groupIndex, entryIndex)
    EntryLaunchRequest, // (groupIndex, entryIndex)
};

// A handler takes the event's ints, as many as it wants; only the close request's
// handler gives a result (true lets the window close).
using Handler = std::variant<std::function<void()>, std::function<bool()>,
                             std::function<void(int)>, std::function<void(int, int)>>;

struct EventBinding {
    QString control; // a control name; empty for the main window
    Event event;
    Handler handler;
};

// Calls the handler bound to (control, event) on the loaded main window, if any.
// Gives the close request's answer; true where no handler is bound.
bool RaiseEvent(const QString &control, Event event, int first = 0, int second = 0);

} // namespace platform
