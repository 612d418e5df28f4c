/*
 * Works on the document editor through controls found by name. It copies all of the editor's text
 * to the clipboard, and lets the user pick a font and colour in the named common dialog, which are
 * then applied to the editor.
 */
#include "copyandfont.h"

#include "names/controlnames.h"
#include "platform/commondialog.h"
#include "platform/editbox.h"
#include "platform/program.h"

namespace documents {

void CopyWholeDocument()
{
    auto *editor = platform::Control<platform::EditBox>(names::kDocumentEditor);
    if (!editor)
        return;
    // Start 0 and end -1 select the whole text, so the copy that follows takes all of it.
    editor->sendMessage(platform::kEmSetSel, 0, -1);
    editor->sendMessage(platform::kWmCopy, 0, 0);
}

void ForwardFontButtonClick() { ChooseEditorFontAndColour(); }

void ChooseEditorFontAndColour()
{
    auto *editor = platform::Control<platform::EditBox>(names::kDocumentEditor);
    auto *dialog = platform::Control<platform::CommonDialog>(names::kFontDialog);
    if (!editor || !dialog)
        return;
    platform::FontDescriptor descriptor;
    dialog->setDialogKind(platform::kFontDialogKind);
    // The user starts from what the editor shows, a face that keeps the columns in line,
    // rather than from the toolkit's default.
    dialog->setStartFont(editor->shownFont(), editor->textColour());
    // A result of 0 covers a cancelled dialog as well as one that was not shown, and either way
    // the editor keeps its font and colour.
    if (platform::ShowCommonDialog(dialog) == 0)
        return;
    descriptor.styleFlags = dialog->chosenStyleFlags();
    descriptor.faceName = dialog->chosenFaceName();
    descriptor.size = dialog->chosenSize();
    editor->setFontDescriptor(descriptor);
    editor->setTextColour(dialog->chosenColour());
}

} // namespace documents
