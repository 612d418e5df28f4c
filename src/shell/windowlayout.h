#pragma once
#include "platform/events.h"
#include "platform/layout.h"

#include <vector>

namespace shell {

// The main window and every control on it, row for row.
platform::WindowLayout MainWindowLayout();
// Which handler each event of the window and its controls reaches.
std::vector<platform::EventBinding> MainWindowBindings();

} // namespace shell
