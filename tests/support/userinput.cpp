#include "userinput.h"

#include "names/controlnames.h"
#include "platform/program.h"
#include "platform/rollupmenu.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTest>

void TypeText(QWidget *edit, const QString &text)
{
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(edit, Qt::Key_Return);
        if (lines[i].isEmpty())
            continue;
        QInputMethodEvent commit;
        commit.setCommitString(lines[i]);
        QCoreApplication::sendEvent(edit, &commit);
    }
}

bool ClickCatalogueEntry(int groupIndex, int entryIndex)
{
    auto *menu = platform::Control<platform::RollUpMenu>(names::kCatalogueMenu);
    if (!menu)
        return false;
    menu->setGroupExpanded(groupIndex, true);
    QRect rect = menu->entryRect(groupIndex, entryIndex);
    if (rect.isEmpty() || !menu->rect().contains(rect.center())) {
        // Scrolled out of sight: making it current brings it into view.
        menu->setCurrentEntry(groupIndex, entryIndex);
        rect = menu->entryRect(groupIndex, entryIndex);
    }
    if (rect.isEmpty() || !menu->rect().contains(rect.center()))
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, rect.center());
    return true;
}
