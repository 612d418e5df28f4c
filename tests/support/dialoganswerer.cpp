/*
 * Answers modal widgets from a timer that re-arms itself. poll looks at the active popup first,
 * then the active modal widget, and records what it shows. It hands the widget to the first queued
 * Answer whose class it inherits; if none matches, it cancels the widget and counts it as
 * unexpected. The answer methods only queue Answers in m_answers, and these run later inside
 * whatever loop the shown widget starts. m_answering holds the widgets whose answers are still
 * running, so a dialog opened from inside an answer is handled by a nested poll and not by the one
 * underneath.
 */
#include "dialoganswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

// The interval between looks, so a shown widget waits about this long before it is answered.
constexpr int kPollMilliseconds = 10;

} // namespace

// The first look runs only once an event loop turns, so answers queued right after construction
// are already in place for it.
DialogAnswerer::DialogAnswerer() { QTimer::singleShot(kPollMilliseconds, this, &DialogAnswerer::poll); }

void DialogAnswerer::answerMessageBoxes(std::initializer_list<QMessageBox::StandardButton> answers)
{
    // Each button becomes its own queued Answer, so {Yes, No} answers two message boxes in turn,
    // not one box.
    for (const QMessageBox::StandardButton button : answers) {
        answer<QMessageBox>([button](QMessageBox *box) {
            // If the box does not offer the button, nothing is clicked and the box is rejected
            // instead.
            if (QAbstractButton *choice = box->button(button))
                choice->click();
            else
                box->reject();
        });
    }
}

void DialogAnswerer::answerInputBox(const QString &text)
{
    answer<QInputDialog>([text](QInputDialog *input) {
        // A null QString, as from QString(), cancels the box; an empty but non-null text is set
        // and accepted.
        if (text.isNull()) {
            input->reject();
        } else {
            input->setTextValue(text);
            input->accept();
        }
    });
}

void DialogAnswerer::choosePopupItem(const QString &text)
{
    // The bool from ChoosePopupItem is dropped; whether an item was picked shows afterwards in
    // popups().back().chosen.
    answer<QMenu>([text](QMenu *popup) { ChoosePopupItem(popup, text); });
}

void DialogAnswerer::poll()
{
    // The next look is due even while this one answers: an answer may open a dialog that
    // runs a loop of its own and waits there for an answer too. A repeating timer would
    // not fire inside its own handler.
    QTimer::singleShot(kPollMilliseconds, this, &DialogAnswerer::poll);
    QWidget *shown = nextToAnswer();
    if (!shown)
        return;
    // Recorded before the answer runs, so the entry holds what the widget showed at first, such as
    // an input box's initial text before setTextValue changes it.
    const QMetaObject::Connection chosen = record(shown);
    // Marked as being answered, so a poll that fires inside this answer's nested loop skips it and
    // looks for a newer widget.
    m_answering.push_back(shown);
    // inherits follows base classes, so a queued QDialog answer at the front also matches a
    // QMessageBox.
    const auto match = std::find_if(m_answers.begin(), m_answers.end(), [shown](const Answer &a) {
        return shown->metaObject()->inherits(a.kind);
    });
    if (match == m_answers.end()) {
        ++m_unexpected;
        cancel(shown);
    } else {
        // Copied and erased before act runs, because act may re-enter poll, which changes
        // m_answers and would invalidate match.
        const Answer taken = *match;
        m_answers.erase(match);
        taken.act(shown);
    }
    // Popped last in, first out: a nested answer finishes before the one that opened it.
    m_answering.pop_back();
    // For anything but a popup, record returned a default Connection, and disconnecting it does
    // nothing.
    disconnect(chosen);
}

QWidget *DialogAnswerer::nextToAnswer() const
{
    // A popup lies over any dialog; one whose answer is still running is left to it.
    for (QWidget *candidate : {QApplication::activePopupWidget(), QApplication::activeModalWidget()}) {
        // Only a visible candidate that is not already being answered is taken; otherwise the
        // modal widget is tried next.
        if (candidate && candidate->isVisible()
            && std::find(m_answering.begin(), m_answering.end(), candidate) == m_answering.end())
            return candidate;
    }
    return nullptr;
}

QMetaObject::Connection DialogAnswerer::record(QWidget *shown)
{
    if (auto *box = qobject_cast<QMessageBox *>(shown)) {
        SeenMessageBox seen;
        seen.text = box->text();
        seen.caption = box->windowTitle();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        // defaultButton stays NoButton when the box has none set.
        if (auto *def = box->defaultButton())
            seen.defaultButton = box->standardButton(def);
        m_seenBoxes.push_back(seen);
    } else if (auto *input = qobject_cast<QInputDialog *>(shown)) {
        m_seenInputs.push_back({input->labelText(), input->windowTitle(), input->textValue()});
    } else if (auto *popup = qobject_cast<QMenu *>(shown)) {
        SeenPopup seen;
        for (const QAction *action : popup->actions())
            seen.items << action->text();
        m_seenPopups.push_back(seen);
        // The lambda captures the index and not a reference to the element, because later
        // push_backs may move the vector's elements.
        const size_t index = m_seenPopups.size() - 1;
        // An item is triggered while the answer runs.
        return connect(popup, &QMenu::triggered, this,
                       [this, index](QAction *action) { m_seenPopups[index].chosen = action->text(); });
    }
    return {};
}

void DialogAnswerer::cancel(QWidget *shown)
{
    // Cancel is clicked if the box has that button, else the box is rejected, so a box without
    // Cancel still closes.
    if (auto *box = qobject_cast<QMessageBox *>(shown)) {
        if (QAbstractButton *cancelButton = box->button(QMessageBox::Cancel))
            cancelButton->click();
        else
            box->reject();
    } else if (auto *dialog = qobject_cast<QDialog *>(shown)) {
        dialog->reject();
    } else {
        // Neither a message box nor a QDialog, such as a QMenu popup, so it is closed.
        shown->close();
    }
}

bool ChoosePopupItem(QMenu *popup, const QString &text)
{
    bool chosen = false;
    // Every action with matching text is triggered, not just the first; chosen is true if any
    // action matched.
    for (QAction *action : popup->actions()) {
        if (action->text() == text) {
            chosen = true;
            action->trigger();
        }
    }
    // Closed even when nothing matched, so the popup's own loop always returns.
    popup->close();
    return chosen;
}
