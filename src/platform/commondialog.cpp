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
    dialog->setCurrentFont(m_chosenOnce ? ToQFont(m_font) : QApplication::font());
    dialog->setCurrentColour(ToQColor(m_colour));
    const int result = dialog->exec();
    if (!dialog)
        return 0;
    const QFont font = dialog->currentFont();
    const QColor colour = dialog->currentColour();
    delete dialog.data();
    if (result != QDialog::Accepted)
        return 0;
    m_font = ToFontDescriptor(font);
    m_colour = FromQColor(colour);
    m_chosenOnce = true;
    return 1;
}

int ShowCommonDialog(CommonDialog *dialog) { return dialog ? dialog->showDialog() : 0; }

} // namespace platform
