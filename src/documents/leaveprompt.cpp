/*
 * Decides whether leaving the current document may go on. When the editor's modify flag is set, it
 * asks Yes, No or Cancel, and Yes writes the editor's text to robot2 plus the current document
 * name. That flag, read and set through editor messages, is the only state involved; saving clears
 * it first and sets it again when the write fails.
 */
#include "leaveprompt.h"

#include "currentdocument.h"
#include "names/controlnames.h"
#include "platform/dialogs.h"
#include "platform/editbox.h"
#include "platform/files.h"
#include "platform/program.h"

namespace documents {

const QString SupportContactText =
    QStringLiteral("\n请检查文件是否被设为只读、磁盘是否已满，或联系本软件的技术支持。");

namespace {
platform::EditBox *editor() { return platform::Control<platform::EditBox>(names::kDocumentEditor); }
} // namespace

int ConfirmLeaveDocument()
{
    if (!IsDocumentModified())
        return kLeaveProceed;
    const int answer = platform::ShowMessageBox(QStringLiteral("文件已经被修改，是否需要保存？"),
                                                platform::kMbYesNoCancel | platform::kMbIconQuestion,
                                                QStringLiteral("请问您，需要保存吗？"));
    if (answer == platform::kIdCancel)
        return kLeaveStop;
    // A failed save stops the leave so the unsaved text stays in the editor; No goes on without
    // saving.
    if (answer == platform::kIdYes)
        return SaveCurrentDocument() == kSaveFailed ? kLeaveStop : kLeaveProceed;
    return kLeaveProceed;
}

bool IsDocumentModified()
{
    auto *box = editor();
    return box && box->sendMessage(platform::kEmGetModify, 0, 0) != 0;
}

int SaveCurrentDocument()
{
    const QString path = QStringLiteral("robot2\\") + currentDocumentName;
    SetDocumentModified(false);
    bool saved = false;
    if (const platform::FileNumber file = platform::OpenFileNumber(path, platform::kOpenForWriting)) {
        auto *box = editor();
        const bool written = platform::WriteTextToFileNumber(file, box ? box->content() : QString());
        const bool committed = platform::CloseFileNumber(file);
        // Both the write and the closing of the file must succeed, and an open that fails leaves
        // saved false.
        saved = written && committed;
    }
    if (saved)
        return kSaved;
    platform::ShowMessageBox(QStringLiteral("保存文件失败！") + SupportContactText, platform::kMbOk | platform::kMbIconError,
                             QStringLiteral("错误"));
    SetDocumentModified(true);
    return kSaveFailed;
}

void SetDocumentModified(bool modified)
{
    if (auto *box = editor())
        box->sendMessage(platform::kEmSetModify, modified ? 1 : 0, 0);
}

} // namespace documents
