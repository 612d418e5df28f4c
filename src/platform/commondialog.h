#pragma once
#include "colour.h"
#include "fontrecord.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <array>
#include <optional>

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
    // What the next font dialog opens on. Without it, it opens on the values of the last
    // OK, or on the default font in black before the first.
    void setStartFont(const QFont &font, Colour colour);

    // Modal; 0 when the user cancelled.
    int showDialog();

    // The values chosen at the last OK. Style flags: bold, italic, underline,
    // strike-out; size in points.
    std::array<int, 4> chosenStyleFlags() const { return m_font.styleFlags; }
    QString chosenFaceName() const { return m_font.faceName; }
    int chosenSize() const { return m_font.size; }
    Colour chosenColour() const { return m_colour; }

private:
    int m_kind = 0;
    std::optional<QFont> m_startFont;
    Colour m_startColour = 0;
    bool m_chosenOnce = false;
    FontDescriptor m_font{0, {{0, 0, 0, 0}}, 0, QString()}; // nothing chosen yet
    Colour m_colour = 0;
};

// ShowCommonDialog.
int ShowCommonDialog(CommonDialog *dialog);

} // namespace platform
