#pragma once
#include "platform/rollupmenustore.h"

#include <memory>

namespace catalogue {

// What the catalogue menu shows and stores: the built-in catalogue and menu settings at
// first, then whatever valid DefinitionData and ImageListData it is given.
std::unique_ptr<platform::RollUpMenuStore> MakeCatalogueMenuStore();

} // namespace catalogue
