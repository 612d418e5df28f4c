/*
 * Implements the parts shared by both edit box kinds: the colours and font of the wrapped Qt
 * widget, the Windows edit messages mapped onto the selection and modification methods each kind
 * supplies, and key presses reported as KeyDown events. A kind first runs the base constructor,
 * then makes its widget as a child of the box and passes it to adopt. adopt stores the widget and
 * installs the key filter, so setTextColour and setFontDescriptor work only after it has run.
 */
#include "editbox.h"

#include "events.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace platform {

namespace {

// Text and Base are set in all three groups so the colours stay the same with or without focus.
// When the selection is not to show without focus, the inactive highlight takes the plain colours,
// so an unfocused selection looks like ordinary text.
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

} // namespace

int VirtualKeyCode(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    // F-keys map onto one run of codes: F1 gives 0x70, F12 gives 0x7B and F24 gives 0x87.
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
    // Each modifier adds its own bit, so Ctrl+Shift gives 1 | 2 = 3.
    return ((modifiers & Qt::ShiftModifier) ? 1 : 0) | ((modifiers & Qt::ControlModifier) ? 2 : 0)
        | ((modifiers & Qt::AltModifier) ? 4 : 0);
}

EditBox::EditBox(const QString &name, const EditBoxSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_textColour(settings.textColour)
{
    setObjectName(name);
    // Before the text goes in: laid out first in the desktop's default face, the text
    // would load that face and its fallbacks for nothing.
    setFont(ToQFont(settings.font));
}

void EditBox::adopt(QWidget *edit, const EditBoxSettings &settings)
{
    m_editWidget = edit;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    edit->setObjectName(objectName() + QStringLiteral("/edit"));
    layout->addWidget(edit);
    setFocusProxy(edit);
    applyColours(edit, settings.textColour, settings.backgroundColour, settings.selectionShownWithoutFocus);
    // The widget takes the font the constructor gave the box.
    edit->setFont(font());
    // The filter lets eventFilter see each key press before the widget handles it.
    edit->installEventFilter(this);
}

int EditBox::selectionStop(int start, int length, int end)
{
    // Any negative length runs to the end; otherwise the stop is clamped between start and end.
    // For example, start 3, length 10, end 8 gives 8. This needs start <= end.
    return length < 0 ? end : qBound(start, start + length, end);
}

void EditBox::setTextColour(Colour colour)
{
    m_textColour = colour;
    QPalette palette = m_editWidget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Text, ToQColor(colour));
    m_editWidget->setPalette(palette);
}

void EditBox::setFontDescriptor(const FontDescriptor &descriptor)
{
    m_font = descriptor;
    m_editWidget->setFont(ToQFont(descriptor));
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
            // The caret lands where the selection ended. For example, start 2 with length 3 leaves
            // the caret at 5.
            setSelectionStart(selectionStart() + selectionLength());
            return 0;
        }
        const long long length = content().size();
        // wParam is the anchor and lParam the caret, each clamped into the text. Any other
        // negative wParam becomes 0. With a text of 5 characters, (2, -1) selects 2 to 5 and (9,
        // 1) selects 5 back to 1.
        const int anchor = int(qBound(0LL, wParam, length));
        const int caret = int(lParam < 0 ? length : qBound(0LL, lParam, length));
        select(anchor, caret);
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
        // Other messages are ignored and answer 0.
        return 0;
    }
}

bool EditBox::eventFilter(QObject *watched, QEvent *event)
{
    // KeyDown is raised for key presses in the wrapped widget only, with code 0 for keys outside
    // the table. The event is then passed on rather than consumed, so the widget still handles the
    // key after the handler runs.
    if (watched == m_editWidget && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        RaiseEvent(objectName(), Event::KeyDown, VirtualKeyCode(key->key()), ShiftState(key->modifiers()));
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
