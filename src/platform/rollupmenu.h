#pragma once
#include "rollupmenustore.h"

#include <QByteArray>
#include <QFont>
#include <QWidget>
#include <memory>
#include <vector>

class QScrollBar;

namespace platform {

class MenuRows;

// Collapsible groups of entries with icons, worked by the mouse alone: it never takes
// the keyboard focus. A click picks an entry (EntryClicked), the context menu's
// "重命名" asks for a rename (EntryRenameRequest) and its launch item for a launch
// (EntryLaunchRequest); each event carries (groupIndex, entryIndex), and the entry is
// made current before its event is raised. A context menu dismissed without a choice
// leaves the current entry as it was before.
class RollUpMenu : public QWidget
{
    Q_OBJECT
public:
    RollUpMenu(const QString &name, std::unique_ptr<RollUpMenuStore> store, QWidget *parent);
    ~RollUpMenu() override;

    QByteArray definitionData() const;
    void setDefinitionData(const QByteArray &block);
    QByteArray imageListData() const;
    void setImageListData(const QByteArray &block);

    int currentEntryIndex() const;
    int currentGroupIndex() const;
    // Only an entry that exists becomes current. Brought into view unless told not to:
    // a mark that merely goes back where it was must not move what the user looks at.
    void setCurrentEntry(int groupIndex, int entryIndex, bool bringIntoView = true);
    // No entry is current from now on.
    void clearCurrentEntry();

    QString getEntryText(int entryIndex, int groupIndex) const;
    void setEntryText(int entryIndex, const QString &text, int groupIndex);

    bool isGroupExpanded(int groupIndex) const;
    void setGroupExpanded(int groupIndex, bool expanded);

    // Where a group's header or a shown entry lies in the menu as it is now scrolled;
    // an empty rectangle for an entry of a collapsed group or indices out of range.
    QRect groupHeaderRect(int groupIndex) const;
    QRect entryRect(int groupIndex, int entryIndex) const;

    const RollUpMenuStore &store() const { return *m_store; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // A group's header (entry -1) or an entry; group -1 is nowhere.
    struct Position {
        int group = -1;
        int entry = -1;
        bool operator==(const Position &o) const { return group == o.group && entry == o.entry; }
        bool operator!=(const Position &o) const { return !(*this == o); }
    };

    bool entryExists(int groupIndex, int entryIndex) const;
    void takeLook();
    void layOutRows();
    int scrollOffset() const;
    int contentWidth() const;
    QRect rowRect(const Position &position) const;
    Position positionAt(const QPoint &point) const;
    void ensureShown(const Position &position);
    void refreshHover();
    void makeCurrent(int groupIndex, int entryIndex, bool bringIntoView = true);
    void raiseEntryEvent(Event event, const Position &entry);
    void paintHeader(QPainter &painter, int group, const QRect &rect) const;
    void paintEntry(QPainter &painter, int group, int entry, const QRect &rect) const;

    std::unique_ptr<RollUpMenuStore> m_store;
    int m_currentGroup = -1;
    int m_currentEntry = -1;
    std::vector<bool> m_expanded;
    std::unique_ptr<MenuRows> m_rows;   // rebuilt on a new definition and on every expansion
    QScrollBar *m_scrollBar = nullptr;  // shown only while the expanded groups overflow
    Position m_hover;
    Position m_pressed;
    RollUpMenuLook m_look;
    QFont m_groupFont;
    QFont m_entryFont;
    int m_headerHeight = 0;
    int m_entryHeight = 0;
};

} // namespace platform
