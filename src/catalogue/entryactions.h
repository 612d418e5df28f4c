#pragma once
// What the catalogue's entries do: open their document, take a new title, start
// their program.

namespace catalogue {

void OpenEntryDocument(int groupIndex, int entryIndex);
void RenameCatalogueEntry(int groupIndex, int entryIndex);
void LaunchEntryProgram(int groupIndex, int entryIndex);

} // namespace catalogue
