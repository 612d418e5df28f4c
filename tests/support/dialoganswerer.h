#pragma once
// Answers what the code under test shows modally, from a timer, as a user would: message
// boxes, input boxes, any other dialog, and popup menus. Each one that shows is recorded
// and takes the first answer queued for its kind; one that finds no answer waiting is
// counted as unexpected and cancelled. A dialog that opens while another is being
// answered (the colour dialog that a font dialog's button opens, the input box that a
// menu item asks with) is answered in turn.
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <initializer_list>
#include <vector>

class QMenu;

struct SeenMessageBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

struct SeenInputBox {
    QString label;
    QString title;
    QString initialText;
};

struct SeenPopup {
    QStringList items;  // the texts of its actions, in order
    QString chosen;     // the text of the action triggered in it; empty when none was
};

class DialogAnswerer : public QObject
{
    Q_OBJECT
public:
    DialogAnswerer();

    // The buttons that the message boxes to come are answered with, in order.
    void answerMessageBoxes(std::initializer_list<QMessageBox::StandardButton> answers);
    // The next input box gets this text and OK; a null text cancels it.
    void answerInputBox(const QString &text);
    // In the next popup menu the item with this text is chosen; the menu closes either way.
    void choosePopupItem(const QString &text);
    // The next widget of class W that shows modally or as a popup is handed to act, which
    // answers it as the test needs: keys, clicks, typing.
    template <class W> void answer(std::function<void(W *)> act)
    {
        m_answers.push_back({&W::staticMetaObject, [act](QWidget *shown) { act(static_cast<W *>(shown)); }});
    }

    const std::vector<SeenMessageBox> &messageBoxes() const { return m_seenBoxes; }
    const std::vector<SeenInputBox> &inputBoxes() const { return m_seenInputs; }
    const std::vector<SeenPopup> &popups() const { return m_seenPopups; }
    // What showed with no answer waiting (it was cancelled).
    int unexpected() const { return m_unexpected; }

private:
    struct Answer {
        const QMetaObject *kind;
        std::function<void(QWidget *)> act;
    };

    void poll();
    QWidget *nextToAnswer() const;
    // Also notes the item chosen in a popup while the returned connection lasts.
    QMetaObject::Connection record(QWidget *shown);
    void cancel(QWidget *shown);

    std::deque<Answer> m_answers;
    std::vector<QPointer<QWidget>> m_answering; // an answer to each is still running
    std::vector<SeenMessageBox> m_seenBoxes;
    std::vector<SeenInputBox> m_seenInputs;
    std::vector<SeenPopup> m_seenPopups;
    int m_unexpected = 0;
};

// Triggers the item of the popup with this text, then closes the popup; false when it
// has no such item.
bool ChoosePopupItem(QMenu *popup, const QString &text);
