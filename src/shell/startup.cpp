#include "startup.h"

#include "banners.h"
#include "catalogue/cataloguefiles.h"
#include "documents/currentdocument.h"
#include "documents/leaveprompt.h"
#include "documents/search.h"
#include "platform/program.h"
#include "traystate.h"

namespace shell {

void InitialiseGlobals()
{
    // Every program-wide value starts empty. A new process has them so already; a
    // window started again in the same process (as tests do) must not inherit them.
    ReleaseGlobalTexts();
}

void ReleaseGlobalTexts()
{
    documents::currentDocumentName.clear();
    documents::savedSearchBoxText.clear();
    documents::searchText.clear();
}

void PerformStartup()
{
    documents::SelectAllSearchBoxText();
    catalogue::EnsureDefaultImageListFile();
    platform::SetVisualStyle(2);
    catalogue::LoadCatalogueFiles();
    InstallTrayIcon();
    documents::OpenFirstDocument();
    if (ProbeInternet())
        ShowBannerFrames();
}

bool ConfirmCloseMainWindow() { return documents::ConfirmLeaveDocument() == documents::kLeaveProceed; }

void PerformShutdown()
{
    catalogue::SaveCatalogueFiles();
    RemoveTrayIcon();
}

void QuitImmediately()
{
    // The close button is this frameless window's only close control, so ending without
    // the leave question would throw unsaved edits away without a word. An unmodified
    // document is left at once, as before.
    if (documents::ConfirmLeaveDocument() == documents::kLeaveStop)
        return;
    platform::EndProgram(0);
}

} // namespace shell
