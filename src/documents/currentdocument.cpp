#include "currentdocument.h"

#include "names/controlnames.h"
#include "platform/editbox.h"
#include "platform/files.h"
#include "platform/program.h"
#include "platform/text.h"

namespace documents {

QString currentDocumentName;

QString MakeDocumentName(int groupIndex, int entryIndex)
{
    return platform::NumberToText(groupIndex + 1LL) + QStringLiteral("-") + platform::NumberToText(entryIndex + 1LL)
        + QStringLiteral(".vrn");
}

void OpenDocument(const QString &name)
{
    currentDocumentName = name;
    const QString path = QStringLiteral("robot2\\") + currentDocumentName;
    QString text;
    if (const platform::FileNumber file = platform::OpenFileNumber(path)) {
        text = platform::ReadTextFromFileNumber(file);
        platform::CloseFileNumber(file);
    }
    if (auto *editor = platform::Control<platform::EditBox>(names::kDocumentEditor))
        editor->setContent(text);
}

void OpenFirstDocument() { OpenDocument(QStringLiteral("1-1.vrn")); }

} // namespace documents
