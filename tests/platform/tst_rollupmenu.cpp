// The roll-up menu placed on a real main window: its events reach the bound handlers
// through the event table, so the tests see what the catalogue's handlers will see.
#include "support/dialoganswerer.h"

#include "platform/program.h"
#include "platform/rollupmenu.h"
#include "platform/window.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QScrollBar>
#include <QToolTip>
#include <QtTest>

using platform::Event;
using platform::RollUpMenu;

namespace {

// The menu is laid out under this name, and both the handlers and init look it up by the same
// string, so all three must agree.
const QString kMenuName = QStringLiteral("卷帘式菜单");

// A catalogue of a few groups whose definition block is "CAT:" then
// "caption=entry,entry;caption=..."; any other block is malformed. Pictures: index 0 is
// red, 1 green, anything else none.
class FakeStore : public platform::RollUpMenuStore
{
public:
    // An icon is an index into the picture list: 0 gives red, 1 gives green, and -1 or any other
    // value gives no picture. An empty tip means none.
    struct Entry {
        QString text;
        int icon = -1;
        QString tip;
    };
    struct Group {
        QString caption;
        int icon = -1;
        QString tip;
        std::vector<Entry> entries;
    };

    // Three groups, only the first expanded at the start. The tests lean on these indices. Entry
    // (0,2) "⒊Gamma" has icon 9, past the picture list. Entry (0,1) and group 0 carry the only
    // tips. Group 2 gives (entry 2, group 0) and (entry 0, group 2) distinct texts. Group 1 entry
    // 1 "⒉Epsilon" is the current entry that definitionData replaces.
    FakeStore()
    {
        m_groups = {
            {QStringLiteral("一、工具"), 0, QStringLiteral("常用的工具"),
             {{QStringLiteral("⒈Alpha"), 0, {}}, {QStringLiteral("⒉Beta"), 1, QStringLiteral("Beta 的说明")},
              {QStringLiteral("⒊Gamma"), 9, {}}}},
            {QStringLiteral("二、游戏"), 1, {}, {{QStringLiteral("⒈Delta"), 0, {}}, {QStringLiteral("⒉Epsilon"), 1, {}}}},
            {QStringLiteral("新类型"), -1, {}, {{QStringLiteral("⒈Zeta"), 1, {}}, {QStringLiteral("⒉Eta"), -1, {}}}},
        };
    }

    // Parses "CAT:A=a;B=b,c" into group A with entry a and group B with entries b and c. Each
    // parsed entry gets icon 0 and no tip, and each group gets icon -1. Empty pieces are skipped,
    // and a group without '=' gets no entries. A rejected block returns before touching m_groups,
    // so the old catalogue stays.
    bool readDefinition(const QByteArray &block) override
    {
        if (!block.startsWith("CAT:"))
            return false;
        std::vector<Group> groups;
        for (const QString &group : QString::fromUtf8(block.mid(4)).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList parts = group.split(QLatin1Char('='));
            Group g{parts.value(0), -1, {}, {}};
            for (const QString &text : parts.value(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
                g.entries.push_back({text, 0, {}});
            groups.push_back(g);
        }
        m_groups = groups;
        return true;
    }
    // Writes the same format back without icons or tips, so a block read in returns byte for byte,
    // e.g. "CAT:A=a;B=b,c". The definitionData test compares blocks on that basis.
    QByteArray writeDefinition() const override
    {
        QStringList groups;
        for (const Group &g : m_groups) {
            QStringList texts;
            for (const Entry &e : g.entries)
                texts << e.text;
            groups << g.caption + QLatin1Char('=') + texts.join(QLatin1Char(','));
        }
        return "CAT:" + groups.join(QLatin1Char(';')).toUtf8();
    }

    // These accessors index without range checks. Every index that reaches them must already lie
    // within groupCount and entryCount.
    int groupCount() const override { return int(m_groups.size()); }
    QString groupCaption(int g) const override { return m_groups[size_t(g)].caption; }
    int groupIcon(int g) const override { return m_groups[size_t(g)].icon; }
    QString groupTip(int g) const override { return m_groups[size_t(g)].tip; }
    int entryCount(int g) const override { return int(m_groups[size_t(g)].entries.size()); }
    QString entryText(int g, int e) const override { return m_groups[size_t(g)].entries[size_t(e)].text; }
    int entryIcon(int g, int e) const override { return m_groups[size_t(g)].entries[size_t(e)].icon; }
    QString entryTip(int g, int e) const override { return m_groups[size_t(g)].entries[size_t(e)].tip; }
    void setEntryText(int g, int e, const QString &text) override { m_groups[size_t(g)].entries[size_t(e)].text = text; }

    // Groups and entries draw on one picture list.
    QPixmap groupPicture(int index) const override { return picture(index); }
    QPixmap entryPicture(int index) const override { return picture(index); }

    // Any block starting with "IMG" is kept verbatim. An empty block or any other block is
    // refused, and the list held before stays.
    bool readImageList(const QByteArray &block) override
    {
        if (!block.startsWith("IMG"))
            return false;
        m_imageList = block;
        return true;
    }
    QByteArray writeImageList() const override { return m_imageList; }

    // Only the two font heights are set; every other part of the look keeps RollUpMenuLook's
    // defaults.
    platform::RollUpMenuLook look() const override
    {
        platform::RollUpMenuLook look;
        look.groupFont.height = -12;
        look.entryFont.height = -12;
        return look;
    }

private:
    // Returns a solid 16×15 fill, so a grabbed row holds exactly red or green wherever a picture
    // was drawn. Other indices give a null pixmap, which draws nothing.
    static QPixmap picture(int index)
    {
        if (index != 0 && index != 1)
            return QPixmap();
        QPixmap pixmap(16, 15);
        pixmap.fill(index == 0 ? Qt::red : Qt::green);
        return pixmap;
    }

    std::vector<Group> m_groups;
    QByteArray m_imageList = "IMG-initial";
};

// One record per handler call, pushed by the lambda bound in init.
struct Raised {
    Event event;
    int group;
    int entry;
    int currentGroupThen; // what the menu called current while the handler ran
    int currentEntryThen;
};

// Formats each record as "event(group,entry)", joined by spaces. With nothing raised it gives an
// empty string, so a failed comparison prints what was raised instead of a bare count.
QString raisedText(const std::vector<Raised> &raised)
{
    QStringList parts;
    for (const Raised &r : raised)
        parts << QStringLiteral("%1(%2,%3)").arg(int(r.event)).arg(r.group).arg(r.entry);
    return parts.join(QLatin1Char(' '));
}

// Scans every pixel for an exact match. This only suits solid fills such as FakeStore's pictures.
bool containsColour(const QImage &image, QColor colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

} // namespace

class TestRollUpMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clickPicksEntry_data();
    void clickPicksEntry();
    void contextMenuActions_data();
    void contextMenuActions();
    void contextMenuOffHeader();
    void entryTextTakesEntryFirst();
    void entryTextOutOfRange_data();
    void entryTextOutOfRange();
    void definitionData_data();
    void definitionData();
    void imageListData();
    void collapseAndExpand();
    void overflowScrollsCurrentIntoView();
    void tips_data();
    void tips();
    void pictures_data();
    void pictures();

private:
    // Points into the window that init loads and cleanup deletes. The window owns the menu, so the
    // pointer is valid only between the two.
    RollUpMenu *m_menu = nullptr;
    std::vector<Raised> m_raised;
};

// Every test gets a fresh window, menu and store, so expanded groups, the current entry and raised
// records never carry over. The menu is 150×482 at (7, 52) inside a 300×560 window.
void TestRollUpMenu::init()
{
    m_raised.clear();
    platform::WindowLayout layout;
    layout.caption = QStringLiteral("menu");
    layout.width = 300;
    layout.height = 560;
    platform::ControlLayout menu;
    menu.name = kMenuName;
    menu.kind = platform::ControlKind::RollUpMenu;
    menu.left = 7;
    menu.top = 52;
    menu.width = 150;
    menu.height = 482;
    // The factory gives each load its own FakeStore, so a catalogue replaced by one test is back
    // to the three groups in the next.
    menu.menuStore = [] { return std::make_unique<FakeStore>(); };
    layout.controls.push_back(menu);

    std::vector<platform::EventBinding> bindings;
    // Each of the three events is bound to a lambda that records the event, its indices and the
    // menu's current indices at that moment. The menu is found through Control by name, so the
    // record also shows the lookup reaching the menu while the handler runs.
    for (Event event : {Event::EntryClicked, Event::EntryRenameRequest, Event::EntryLaunchRequest}) {
        bindings.push_back({kMenuName, event, std::function<void(int, int)>([this, event](int group, int entry) {
                                auto *menu = platform::Control<RollUpMenu>(kMenuName);
                                m_raised.push_back({event, group, entry, menu->currentGroupIndex(),
                                                    menu->currentEntryIndex()});
                            })});
    }
    platform::SkinnedWindow *window = platform::LoadMainWindow(layout, bindings);
    // Clicks and the focus checks need the window active first.
    QVERIFY(QTest::qWaitForWindowActive(window));
    m_menu = platform::Control<RollUpMenu>(kMenuName);
    QVERIFY(m_menu);
}

void TestRollUpMenu::cleanup()
{
    // Deleting the main window destroys the menu with it, so m_menu is cleared as well.
    delete platform::MainWindow();
    m_menu = nullptr;
}

// Group 2 starts collapsed, so its row needs the expand. (0,2) has icon 9 and draws no picture,
// which must not keep it from being clicked.
void TestRollUpMenu::clickPicksEntry_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("entry");
    QTest::newRow("first entry") << 0 << 0;
    QTest::newRow("entry of an opened group") << 2 << 1;
    QTest::newRow("entry without a picture") << 0 << 2;
}

void TestRollUpMenu::clickPicksEntry()
{
    QFETCH(int, group);
    QFETCH(int, entry);
    // Entries of a collapsed group have an empty rect, so the group is expanded before the rect is
    // taken.
    m_menu->setGroupExpanded(group, true);
    const QRect rect = m_menu->entryRect(group, entry);
    QVERIFY(!rect.isEmpty());
    QCOMPARE(m_menu->currentEntryIndex(), -1);
    QCOMPARE(m_menu->currentGroupIndex(), -1);
    QWidget *focusBefore = QApplication::focusWidget();

    QTest::mouseClick(m_menu, Qt::LeftButton, {}, rect.center());
    // A click picks an entry without taking focus: the focus widget is the same one as before.
    QVERIFY(!m_menu->hasFocus());
    QCOMPARE(QApplication::focusWidget(), focusBefore);

    QCOMPARE(m_raised.size(), size_t(1));
    const Raised &r = m_raised.front();
    QCOMPARE(r.event, Event::EntryClicked);
    QCOMPARE(r.group, group);
    QCOMPARE(r.entry, entry);
    // The current entry is set before the handler runs, so the handler already sees the clicked
    // entry as current.
    QCOMPARE(r.currentGroupThen, group);
    QCOMPARE(r.currentEntryThen, entry);
    QCOMPARE(m_menu->currentGroupIndex(), group);
    QCOMPARE(m_menu->currentEntryIndex(), entry);
}

void TestRollUpMenu::contextMenuActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("event");
    QTest::newRow("rename") << QStringLiteral("重命名") << int(Event::EntryRenameRequest);
    QTest::newRow("launch") << QStringLiteral("启动程序") << int(Event::EntryLaunchRequest);
}

void TestRollUpMenu::contextMenuActions()
{
    QFETCH(QString, action);
    QFETCH(int, event);
    // Group 2 is expanded so that (2,1) has a rect. The current entry is set to (0,0) so that a
    // move to (2,1) shows.
    m_menu->setGroupExpanded(2, true);
    m_menu->setCurrentEntry(0, 0);
    const QPoint at = m_menu->entryRect(2, 1).center();

    int currentEntryWhileOpen = -1;
    DialogAnswerer answerer;
    // Runs while the popup's own loop is open. It notes the current entry, then picks the item
    // with the given text.
    answerer.answer<QMenu>([&](QMenu *popup) {
        currentEntryWhileOpen = m_menu->currentEntryIndex();
        ChoosePopupItem(popup, action);
    });
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, m_menu->mapToGlobal(at));
    QApplication::sendEvent(m_menu, &request);

    // Exactly one popup showed, offering both actions in this order.
    QCOMPARE(int(answerer.popups().size()), 1);
    QCOMPARE(answerer.popups().front().items, QStringList({QStringLiteral("重命名"), QStringLiteral("启动程序")}));
    QCOMPARE(answerer.popups().front().chosen, action);
    // While the popup is open, the entry under the pointer (group 2, entry 1) is already current.
    QCOMPARE(currentEntryWhileOpen, 1);
    QCOMPARE(m_raised.size(), size_t(1));
    const Raised &r = m_raised.front();
    QCOMPARE(int(r.event), event);
    QCOMPARE(r.group, 2);
    QCOMPARE(r.entry, 1);
    QCOMPARE(r.currentGroupThen, 2);
    QCOMPARE(r.currentEntryThen, 1);
}

void TestRollUpMenu::contextMenuOffHeader()
{
    // A header is no entry: it offers nothing, and a dismissed popup raises nothing. A
    // popup runs a loop of its own, so one that showed has been answered by the time the
    // request returns.
    DialogAnswerer answerer;
    // Group 1's header is collapsed but still has a rect, so the request lands on it.
    const QPoint header = m_menu->groupHeaderRect(1).center();
    QContextMenuEvent onHeader(QContextMenuEvent::Mouse, header, m_menu->mapToGlobal(header));
    QApplication::sendEvent(m_menu, &onHeader);
    QCOMPARE(int(answerer.popups().size()), 0);

    // Dismissed, the popup leaves the current entry as it was before, none included.
    const QPoint entry = m_menu->entryRect(0, 1).center();
    // Starts once with no current entry and once with (2,0). Each time the popup is closed without
    // a choice.
    for (const QPair<int, int> &current : {qMakePair(-1, -1), qMakePair(2, 0)}) {
        if (current.first < 0)
            m_menu->clearCurrentEntry();
        else
            m_menu->setCurrentEntry(current.first, current.second);
        int currentWhileOpen = -1;
        answerer.answer<QMenu>([&](QMenu *popup) {
            currentWhileOpen = m_menu->currentEntryIndex();
            popup->close();
        });
        QContextMenuEvent dismissed(QContextMenuEvent::Mouse, entry, m_menu->mapToGlobal(entry));
        QApplication::sendEvent(m_menu, &dismissed);
        QCOMPARE(answerer.popups().back().chosen, QString());
        // While the popup is open, entry 1 of group 0 is current, whichever entry was current
        // before.
        QCOMPARE(currentWhileOpen, 1);
        QCOMPARE(qMakePair(m_menu->currentGroupIndex(), m_menu->currentEntryIndex()), current);
    }
    QCOMPARE(int(answerer.popups().size()), 2);
    QCOMPARE(raisedText(m_raised), QString());
}

void TestRollUpMenu::entryTextTakesEntryFirst()
{
    // (entry 2, group 0) and (entry 0, group 2) both exist, so a swap would show.
    QCOMPARE(m_menu->getEntryText(2, 0), QStringLiteral("⒊Gamma"));
    QCOMPARE(m_menu->getEntryText(0, 2), QStringLiteral("⒈Zeta"));

    // Renames entry 0 of group 2, ⒈Zeta. The store takes the group first, so the new text shows at
    // (2,0) there, while (0,2) keeps ⒊Gamma.
    m_menu->setEntryText(0, QStringLiteral("1.新名字"), 2);

    QCOMPARE(m_menu->store().entryText(2, 0), QStringLiteral("1.新名字"));
    QCOMPARE(m_menu->store().entryText(0, 2), QStringLiteral("⒊Gamma"));
    QCOMPARE(m_menu->getEntryText(0, 2), QStringLiteral("1.新名字"));
    // The new text reaches the definition block through writeDefinition.
    QVERIFY(m_menu->definitionData().contains("1.新名字"));
}

// Each row has exactly one index out of range: groups run 0 to 2, and group 2 holds two entries.
void TestRollUpMenu::entryTextOutOfRange_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("group");
    QTest::newRow("entry past its group") << 2 << 2;
    QTest::newRow("negative entry") << -1 << 0;
    QTest::newRow("group past the last") << 0 << 3;
    QTest::newRow("negative group") << 0 << -1;
}

void TestRollUpMenu::entryTextOutOfRange()
{
    QFETCH(int, entry);
    QFETCH(int, group);
    // The whole block is compared afterwards, so a write to any entry would show.
    const QByteArray before = m_menu->definitionData();
    QCOMPARE(m_menu->getEntryText(entry, group), QString());
    m_menu->setEntryText(entry, QStringLiteral("x"), group);
    QCOMPARE(m_menu->definitionData(), before);
}

void TestRollUpMenu::definitionData_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("currentGroup");
    QTest::addColumn<int>("currentEntry");
    // The current entry before each block is (1, 1).
    QTest::newRow("empty keeps all") << QByteArray() << false << 1 << 1;
    QTest::newRow("malformed keeps all") << QByteArray("garbage") << false << 1 << 1;
    // "CAT:A=a;B=b,c" gives group 1, B, the entries b and c, so (1,1) still exists. "CAT:A=a,b,c"
    // has only one group, so the current entry falls back to (-1,-1).
    QTest::newRow("new catalogue keeps a current that exists") << QByteArray("CAT:A=a;B=b,c") << true << 1 << 1;
    QTest::newRow("new catalogue drops a current that is gone") << QByteArray("CAT:A=a,b,c") << true << -1 << -1;
}

void TestRollUpMenu::definitionData()
{
    QFETCH(QByteArray, block);
    QFETCH(bool, taken);
    QFETCH(int, currentGroup);
    QFETCH(int, currentEntry);
    m_menu->setCurrentEntry(1, 1);
    const QByteArray before = m_menu->definitionData();
    QVERIFY(before.contains("⒉Epsilon"));

    m_menu->setDefinitionData(block);

    QCOMPARE(m_menu->definitionData(), taken ? block : before);
    QCOMPARE(m_menu->currentGroupIndex(), currentGroup);
    QCOMPARE(m_menu->currentEntryIndex(), currentEntry);
    // A taken block has one more group than it has ';', e.g. two for "CAT:A=a;B=b,c". A refused
    // block leaves FakeStore's three.
    QCOMPARE(m_menu->store().groupCount(), taken ? int(block.count(';')) + 1 : 3);
    // What is shown follows the catalogue the menu holds.
    const int lastGroup = m_menu->store().groupCount() - 1;
    QVERIFY(!m_menu->groupHeaderRect(lastGroup).isEmpty());
    QVERIFY(m_menu->groupHeaderRect(lastGroup + 1).isEmpty());
    // After a replacement, as at the start, group 0 is expanded.
    QVERIFY(m_menu->isGroupExpanded(0));
}

void TestRollUpMenu::imageListData()
{
    // FakeStore's starting list.
    QCOMPARE(m_menu->imageListData(), QByteArray("IMG-initial"));
    m_menu->setImageListData("IMG-second");
    QCOMPARE(m_menu->imageListData(), QByteArray("IMG-second"));
    // Both an empty block and one without the "IMG" prefix are refused, so "IMG-second" stays.
    m_menu->setImageListData(QByteArray());
    m_menu->setImageListData("broken");
    QCOMPARE(m_menu->imageListData(), QByteArray("IMG-second"));
}

void TestRollUpMenu::collapseAndExpand()
{
    QVERIFY(m_menu->isGroupExpanded(0));
    QVERIFY(!m_menu->isGroupExpanded(1));
    QVERIFY(!m_menu->isGroupExpanded(2));
    QVERIFY(!m_menu->entryRect(0, 2).isEmpty());
    QVERIFY(m_menu->entryRect(1, 0).isEmpty());

    // A click on a header toggles it and moves the headers below.
    const int thirdHeaderTop = m_menu->groupHeaderRect(2).top();
    QTest::mouseClick(m_menu, Qt::LeftButton, {}, m_menu->groupHeaderRect(1).center());
    QVERIFY(m_menu->isGroupExpanded(1));
    QVERIFY(!m_menu->entryRect(1, 1).isEmpty());
    QVERIFY(m_menu->groupHeaderRect(2).top() > thirdHeaderTop);
    QTest::mouseClick(m_menu, Qt::LeftButton, {}, m_menu->groupHeaderRect(1).center());
    QVERIFY(!m_menu->isGroupExpanded(1));
    QCOMPARE(m_menu->groupHeaderRect(2).top(), thirdHeaderTop);
    QTest::mouseClick(m_menu, Qt::LeftButton, {}, m_menu->groupHeaderRect(1).center());
    QVERIFY(m_menu->isGroupExpanded(1));

    // Header clicks never raise an event or make an entry current; collapsing group 0 shows the
    // same.
    QTest::mouseClick(m_menu, Qt::LeftButton, {}, m_menu->groupHeaderRect(0).center());
    QVERIFY(!m_menu->isGroupExpanded(0));
    QVERIFY(m_menu->entryRect(0, 0).isEmpty());
    QCOMPARE(raisedText(m_raised), QString());
    QCOMPARE(m_menu->currentEntryIndex(), -1);
}

// Group B gets 40 entries. While only the two headers show, everything fits and the bar stays
// hidden.
void TestRollUpMenu::overflowScrollsCurrentIntoView()
{
    QStringList entries;
    for (int i = 0; i < 40; ++i)
        entries << QStringLiteral("e%1").arg(i);
    m_menu->setDefinitionData("CAT:A=a;B=" + entries.join(QLatin1Char(',')).toUtf8());
    // The scroll bar is a child of the menu, found by its type.
    auto *bar = m_menu->findChild<QScrollBar *>();
    QVERIFY(bar);
    QVERIFY(!bar->isVisible());

    m_menu->setGroupExpanded(1, true);
    QVERIFY(bar->isVisible());

    // Making the last entry current scrolls it inside the menu and left of the bar, which pushes
    // group 0's header above the top.
    m_menu->setCurrentEntry(1, 39);
    QCOMPARE(m_menu->currentEntryIndex(), 39);
    const QRect last = m_menu->entryRect(1, 39);
    QVERIFY(m_menu->rect().contains(last));
    QVERIFY(last.right() < bar->geometry().left());
    QVERIFY(m_menu->groupHeaderRect(0).bottom() < 0);

    // The bar goes away once everything fits again.
    m_menu->setGroupExpanded(1, false);
    // Collapsing the group lets everything fit, so the bar hides and the scrolling returns to the
    // top.
    QVERIFY(!bar->isVisible());
    QCOMPARE(m_menu->groupHeaderRect(0).top(), 0);
}

// An entry of -1 means the group header. Group 1 and entry (0,0) carry no tip.
void TestRollUpMenu::tips_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("tip");
    QTest::newRow("group with a tip") << 0 << -1 << QStringLiteral("常用的工具");
    QTest::newRow("entry with a tip") << 0 << 1 << QStringLiteral("Beta 的说明");
    QTest::newRow("entry without one") << 0 << 0 << QString();
    QTest::newRow("group without one") << 1 << -1 << QString();
}

void TestRollUpMenu::tips()
{
    QFETCH(int, group);
    QFETCH(int, entry);
    QFETCH(QString, tip);
    // The tip is hidden first, so one left over from another row cannot count as shown.
    QToolTip::hideText();
    const QPoint at = (entry < 0 ? m_menu->groupHeaderRect(group) : m_menu->entryRect(group, entry)).center();
    QHelpEvent help(QEvent::ToolTip, at, m_menu->mapToGlobal(at));
    QApplication::sendEvent(m_menu, &help);
    if (tip.isEmpty()) {
        QVERIFY(!QToolTip::isVisible());
    } else {
        // QTRY_VERIFY retries while events are processed, since the tip may show after sendEvent
        // returns.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
    }
    QToolTip::hideText();
}

// Group 0 and its entry 0 use index 0 (red), and entry 1 uses index 1 (green). Entry 2 has index
// 9, so no colour is present and neither red nor green may appear.
void TestRollUpMenu::pictures_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QColor>("present");
    QTest::addColumn<QColor>("absent");
    QTest::newRow("group picture") << 0 << -1 << QColor(Qt::red) << QColor(Qt::green);
    QTest::newRow("entry picture 0") << 0 << 0 << QColor(Qt::red) << QColor(Qt::green);
    QTest::newRow("entry picture 1") << 0 << 1 << QColor(Qt::green) << QColor(Qt::red);
    QTest::newRow("index past the list") << 0 << 2 << QColor() << QColor(Qt::red);
}

void TestRollUpMenu::pictures()
{
    QFETCH(int, group);
    QFETCH(int, entry);
    QFETCH(QColor, present);
    QFETCH(QColor, absent);
    const QRect rect = entry < 0 ? m_menu->groupHeaderRect(group) : m_menu->entryRect(group, entry);
    // grab renders just that row of the menu, so only its own picture can match.
    const QImage row = m_menu->grab(rect).toImage();
    if (present.isValid())
        QVERIFY(containsColour(row, present));
    QVERIFY(!containsColour(row, absent));
    // With no picture expected, green must be missing as well as the red from the absent column.
    if (!present.isValid())
        QVERIFY(!containsColour(row, Qt::green));
}

QTEST_MAIN(TestRollUpMenu)
#include "tst_rollupmenu.moc"
