#include "editbox.h"

namespace platform {

SingleLineEditBox::SingleLineEditBox(const QString &name, const EditBoxSettings &settings, QWidget *parent)
    : EditBox(name, settings, parent)
    , m_edit(new QLineEdit(this))
{
    m_edit->setFrame(settings.border);
    m_edit->setText(settings.initialText);
    // setText leaves the caret at the end; a new box has it at the start, so that
    // selecting "from the selection start to the end" takes in the whole text.
    m_edit->setCursorPosition(0);
    m_edit->setModified(false);
    adopt(m_edit, settings);
}

void SingleLineEditBox::setContent(const QString &text)
{
    m_edit->setText(text);
    m_edit->setModified(false);
}

int SingleLineEditBox::selectionStart() const
{
    return m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
}

void SingleLineEditBox::setSelectionStart(int start)
{
    m_edit->deselect();
    m_edit->setCursorPosition(qBound(0, start, textEnd()));
}

void SingleLineEditBox::setSelectionLength(int length)
{
    const int start = selectionStart();
    m_edit->setSelection(start, selectionStop(start, length, textEnd()) - start);
}

} // namespace platform
