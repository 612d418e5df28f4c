#include "commondialog.h"

#include "editbox.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>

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
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, QApplication::font(), QApplication::activeWindow());
    if (!ok)
        return 0;
    m_styleFlags = {{font.bold() ? 1 : 0, font.italic() ? 1 : 0, font.underline() ? 1 : 0, font.strikeOut() ? 1 : 0}};
    m_faceName = font.family();
    m_size = font.pointSize();
    return 1;
}

int ShowCommonDialog(CommonDialog *dialog) { return dialog ? dialog->showDialog() : 0; }

} // namespace platform
