#include "fontcolourdialog.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

namespace {

// The embedded font chooser is a dialog of its own: Escape there would close only the
// chooser, leaving an empty frame behind, and Enter would do nothing. Both act on the
// whole dialog instead.
class KeysActOnWholeDialog : public QObject
{
public:
    KeysActOnWholeDialog(QDialog *dialog)
        : QObject(dialog)
        , m_dialog(dialog)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Escape:
            m_dialog->reject();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_dialog->accept();
            return true;
        default:
            return false;
        }
    }

private:
    QDialog *m_dialog;
};

// The font dialog finds a font's style by its name. A font without a style name is
// named by Qt in the program's language ("粗体"), which matches none of the names the
// family gives its styles, so the dialog would fall back to the family's first style.
// Name it by the family's own style of the same weight and slant instead; among equals
// the shortest name is the plain one ("Italic" rather than "Condensed Italic").
QFont withOwnStyleName(QFont font)
{
    if (!font.styleName().isEmpty())
        return font;
    const QString family = font.family();
    QString best;
    int bestScore = 0;
    for (const QString &style : QFontDatabase::styles(family)) {
        const QFont candidate = QFontDatabase::font(family, style, 12);
        const int score = (candidate.italic() != font.italic() ? 100000 : 0)
            + 100 * qAbs(candidate.weight() - font.weight()) + int(style.size());
        if (best.isEmpty() || score < bestScore) {
            best = style;
            bestScore = score;
        }
    }
    font.setStyleName(best);
    return font;
}

} // namespace

FontColourDialog::FontColourDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fontDialog"));
    // Qt's own translations name the parts, so the dialog speaks the program's language.
    setWindowTitle(QCoreApplication::translate("QFontDialog", "Select Font"));

    m_fonts = new QFontDialog(this);
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_fonts->setWindowFlags(Qt::Widget);
    m_fonts->installEventFilter(new KeysActOnWholeDialog(this));

    m_colourButton = new QPushButton(QCoreApplication::translate("QColorDialog", "Select Color"), this);
    m_colourButton->setObjectName(QStringLiteral("colourButton"));
    m_colourButton->setAutoDefault(false);
    connect(m_colourButton, &QPushButton::clicked, this, &FontColourDialog::chooseColour);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_colourButton);
    bottom->addStretch();
    bottom->addWidget(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    layout->addLayout(bottom);

    setCurrentColour(m_colour);
}

QFont FontColourDialog::currentFont() const { return m_fonts->currentFont(); }

void FontColourDialog::setCurrentFont(const QFont &font) { m_fonts->setCurrentFont(withOwnStyleName(font)); }

void FontColourDialog::setCurrentColour(const QColor &colour)
{
    m_colour = colour;
    QPixmap swatch(16, 16);
    swatch.fill(colour);
    m_colourButton->setIcon(QIcon(swatch));
}

void FontColourDialog::chooseColour()
{
    const QColor colour = QColorDialog::getColor(m_colour, this, QCoreApplication::translate("QColorDialog", "Select Color"),
                                                 QColorDialog::DontUseNativeDialog);
    if (colour.isValid())
        setCurrentColour(colour);
}

} // namespace platform
