#pragma once
// Asking before a modified document is left, and saving it.
#include <QString>

namespace documents {

// Follows "保存文件失败！" in the save-failure box: whom to turn to.
extern const QString SupportContactText;

// 1 = stop (the pending pick or close is abandoned), 0 = proceed.
int ConfirmLeaveDocument();
bool IsDocumentModified();
// 0 after the text has been written. After a failure it shows the error box, marks
// the document modified again and gives 1, so the text stays in the editor and the
// next attempt to leave it asks again.
int SaveCurrentDocument();
void SetDocumentModified(bool modified = true);

} // namespace documents
