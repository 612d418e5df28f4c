#include "dialoganswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QPushButton>

DialogAnswerer::DialogAnswerer()
{
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &DialogAnswerer::poll);
    m_timer.start();
}

void DialogAnswerer::answerMessageBoxes(std::initializer_list<QMessageBox::StandardButton> answers)
{
    m_boxAnswers.insert(m_boxAnswers.end(), answers);
}

void DialogAnswerer::answerInputBox(const QString &text) { m_inputAnswers.push_back(text); }

void DialogAnswerer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        SeenMessageBox seen;
        seen.text = box->text();
        seen.caption = box->windowTitle();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        if (auto *def = box->defaultButton())
            seen.defaultButton = box->standardButton(def);
        m_seenBoxes.push_back(seen);
        QMessageBox::StandardButton answer = QMessageBox::Cancel;
        if (!m_boxAnswers.empty()) {
            answer = m_boxAnswers.front();
            m_boxAnswers.pop_front();
        } else {
            ++m_unexpected;
        }
        if (QAbstractButton *button = box->button(answer))
            button->click();
        else
            box->reject();
        return;
    }
    if (auto *input = qobject_cast<QInputDialog *>(modal)) {
        m_seenInputs.push_back({input->labelText(), input->windowTitle(), input->textValue()});
        QString answer;
        if (!m_inputAnswers.empty()) {
            answer = m_inputAnswers.front();
            m_inputAnswers.pop_front();
        } else {
            ++m_unexpected;
        }
        if (answer.isNull()) {
            input->reject();
        } else {
            input->setTextValue(answer);
            input->accept();
        }
        return;
    }
}
