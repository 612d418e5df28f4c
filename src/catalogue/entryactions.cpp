#include "entryactions.h"

#include "documents/currentdocument.h"
#include "documents/leaveprompt.h"
#include "names/controlnames.h"
#include "platform/dialogs.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/program.h"
#include "platform/rollupmenu.h"
#include "platform/text.h"

namespace catalogue {

namespace {
platform::RollUpMenu *menu() { return platform::Control<platform::RollUpMenu>(names::kCatalogueMenu); }

// The menu makes an entry current as soon as it is clicked or asked about; once the
// gesture is over, the current entry is again the one whose document the editor shows,
// so that a user can tell which file a Yes in the leave question would write.
void markOpenDocumentsEntry()
{
    auto *m = menu();
    if (!m)
        return;
    int group = -1;
    int entry = -1;
    if (documents::DocumentEntry(documents::currentDocumentName, group, entry))
        m->setCurrentEntry(group, entry, false);
    // A document whose entry the catalogue lacks has none to mark.
    if (m->currentGroupIndex() != group || m->currentEntryIndex() != entry)
        m->clearCurrentEntry();
}

} // namespace

void OpenEntryDocument(int groupIndex, int entryIndex)
{
    if (documents::ConfirmLeaveDocument() == documents::kLeaveProceed)
        documents::OpenDocument(documents::MakeDocumentName(groupIndex, entryIndex));
    markOpenDocumentsEntry();
}

void RenameCatalogueEntry(int groupIndex, int entryIndex)
{
    auto *m = menu();
    if (!m)
        return;
    const QString text = m->getEntryText(entryIndex, groupIndex);
    QString answer;
    platform::ShowInputBox(QStringLiteral("请输入新姓名，★注意前面的序号不需要输入"), QStringLiteral("重命名"), text, answer);
    if (!answer.isEmpty()) {
        const QString newText = platform::NumberToText(entryIndex + 1LL) + QStringLiteral(".") + answer;
        const int current = m->currentEntryIndex();
        m->setEntryText(current, newText, m->currentGroupIndex());
    }
    markOpenDocumentsEntry();
}

void LaunchEntryProgram(int groupIndex, int entryIndex)
{
    auto *m = menu();
    if (!m)
        return;
    const QString section = m->getEntryText(entryIndex, groupIndex);
    const QString path = platform::GetProgramDirectory() + QStringLiteral("\\wo.ini");
    const QString commandLine = platform::ReadIniValue(path, section, QStringLiteral("原路径名"));
    platform::RunProgram(commandLine, false);
    markOpenDocumentsEntry();
}

} // namespace catalogue
