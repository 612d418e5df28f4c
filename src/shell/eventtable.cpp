/*
 * Builds the table that ties each event of the main window and its controls to the function that
 * handles it. Each row names a control (or the window itself), an event kind and a handler wrapped
 * in std::function. StartMainWindow passes this list to platform::LoadMainWindow together with
 * MainWindowLayout, whose controls carry the same names:: constants.
 */
#include "windowlayout.h"

#include "banners.h"
#include "catalogue/entryactions.h"
#include "documents/copyandfont.h"
#include "documents/search.h"
#include "names/controlnames.h"
#include "startup.h"
#include "traystate.h"

namespace shell {

std::vector<platform::EventBinding> MainWindowBindings()
{
    using platform::Event;
    using namespace names;
    using Plain = std::function<void()>;
    using Pair = std::function<void(int, int)>;
    // The window's own rows use this default-constructed name instead of a control name.
    const QString window;
    // The wrapper chosen per row fixes the handler's signature. The close request expects a bool,
    // and ConfirmCloseMainWindow gives false when the leave question stops the close. The tray
    // event passes one int, the kind that RestoreWindowFromTray checks for a double click.
    // Search-box keys and catalogue-menu events pass two ints.
    return {
        {window, Event::Created, Plain(PerformStartup)},
        {window, Event::CloseRequest, std::function<bool()>(ConfirmCloseMainWindow)},
        {window, Event::Destroying, Plain(PerformShutdown)},
        {window, Event::Activated, Plain(documents::RestoreSearchBoxText)},
        {window, Event::Deactivated, Plain(documents::RememberSearchBoxText)},
        {window, Event::TrayEvent, std::function<void(int)>(RestoreWindowFromTray)},
        {kCloseButton, Event::Clicked, Plain(QuitImmediately)},
        {kMinimiseButton, Event::Clicked, Plain(MinimiseMainWindow)},
        {kCopyAllButton, Event::Clicked, Plain(documents::CopyWholeDocument)},
        {kFontButton, Event::Clicked, Plain(documents::ForwardFontButtonClick)},
        {kHelpButton, Event::Clicked, Plain(OpenHelpPage)},
        {kFindButton, Event::Clicked, Plain(documents::FindFromSearchBox)},
        {kShiftMarkerButton, Event::Clicked, Plain(documents::InsertShiftMarker)},
        {kCtrlMarkerButton, Event::Clicked, Plain(documents::InsertCtrlMarker)},
        {kShiftCtrlMarkerButton, Event::Clicked, Plain(documents::InsertShiftCtrlMarker)},
        {kAltMarkerButton, Event::Clicked, Plain(documents::InsertAltMarker)},
        {kShiftAltMarkerButton, Event::Clicked, Plain(documents::InsertShiftAltMarker)},
        {kCtrlAltMarkerButton, Event::Clicked, Plain(documents::InsertCtrlAltMarker)},
        {kShiftCtrlAltMarkerButton, Event::Clicked, Plain(documents::InsertShiftCtrlAltMarker)},
        {kSearchBox, Event::KeyDown, Pair(documents::FindOnEnterKey)},
        {kCatalogueMenu, Event::EntryClicked, Pair(catalogue::OpenEntryDocument)},
        {kCatalogueMenu, Event::EntryRenameRequest, Pair(catalogue::RenameCatalogueEntry)},
        {kCatalogueMenu, Event::EntryLaunchRequest, Pair(catalogue::LaunchEntryProgram)},
    };
}

} // namespace shell
