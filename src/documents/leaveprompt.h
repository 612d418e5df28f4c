#pragma once
// Asking before a modified document is left, and saving it.
#include <QString>

namespace documents {

// Follows "保存文件失败！" in the save-failure box: whom to turn to.
extern const QString SupportContactText;

// The leave decision: whether the pending pick or close goes on.
constexpr int kLeaveProceed = 0;
constexpr int kLeaveStop = 1; // the pick or close is abandoned

// kLeaveStop or kLeaveProceed.
int ConfirmLeaveDocument();
bool IsDocumentModified();
constexpr int kSaved = 0;
constexpr int kSaveFailed = 1;

// kSaved after the text has been written. After a failure it shows the error box, marks
// the document modified again and gives kSaveFailed, so the text stays in the editor
// and the next attempt to leave it asks again.
int SaveCurrentDocument();
void SetDocumentModified(bool modified = true);

} // namespace documents
