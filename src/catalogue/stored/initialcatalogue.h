#pragma once
#include "cataloguedefinition.h"

namespace catalogue {

// The catalogue the menu holds when the window is created: ten named groups of
// 104 titles and an empty eleventh group "新类型".
CatalogueDefinition InitialCatalogue();

} // namespace catalogue
