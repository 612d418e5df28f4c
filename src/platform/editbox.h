#pragma once
#include "colour.h"
#include "fontrecord.h"
#include "layout.h"

#include <QWidget>

class QPlainTextEdit;
class QLineEdit;

namespace platform {

// The Windows edit-control messages the program sends to the document editor.
constexpr unsigned kEmGetModify = 0xB8;
constexpr unsigned kEmSetModify = 0xB9;
constexpr unsigned kEmSetSel = 0xB1;
constexpr unsigned kWmCopy = 0x301;

// A single-line or multi-line edit box. Positions and lengths count characters; a line
// end counts one. Raises KeyDown (virtual-key code, shift state) before the box itself
// handles the key.
class EditBox : public QWidget
{
    Q_OBJECT
public:
    EditBox(const QString &name, const EditBoxSettings &settings, QWidget *parent);

    bool isMultiLine() const { return m_multi != nullptr; }
    QPlainTextEdit *multiLineEdit() const { return m_multi; }
    QLineEdit *singleLineEdit() const { return m_single; }
    QWidget *editWidget() const;

    // The whole text, lines separated by "\n". Writing it replaces the text and
    // leaves the box not modified.
    QString content() const;
    void setContent(const QString &text);

    int selectionStart() const;
    void setSelectionStart(int start);            // collapses the selection there
    int selectionLength() const;
    void setSelectionLength(int length);          // from the start; -1 = to the end
    QString selectedText() const;
    void setSelectedText(const QString &text);    // replaces the selection or inserts at the caret

    Colour textColour() const;
    void setTextColour(Colour colour);
    FontDescriptor fontDescriptor() const;
    void setFontDescriptor(const FontDescriptor &font);

    bool isModified() const;
    void setModified(bool modified);

    // EM_GETMODIFY, EM_SETMODIFY, EM_SETSEL and WM_COPY with their Windows meanings.
    int sendMessage(unsigned message, long long wParam, long long lParam);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ensureSelectionVisible();

    QPlainTextEdit *m_multi = nullptr;
    QLineEdit *m_single = nullptr;
    Colour m_textColour = 0;
    FontDescriptor m_font;
    mutable QString m_content; // the multi-line text as content() gave it last
    mutable bool m_contentCached = false;
};

// The Windows virtual-key code of a Qt key (Enter 13, letters their capitals, ...),
// 0 when it has none.
int VirtualKeyCode(int qtKey);
// Shift 1, Ctrl 2, Alt 4.
int ShiftState(Qt::KeyboardModifiers modifiers);

} // namespace platform
