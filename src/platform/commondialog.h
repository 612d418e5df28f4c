#pragma once
#include "colour.h"
#include "fontrecord.h"

#include <QObject>
#include <QString>
#include <array>

namespace platform {

constexpr int kFontDialogKind = 2;

// A dialog component with no place on the window. Kind 2 is a font dialog that also
// offers the text colour, since the editor takes both from one OK.
class CommonDialog : public QObject
{
    Q_OBJECT
public:
    CommonDialog(const QString &name, QObject *parent);

    void setDialogKind(int kind) { m_kind = kind; }

    // Modal; 0 when the user cancelled. Opens on the values of the last OK, or on the
    // default font in black before the first.
    int showDialog();

    // The values chosen at the last OK. Style flags: bold, italic, underline,
    // strike-out; size in points.
    std::array<int, 4> chosenStyleFlags() const { return m_font.styleFlags; }
    QString chosenFaceName() const { return m_font.faceName; }
    int chosenSize() const { return m_font.size; }
    Colour chosenColour() const { return m_colour; }

private:
    int m_kind = 0;
    bool m_chosenOnce = false;
    FontDescriptor m_font{0, {{0, 0, 0, 0}}, 0, QString()}; // nothing chosen yet
    Colour m_colour = 0;
};

// ShowCommonDialog.
int ShowCommonDialog(CommonDialog *dialog);

} // namespace platform
