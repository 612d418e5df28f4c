#pragma once
// The catalogue's two files in the program directory: the definition "tuvo.pkx" and
// the image list "pelk.pkx".

namespace catalogue {

void EnsureDefaultImageListFile();
void LoadCatalogueFiles();
void SaveCatalogueFiles();

} // namespace catalogue
