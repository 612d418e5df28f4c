#pragma once
#include <QColor>
#include <QDialog>
#include <QFont>

class QFontDialog;
class QPushButton;

namespace platform {

// One modal dialog for a font and a text colour together: Qt's font dialog offers no
// colour, and the editor takes both from the same OK.
class FontColourDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FontColourDialog(QWidget *parent = nullptr);

    QFont currentFont() const;
    void setCurrentFont(const QFont &font);
    QColor currentColour() const { return m_colour; }
    void setCurrentColour(const QColor &colour);

    QPushButton *colourButton() const { return m_colourButton; }

private:
    void chooseColour();

    QFontDialog *m_fonts = nullptr;
    QPushButton *m_colourButton = nullptr;
    QColor m_colour = Qt::black;
};

} // namespace platform
