#include "commondialog.h"

#include "fontcolourdialog.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace platform {

CommonDialog::CommonDialog(const QString &name, QObject *parent)
    : QObject(parent)
{
    setObjectName(name);
}

int CommonDialog::showDialog()
{
    if (m_kind != kFontDialogKind)
        return 0;
    QWidget *owner = qobject_cast<QWidget *>(parent());
    // Held by pointer: the owner may go away while the dialog's own loop runs.
    QPointer<FontColourDialog> dialog = new FontColourDialog(owner ? owner : QApplication::activeWindow());
    if (m_chosenOnce) {
        QFont font(m_faceName);
        if (m_size > 0)
            font.setPointSize(m_size);
        font.setBold(m_styleFlags[0] != 0);
        font.setItalic(m_styleFlags[1] != 0);
        font.setUnderline(m_styleFlags[2] != 0);
        font.setStrikeOut(m_styleFlags[3] != 0);
        dialog->setCurrentFont(font);
    } else {
        dialog->setCurrentFont(QApplication::font());
    }
    dialog->setCurrentColour(ToQColor(m_colour));
    const int result = dialog->exec();
    if (!dialog)
        return 0;
    const QFont font = dialog->currentFont();
    const QColor colour = dialog->currentColour();
    delete dialog.data();
    if (result != QDialog::Accepted)
        return 0;
    m_styleFlags = {{font.bold() ? 1 : 0, font.italic() ? 1 : 0, font.underline() ? 1 : 0, font.strikeOut() ? 1 : 0}};
    m_faceName = font.family();
    m_size = font.pointSize();
    m_colour = FromQColor(colour);
    m_chosenOnce = true;
    return 1;
}

int ShowCommonDialog(CommonDialog *dialog) { return dialog ? dialog->showDialog() : 0; }

} // namespace platform
