#pragma once
// The start-up and shutdown orders, the close query and the immediate end.

namespace shell {

void InitialiseGlobals();
void ReleaseGlobalTexts();
void PerformStartup();
bool ConfirmCloseMainWindow();
void PerformShutdown();
void QuitImmediately();

} // namespace shell
