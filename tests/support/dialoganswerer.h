#pragma once
// Answers the modal dialogs that the program shows, from a timer, as a user would:
// each message box or input box that appears is recorded and answered in turn.
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <vector>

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

class DialogAnswerer : public QObject
{
    Q_OBJECT
public:
    DialogAnswerer();

    // The answers for the message boxes to come, in order.
    void answerMessageBoxes(std::initializer_list<QMessageBox::StandardButton> answers);
    // The next input box gets this text and OK; a null text cancels it.
    void answerInputBox(const QString &text);

    const std::vector<SeenMessageBox> &messageBoxes() const { return m_seenBoxes; }
    const std::vector<SeenInputBox> &inputBoxes() const { return m_seenInputs; }
    // Dialogs that appeared with no answer waiting (they were cancelled).
    int unexpected() const { return m_unexpected; }

private:
    void poll();

    QTimer m_timer;
    std::deque<QMessageBox::StandardButton> m_boxAnswers;
    std::deque<QString> m_inputAnswers;
    std::vector<SeenMessageBox> m_seenBoxes;
    std::vector<SeenInputBox> m_seenInputs;
    int m_unexpected = 0;
};
