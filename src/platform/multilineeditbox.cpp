#include "editbox.h"

namespace platform {

namespace {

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

MultiLineEditBox::MultiLineEditBox(const QString &name, const EditBoxSettings &settings, QWidget *parent)
    : EditBox(name, settings, parent)
    , m_edit(new QPlainTextEdit(this))
{
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_edit->setWordWrapMode(QTextOption::NoWrap);
    const auto policy = settings.scrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    m_edit->setVerticalScrollBarPolicy(policy);
    m_edit->setHorizontalScrollBarPolicy(policy);
    if (!settings.border)
        m_edit->setFrameShape(QFrame::NoFrame);
    m_edit->setPlainText(settings.initialText);
    m_edit->document()->setModified(false);
    connect(m_edit->document(), &QTextDocument::contentsChanged, this, [this] { m_contentCached = false; });
    adopt(m_edit, settings);
}

QString MultiLineEditBox::content() const
{
    // Every find reads the whole text: a large document is copied once per change, not
    // once per find.
    if (!m_contentCached) {
        m_content = withLineFeeds(m_edit->document()->toRawText());
        m_contentCached = true;
    }
    return m_content;
}

void MultiLineEditBox::setContent(const QString &text)
{
    m_edit->setPlainText(text);
    m_edit->document()->setModified(false);
}

int MultiLineEditBox::selectionLength() const
{
    const QTextCursor cursor = m_edit->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void MultiLineEditBox::setSelectionStart(int start)
{
    QTextCursor cursor = m_edit->textCursor();
    cursor.setPosition(qBound(0, start, textEnd()));
    m_edit->setTextCursor(cursor);
    m_edit->ensureCursorVisible();
}

void MultiLineEditBox::setSelectionLength(int length)
{
    const int start = selectionStart();
    QTextCursor cursor = m_edit->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(selectionStop(start, length, textEnd()), QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
    m_edit->ensureCursorVisible();
}

QString MultiLineEditBox::selectedText() const { return withLineFeeds(m_edit->textCursor().selectedText()); }

void MultiLineEditBox::setSelectedText(const QString &text)
{
    m_edit->textCursor().insertText(text);
    m_edit->ensureCursorVisible();
}

void MultiLineEditBox::select(int anchor, int caret)
{
    QTextCursor cursor = m_edit->textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(caret, QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
}

// The document always holds one character more than its text: the closing paragraph
// separator, where no cursor may go.
int MultiLineEditBox::textEnd() const { return m_edit->document()->characterCount() - 1; }

} // namespace platform
