#pragma once
#include "colour.h"
#include "fontrecord.h"
#include "layout.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace platform {

// The Windows edit-control messages the program sends to the document editor.
constexpr unsigned kEmGetModify = 0xB8;
constexpr unsigned kEmSetModify = 0xB9;
constexpr unsigned kEmSetSel = 0xB1;
constexpr unsigned kWmCopy = 0x301;

// An edit box as handlers address it by its control name, of either kind
// (SingleLineEditBox, MultiLineEditBox). Positions and lengths count characters; a line
// end counts one. Raises KeyDown (virtual-key code, shift state) before the box itself
// handles the key.
class EditBox : public QWidget
{
    Q_OBJECT
public:
    // The Qt widget that shows and edits the text.
    QWidget *editWidget() const { return m_editWidget; }

    // The whole text, lines separated by "\n". Writing it replaces the text and
    // leaves the box not modified.
    virtual QString content() const = 0;
    virtual void setContent(const QString &text) = 0;

    virtual int selectionStart() const = 0;
    virtual void setSelectionStart(int start) = 0;            // collapses the selection there
    virtual int selectionLength() const = 0;
    virtual void setSelectionLength(int length) = 0;          // from the start; -1 = to the end
    virtual QString selectedText() const = 0;
    virtual void setSelectedText(const QString &text) = 0;    // replaces the selection or inserts at the caret

    virtual bool isModified() const = 0;
    virtual void setModified(bool modified) = 0;

    Colour textColour() const { return m_textColour; }
    void setTextColour(Colour colour);
    FontDescriptor fontDescriptor() const { return m_font; }
    // The font the text is shown in: the layout's until a Font is written.
    QFont shownFont() const { return m_editWidget->font(); }
    void setFontDescriptor(const FontDescriptor &font);

    // EM_GETMODIFY, EM_SETMODIFY, EM_SETSEL and WM_COPY with their Windows meanings.
    int sendMessage(unsigned message, long long wParam, long long lParam);

protected:
    // Takes the layout's font at once: the kind's widget, made next as a child of the
    // box, has it before its first text goes in.
    EditBox(const QString &name, const EditBoxSettings &settings, QWidget *parent);
    // Lays the kind's widget over the whole box with the layout's colours.
    void adopt(QWidget *edit, const EditBoxSettings &settings);

    // Selects from anchor to caret, both within the text.
    virtual void select(int anchor, int caret) = 0;
    // Where a selection of this length from start stops in a text ending at end.
    static int selectionStop(int start, int length, int end);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_editWidget = nullptr;
    Colour m_textColour = 0;
    FontDescriptor m_font;
};

// One line of text.
class SingleLineEditBox : public EditBox
{
    Q_OBJECT
public:
    SingleLineEditBox(const QString &name, const EditBoxSettings &settings, QWidget *parent);

    QLineEdit *lineEdit() const { return m_edit; }

    QString content() const override { return m_edit->text(); }
    void setContent(const QString &text) override;
    int selectionStart() const override;
    void setSelectionStart(int start) override;
    int selectionLength() const override { return m_edit->hasSelectedText() ? m_edit->selectionLength() : 0; }
    void setSelectionLength(int length) override;
    QString selectedText() const override { return m_edit->selectedText(); }
    void setSelectedText(const QString &text) override { m_edit->insert(text); }
    bool isModified() const override { return m_edit->isModified(); }
    void setModified(bool modified) override { m_edit->setModified(modified); }

protected:
    void select(int anchor, int caret) override { m_edit->setSelection(anchor, caret - anchor); }

private:
    int textEnd() const { return int(m_edit->text().size()); }

    QLineEdit *m_edit;
};

// Lines of text, never wrapped: a long line scrolls sideways.
class MultiLineEditBox : public EditBox
{
    Q_OBJECT
public:
    MultiLineEditBox(const QString &name, const EditBoxSettings &settings, QWidget *parent);

    QPlainTextEdit *plainTextEdit() const { return m_edit; }

    QString content() const override;
    void setContent(const QString &text) override;
    int selectionStart() const override { return m_edit->textCursor().selectionStart(); }
    void setSelectionStart(int start) override;
    int selectionLength() const override;
    void setSelectionLength(int length) override;
    QString selectedText() const override;
    void setSelectedText(const QString &text) override;
    bool isModified() const override { return m_edit->document()->isModified(); }
    void setModified(bool modified) override { m_edit->document()->setModified(modified); }

protected:
    void select(int anchor, int caret) override;

private:
    int textEnd() const;

    QPlainTextEdit *m_edit;
    mutable QString m_content; // the text as content() gave it last
    mutable bool m_contentCached = false;
};

// The Windows virtual-key code of a Qt key (Enter 13, letters their capitals, ...),
// 0 when it has none.
int VirtualKeyCode(int qtKey);
// Shift 1, Ctrl 2, Alt 4.
int ShiftState(Qt::KeyboardModifiers modifiers);

} // namespace platform
