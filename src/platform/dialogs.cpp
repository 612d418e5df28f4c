/*
 * Shows modal message and input boxes with Qt. Windows-style message box flags choose the
 * QMessageBox's buttons and icon, and the button pressed comes back as a Windows answer ID. Both
 * boxes are parented to the active window and block the whole application until closed.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace platform {

namespace {

// The low four bits of the flags pick the buttons and the next four pick the icon. For example,
// kMbYesNoCancel | kMbIconQuestion = 0x23 splits into buttons 0x03 and icon 0x20.
constexpr unsigned kButtonsMask = 0x0F;
constexpr unsigned kIconMask = 0xF0;

QMessageBox::Icon iconFor(unsigned flags)
{
    switch (flags & kIconMask) {
    case kMbIconError:
        return QMessageBox::Critical;
    case kMbIconQuestion:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

int answerFor(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return kIdYes;
    case QMessageBox::No:
        return kIdNo;
    case QMessageBox::Cancel:
        return kIdCancel;
    // Any other button, Ok included, answers kIdOk.
    default:
        return kIdOk;
    }
}

} // namespace

int ShowMessageBox(const QString &text, unsigned flags, const QString &caption)
{
    QMessageBox box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("messageBox"));
    box.setWindowTitle(caption);
    box.setText(text);
    box.setIcon(iconFor(flags));
    // Any buttons value other than Yes/No/Cancel, kMbOk among them, gets the single Ok button,
    // which Enter and Escape both press.
    if ((flags & kButtonsMask) == kMbYesNoCancel) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    box.setWindowModality(Qt::ApplicationModal);
    return answerFor(box.exec());
}

void ShowInputBox(const QString &prompt, const QString &title, const QString &initialText,
                  QString &answer)
{
    QInputDialog box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("inputBox"));
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setInputMode(QInputDialog::TextInput);
    box.setTextValue(initialText);
    box.setWindowModality(Qt::ApplicationModal);
    // On a cancel, answer keeps whatever the caller put in it.
    if (box.exec() == QDialog::Accepted)
        answer = box.textValue();
}

} // namespace platform
