#pragma once
// Which shortcut document the editor shows, and loading it.
#include <QString>

namespace documents {

// The current document's file name relative to the documents folder ("1-1.vrn").
extern QString currentDocumentName;

// (0, 0) gives "1-1.vrn": both indices count from 0, the name's numbers from 1.
QString MakeDocumentName(int groupIndex, int entryIndex);
// The indices that MakeDocumentName turns into name; false for a name it never gives.
bool DocumentEntry(const QString &name, int &groupIndex, int &entryIndex);
// Makes name the current document and loads "robot2\" + name into the editor; a file
// that cannot be read gives an empty editor. The editor is left not modified.
void OpenDocument(const QString &name);
void OpenFirstDocument();

} // namespace documents
