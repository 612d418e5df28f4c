#pragma once
// Copying the whole document, and choosing the editor's font and text colour.

namespace documents {

void CopyWholeDocument();
void ForwardFontButtonClick();
void ChooseEditorFontAndColour();

} // namespace documents
