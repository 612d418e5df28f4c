#pragma once
// What a user does with the hands that more than one suite needs: typing into the
// editor (Chinese included, as an input method commits it), and clicking a catalogue
// entry or choosing from its context menu in the real roll-up menu.
#include <QPair>
#include <QString>

class DialogAnswerer;
class QWidget;

// Types text at the caret of the editor's text widget: each line as an input method
// commits it, each "\n" as the Return key.
void TypeText(QWidget *edit, const QString &text);

// Opens the entry's group if needed and clicks the entry in the catalogue menu.
// False when the entry cannot be shown.
bool ClickCatalogueEntry(int groupIndex, int entryIndex);
// Opens the entry's context menu and chooses the item with that text, through the
// answerer that also answers what the item then asks; false when the entry cannot be
// shown or the menu has no such item.
bool ChooseFromEntryMenu(DialogAnswerer &answerer, int groupIndex, int entryIndex, const QString &item);
// The catalogue entry that the menu marks as current, as (group, entry); (-1, -1) for none.
QPair<int, int> MarkedCatalogueEntry();
