#pragma once
// The search box, its modifier markers, and finding text in the document.
#include <QString>

namespace documents {

// The search box's text at the latest find request: what the find looks for.
extern QString searchText;
// The search box's text at the latest deactivation of the window.
extern QString savedSearchBoxText;

void SelectAllSearchBoxText();
void FindFromSearchBox();
void FindOnEnterKey(int keyCode, int shiftState);
void FindInDocument();

void InsertShiftMarker();
void InsertCtrlMarker();
void InsertShiftCtrlMarker();
void InsertAltMarker();
void InsertShiftAltMarker();
void InsertCtrlAltMarker();
void InsertShiftCtrlAltMarker();

void RememberSearchBoxText();
void RestoreSearchBoxText();

// Position (from 1) of the first occurrence of needle in text that begins at or after
// start (from 1); -1 when there is none. With ignoreCase, letters compare without
// regard to case. Positions and lengths count characters.
int FindTextForward(const QString &text, const QString &needle, int start, bool ignoreCase);
int GetTextLength(const QString &text);

} // namespace documents
