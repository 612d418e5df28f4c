#include "userinput.h"

#include "support/dialoganswerer.h"

#include "names/controlnames.h"
#include "platform/program.h"
#include "platform/rollupmenu.h"

#include <QContextMenuEvent>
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

namespace {

// The centre of the entry in the catalogue menu, its group opened and the entry
// scrolled into sight; a null point when the entry cannot be shown.
QPoint shownEntryCentre(platform::RollUpMenu *menu, int groupIndex, int entryIndex)
{
    menu->setGroupExpanded(groupIndex, true);
    QRect rect = menu->entryRect(groupIndex, entryIndex);
    if (rect.isEmpty() || !menu->rect().contains(rect.center())) {
        // Scrolled out of sight: making it current brings it into view.
        menu->setCurrentEntry(groupIndex, entryIndex);
        rect = menu->entryRect(groupIndex, entryIndex);
    }
    if (rect.isEmpty() || !menu->rect().contains(rect.center()))
        return {};
    return rect.center();
}

platform::RollUpMenu *catalogueMenu() { return platform::Control<platform::RollUpMenu>(names::kCatalogueMenu); }

} // namespace

bool ClickCatalogueEntry(int groupIndex, int entryIndex)
{
    auto *menu = catalogueMenu();
    const QPoint centre = menu ? shownEntryCentre(menu, groupIndex, entryIndex) : QPoint();
    if (centre.isNull())
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, centre);
    return true;
}

bool ChooseFromEntryMenu(DialogAnswerer &answerer, int groupIndex, int entryIndex, const QString &item)
{
    auto *menu = catalogueMenu();
    const QPoint centre = menu ? shownEntryCentre(menu, groupIndex, entryIndex) : QPoint();
    if (centre.isNull())
        return false;
    // The popup runs a loop of its own; the answerer picks the item from inside it.
    const size_t popupsBefore = answerer.popups().size();
    answerer.choosePopupItem(item);
    QContextMenuEvent request(QContextMenuEvent::Mouse, centre, menu->mapToGlobal(centre));
    QCoreApplication::sendEvent(menu, &request);
    return answerer.popups().size() == popupsBefore + 1 && answerer.popups().back().chosen == item;
}

QPair<int, int> MarkedCatalogueEntry()
{
    auto *menu = catalogueMenu();
    return menu ? qMakePair(menu->currentGroupIndex(), menu->currentEntryIndex()) : qMakePair(-1, -1);
}
