#pragma once
#include <QString>

namespace platform {

// Message box flags and answers, with their Windows values.
constexpr unsigned kMbOk = 0x00;
constexpr unsigned kMbYesNoCancel = 0x03;
constexpr unsigned kMbIconError = 0x10;
constexpr unsigned kMbIconQuestion = 0x20;
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

// Modal to the main window; gives the button chosen. Esc and the box's own close
// button answer Cancel where there is a Cancel button.
int ShowMessageBox(const QString &text, unsigned flags, const QString &caption);

// A modal input box; answer receives the field's text when the user confirms and
// is left as it was when the user cancels.
void ShowInputBox(const QString &prompt, const QString &title, const QString &initialText,
                  QString &answer);

} // namespace platform
