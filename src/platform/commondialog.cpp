#include "commondialog.h"

#include "fontcolourdialog.h"

#include <QApplication>
#include <QFontInfo>
#include <QPointer>
#include <QWidget>

namespace platform {

CommonDialog::CommonDialog(const QString &name, QObject *parent)
    : QObject(parent)
{
    setObjectName(name);
}

void CommonDialog::setStartFont(const QFont &font, Colour colour)
{
    m_startFont = font;
    m_startColour = colour;
}

int CommonDialog::showDialog()
{
    if (m_kind != kFontDialogKind)
        return 0;
    QWidget *owner = qobject_cast<QWidget *>(parent());
    // Held by pointer: the owner may go away while the dialog's own loop runs.
    QPointer<FontColourDialog> dialog = new FontColourDialog(owner ? owner : QApplication::activeWindow());
    QFont start = m_startFont.value_or(m_chosenOnce ? ToQFont(m_font) : QApplication::font());
    // The dialog offers sizes in points; a font sized in pixels is offered at the points
    // it comes to on this screen.
    if (start.pointSize() <= 0)
        start.setPointSize(qMax(1, qRound(QFontInfo(start).pointSizeF())));
    dialog->setCurrentFont(start);
    dialog->setCurrentColour(ToQColor(m_startFont ? m_startColour : m_colour));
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
