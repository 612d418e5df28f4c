#pragma once
// The online banner panels, shown when the start-up probe reaches the Internet, and
// the help page.

namespace shell {

bool ProbeInternet();
void ShowBannerFrames();
void OpenHelpPage();

} // namespace shell
