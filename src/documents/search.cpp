/*
 * Finds the search box's text in the document editor without regard to case, going forward from
 * the end of the current selection and going back to the top when nothing more is found.
 * FindFromSearchBox copies the box's text into searchText, and FindInDocument looks only at
 * searchText, so repeated finds keep the same target until the next request. The marker functions
 * replace the search box's selection with a numbered circle, and the box's text can be kept and
 * put back later.
 */
#include "search.h"

#include "names/controlnames.h"
#include "platform/editbox.h"
#include "platform/program.h"

namespace documents {

QString searchText;
QString savedSearchBoxText;

namespace {

platform::EditBox *searchBox() { return platform::Control<platform::EditBox>(names::kSearchBox); }
platform::EditBox *editor() { return platform::Control<platform::EditBox>(names::kDocumentEditor); }

void insertMarker(const QString &marker)
{
    if (auto *box = searchBox())
        box->setSelectedText(marker);
}

} // namespace

int FindTextForward(const QString &text, const QString &needle, int start, bool ignoreCase)
{
    // start counts from 1, so start 1 searches from index 0; an empty needle gives -1 rather than
    // matching at every position.
    if (start < 1 || start > text.size() || needle.isEmpty())
        return -1;
    const qsizetype at = text.indexOf(needle, start - 1, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return at < 0 ? -1 : int(at) + 1;
}

int GetTextLength(const QString &text) { return int(text.size()); }

void SelectAllSearchBoxText()
{
    if (auto *box = searchBox())
        box->setSelectionLength(-1);
}

void FindFromSearchBox()
{
    auto *box = searchBox();
    searchText = box ? box->content() : QString();
    FindInDocument();
}

void FindOnEnterKey(int keyCode, int)
{
    if (keyCode == platform::kKeyReturn)
        FindFromSearchBox();
}

void FindInDocument()
{
    auto *box = editor();
    if (searchText.isEmpty() || !box)
        return;
    // The result is one past the selection's end, counted from 1. With indices 3 to 5 selected
    // (start 3, length 3) it gives 3 + 1 + 3 = 7, which is index 6, so the text just found is not
    // found again. With nothing selected the search starts at the caret.
    const int start = box->selectionStart() + 1 + box->selectionLength();
    const int found = FindTextForward(box->content(), searchText, start, true);
    if (found == -1) {
        // Back to the top with nothing selected, so the next find also sees an
        // occurrence that begins at the very first character.
        box->setSelectionStart(0);
        box->setSelectionLength(0);
    } else {
        box->setSelectionStart(found - 1);
        // The selection is set to exactly the found occurrence, so the next find starts right
        // after it.
        box->setSelectionLength(GetTextLength(searchText));
    }
}

void InsertShiftMarker() { insertMarker(QStringLiteral("①")); }
void InsertCtrlMarker() { insertMarker(QStringLiteral("②")); }
void InsertShiftCtrlMarker() { insertMarker(QStringLiteral("③")); }
void InsertAltMarker() { insertMarker(QStringLiteral("④")); }
void InsertShiftAltMarker() { insertMarker(QStringLiteral("⑤")); }
void InsertCtrlAltMarker() { insertMarker(QStringLiteral("⑥")); }
void InsertShiftCtrlAltMarker() { insertMarker(QStringLiteral("⑦")); }

void RememberSearchBoxText()
{
    if (auto *box = searchBox())
        savedSearchBoxText = box->content();
}

void RestoreSearchBoxText()
{
    if (auto *box = searchBox())
        box->setContent(savedSearchBoxText);
}

} // namespace documents
