#include "editbox.h"

#include "events.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace platform {

namespace {

void applyColours(QWidget *edit, Colour text, Colour background, bool selectionShownWithoutFocus)
{
    QPalette palette = edit->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, ToQColor(text));
        palette.setColor(group, QPalette::Base, ToQColor(background));
    }
    if (selectionShownWithoutFocus) {
        palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         palette.color(QPalette::Active, QPalette::HighlightedText));
    } else {
        palette.setColor(QPalette::Inactive, QPalette::Highlight, ToQColor(background));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText, ToQColor(text));
    }
    edit->setPalette(palette);
}

// The document's own text with its line separators as "\n". The plain-text forms of Qt
// would also turn no-break spaces into blanks, which would change a document on its
// next save and what a copy puts on the clipboard.
QString withLineFeeds(QString raw)
{
    for (QChar &c : raw) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return raw;
}

} // namespace

int VirtualKeyCode(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0x70 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab: return 0x09;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    default: return 0;
    }
}

int ShiftState(Qt::KeyboardModifiers modifiers)
{
    return ((modifiers & Qt::ShiftModifier) ? 1 : 0) | ((modifiers & Qt::ControlModifier) ? 2 : 0)
        | ((modifiers & Qt::AltModifier) ? 4 : 0);
}

EditBox::EditBox(const QString &name, const EditBoxSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_textColour(settings.textColour)
{
    setObjectName(name);
    const QFont font = ToQFont(settings.font);
    // Before the text goes in: laid out first in the desktop's default face, the text
    // would load that face and its fallbacks for nothing.
    setFont(font);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *edit = nullptr;
    if (settings.multiLine) {
        m_multi = new QPlainTextEdit(this);
        m_multi->setLineWrapMode(QPlainTextEdit::NoWrap);
        m_multi->setWordWrapMode(QTextOption::NoWrap);
        const auto policy = settings.scrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        m_multi->setVerticalScrollBarPolicy(policy);
        m_multi->setHorizontalScrollBarPolicy(policy);
        if (!settings.border)
            m_multi->setFrameShape(QFrame::NoFrame);
        m_multi->setPlainText(settings.initialText);
        m_multi->document()->setModified(false);
        connect(m_multi->document(), &QTextDocument::contentsChanged, this, [this] { m_contentCached = false; });
        edit = m_multi;
    } else {
        m_single = new QLineEdit(this);
        m_single->setFrame(settings.border);
        m_single->setText(settings.initialText);
        // setText leaves the caret at the end; a new box has it at the start, so that
        // selecting "from the selection start to the end" takes in the whole text.
        m_single->setCursorPosition(0);
        m_single->setModified(false);
        edit = m_single;
    }
    edit->setObjectName(name + QStringLiteral("/edit"));
    layout->addWidget(edit);
    setFocusProxy(edit);
    applyColours(edit, settings.textColour, settings.backgroundColour, settings.selectionShownWithoutFocus);
    edit->setFont(font);
    edit->installEventFilter(this);
}

QWidget *EditBox::editWidget() const
{
    return m_multi ? static_cast<QWidget *>(m_multi) : static_cast<QWidget *>(m_single);
}

QString EditBox::content() const
{
    if (!m_multi)
        return m_single->text();
    // Every find reads the whole text: a large document is copied once per change, not
    // once per find.
    if (!m_contentCached) {
        m_content = withLineFeeds(m_multi->document()->toRawText());
        m_contentCached = true;
    }
    return m_content;
}

void EditBox::setContent(const QString &text)
{
    if (m_multi) {
        m_multi->setPlainText(text);
        m_multi->document()->setModified(false);
    } else {
        m_single->setText(text);
        m_single->setModified(false);
    }
}

int EditBox::selectionStart() const
{
    if (m_multi)
        return m_multi->textCursor().selectionStart();
    return m_single->hasSelectedText() ? m_single->selectionStart() : m_single->cursorPosition();
}

int EditBox::selectionLength() const
{
    if (m_multi) {
        const QTextCursor cursor = m_multi->textCursor();
        return cursor.selectionEnd() - cursor.selectionStart();
    }
    return m_single->hasSelectedText() ? m_single->selectionLength() : 0;
}

void EditBox::setSelectionStart(int start)
{
    if (m_multi) {
        QTextCursor cursor = m_multi->textCursor();
        const int end = m_multi->document()->characterCount() - 1;
        cursor.setPosition(qBound(0, start, end));
        m_multi->setTextCursor(cursor);
        ensureSelectionVisible();
    } else {
        m_single->deselect();
        m_single->setCursorPosition(qBound(0, start, int(m_single->text().size())));
    }
}

void EditBox::setSelectionLength(int length)
{
    const int start = selectionStart();
    if (m_multi) {
        const int end = m_multi->document()->characterCount() - 1;
        const int stop = length < 0 ? end : qBound(start, start + length, end);
        QTextCursor cursor = m_multi->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(stop, QTextCursor::KeepAnchor);
        m_multi->setTextCursor(cursor);
        ensureSelectionVisible();
    } else {
        const int end = int(m_single->text().size());
        const int stop = length < 0 ? end : qBound(start, start + length, end);
        m_single->setSelection(start, stop - start);
    }
}

QString EditBox::selectedText() const
{
    if (m_multi)
        return withLineFeeds(m_multi->textCursor().selectedText());
    return m_single->selectedText();
}

void EditBox::setSelectedText(const QString &text)
{
    if (m_multi) {
        m_multi->textCursor().insertText(text);
        ensureSelectionVisible();
    } else {
        m_single->insert(text);
    }
}

Colour EditBox::textColour() const { return m_textColour; }

void EditBox::setTextColour(Colour colour)
{
    m_textColour = colour;
    QWidget *edit = editWidget();
    QPalette palette = edit->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Text, ToQColor(colour));
    edit->setPalette(palette);
}

FontDescriptor EditBox::fontDescriptor() const { return m_font; }

void EditBox::setFontDescriptor(const FontDescriptor &descriptor)
{
    m_font = descriptor;
    editWidget()->setFont(ToQFont(descriptor));
}

bool EditBox::isModified() const
{
    return m_multi ? m_multi->document()->isModified() : m_single->isModified();
}

void EditBox::setModified(bool modified)
{
    if (m_multi)
        m_multi->document()->setModified(modified);
    else
        m_single->setModified(modified);
}

int EditBox::sendMessage(unsigned message, long long wParam, long long lParam)
{
    switch (message) {
    case kEmGetModify:
        return isModified() ? 1 : 0;
    case kEmSetModify:
        setModified(wParam != 0);
        return 0;
    case kEmSetSel: {
        if (wParam == -1) { // -1 as the start removes the selection and keeps the caret
            setSelectionStart(selectionStart() + selectionLength());
            return 0;
        }
        const long long length = content().size();
        const int anchor = int(qBound(0LL, wParam, length));
        const int caret = int(lParam < 0 ? length : qBound(0LL, lParam, length));
        if (m_multi) {
            QTextCursor cursor = m_multi->textCursor();
            cursor.setPosition(anchor);
            cursor.setPosition(caret, QTextCursor::KeepAnchor);
            m_multi->setTextCursor(cursor);
        } else {
            m_single->setSelection(anchor, caret - anchor);
        }
        return 0;
    }
    case kWmCopy: {
        // Lines end in "\n", as the clipboard of X11 programs expects.
        const QString text = selectedText();
        if (!text.isEmpty())
            QGuiApplication::clipboard()->setText(text);
        return 0;
    }
    default:
        return 0;
    }
}

bool EditBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editWidget() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        RaiseEvent(objectName(), Event::KeyDown, VirtualKeyCode(key->key()), ShiftState(key->modifiers()));
    }
    return QWidget::eventFilter(watched, event);
}

void EditBox::ensureSelectionVisible()
{
    if (m_multi)
        m_multi->ensureCursorVisible();
}

} // namespace platform
