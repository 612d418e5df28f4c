/*
 * Converts a pair of zero-based indices to a document file name of the form group-entry.vrn and
 * back. It also loads the named file from the robot2 folder into the editor and records it as the
 * current document, which is the name that saving later writes to.
 */
#include "currentdocument.h"

#include "names/controlnames.h"
#include "platform/editbox.h"
#include "platform/files.h"
#include "platform/program.h"
#include "platform/text.h"

#include <QStringList>

namespace documents {

QString currentDocumentName;

QString MakeDocumentName(int groupIndex, int entryIndex)
{
    return platform::NumberToText(groupIndex + 1LL) + QStringLiteral("-") + platform::NumberToText(entryIndex + 1LL)
        + QStringLiteral(".vrn");
}

bool DocumentEntry(const QString &name, int &groupIndex, int &entryIndex)
{
    if (!name.endsWith(QStringLiteral(".vrn")))
        return false;
    // chopped(4) removes the ".vrn" suffix; a name such as "1-2-3.vrn" splits into three parts and
    // is refused.
    const QStringList numbers = name.chopped(4).split(u'-');
    if (numbers.size() != 2)
        return false;
    bool groupOk = false;
    bool entryOk = false;
    // toInt fails on an empty or non-numeric part, and a 0 in the name becomes -1, which the check
    // below refuses; for example "3-7.vrn" gives group 2 and entry 6.
    const int group = numbers[0].toInt(&groupOk) - 1;
    const int entry = numbers[1].toInt(&entryOk) - 1;
    // Only the one spelling that the rule gives: no sign, blank or leading zero.
    if (!groupOk || !entryOk || group < 0 || entry < 0 || MakeDocumentName(group, entry) != name)
        return false;
    groupIndex = group;
    entryIndex = entry;
    return true;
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
