/*
 * Moves the catalogue menu's definition and image-list blocks between the menu control and two
 * files in the program directory. Loading and saving both do nothing when the menu control is not
 * found. The default image list is written only when no image-list file exists yet.
 */
#include "cataloguefiles.h"

#include "catalogue/stored/builtinimagelists.h"
#include "names/controlnames.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/program.h"
#include "platform/rollupmenu.h"

namespace catalogue {

namespace {

QString definitionPath() { return platform::GetProgramDirectory() + QStringLiteral("\\tuvo.pkx"); }
QString imageListPath() { return platform::GetProgramDirectory() + QStringLiteral("\\pelk.pkx"); }
platform::RollUpMenu *menu() { return platform::Control<platform::RollUpMenu>(names::kCatalogueMenu); }

} // namespace

void EnsureDefaultImageListFile()
{
    const QString path = imageListPath();
    // An existing file is kept as it is, even if its contents differ from the default block.
    if (platform::FileExists(path))
        return;
    platform::WriteFileBytes(path, DefaultImageListBlock());
}

void LoadCatalogueFiles()
{
    auto *m = menu();
    if (!m)
        return;
    // Both files are handed to the menu as they are read, definition first, then image list.
    m->setDefinitionData(platform::ReadFileBytes(definitionPath()));
    m->setImageListData(platform::ReadFileBytes(imageListPath()));
}

void SaveCatalogueFiles()
{
    // Without the menu there is nothing to save, and empty blocks written in its place
    // would wipe the user's renamed catalogue.
    auto *m = menu();
    if (!m)
        return;
    platform::WriteFileBytes(definitionPath(), m->definitionData());
    platform::WriteFileBytes(imageListPath(), m->imageListData());
}

} // namespace catalogue
