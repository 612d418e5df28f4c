/*
 * Draws a scrollable column of group headers and, under each expanded group, its entries, all read
 * from a RollUpMenuStore that the widget owns, and turns mouse actions into expansion toggles, a
 * current-entry mark and entry events. MenuRows holds the laid-out rows in content coordinates.
 * Every change to the definition, an expansion or the size calls layOutRows, which rebuilds the
 * rows and sizes the scroll bar. Painting, hit testing and tool tips all map between widget and
 * content coordinates through scrollOffset. takeLook must run before layOutRows, because the row
 * heights come from the look's fonts.
 */
#include "rollupmenu.h"

#include "events.h"
#include "fontrecord.h"
#include "rollupmenu_rows.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

namespace platform {
namespace {

// Pictures are drawn in a square of this size, larger ones scaled down to fit.
constexpr int kIconBox = 16;
// Left offsets of the picture square in a header and in an entry row, the gap from that square to
// the text, and the width kept free at a header's right end for the chevron.
constexpr int kHeaderIconLeft = 6;
constexpr int kEntryIconLeft = 12;
constexpr int kIconGap = 6;
constexpr int kChevronBox = 14;

// Stands in when the menu is placed without a store, so that it shows nothing.
class EmptyStore : public RollUpMenuStore
{
public:
    // Reports no groups, so MenuRows builds no rows and m_expanded stays empty; reading a
    // definition fails, so setDefinitionData leaves such a menu as it is.
    bool readDefinition(const QByteArray &) override { return false; }
    QByteArray writeDefinition() const override { return {}; }
    int groupCount() const override { return 0; }
    QString groupCaption(int) const override { return {}; }
    int groupIcon(int) const override { return -1; }
    QString groupTip(int) const override { return {}; }
    int entryCount(int) const override { return 0; }
    QString entryText(int, int) const override { return {}; }
    int entryIcon(int, int) const override { return -1; }
    QString entryTip(int, int) const override { return {}; }
    void setEntryText(int, int, const QString &) override {}
    QPixmap groupPicture(int) const override { return {}; }
    QPixmap entryPicture(int) const override { return {}; }
    bool readImageList(const QByteArray &) override { return false; }
    QByteArray writeImageList() const override { return {}; }
    RollUpMenuLook look() const override { return {}; }
};

// Centres the picture in a kIconBox square starting at left, and in the row's height: a 32×24
// picture is scaled to 16×12 and drawn at x = left, while a 10×10 picture keeps its size and sits
// 3 pixels in from left.
void drawPicture(QPainter &painter, const QPixmap &picture, int left, const QRect &row)
{
    if (picture.isNull())
        return;
    QSize size = picture.size();
    if (size.width() > kIconBox || size.height() > kIconBox)
        size.scale(kIconBox, kIconBox, Qt::KeepAspectRatio);
    const QRect target(left + (kIconBox - size.width()) / 2, row.top() + (row.height() - size.height()) / 2,
                       size.width(), size.height());
    painter.drawPixmap(target, picture);
}

} // namespace

// A null store is replaced by an EmptyStore, so m_store is never null and every later member may
// dereference it.
RollUpMenu::RollUpMenu(const QString &name, std::unique_ptr<RollUpMenuStore> store, QWidget *parent)
    : QWidget(parent)
    , m_store(store ? std::move(store) : std::make_unique<EmptyStore>())
    , m_rows(std::make_unique<MenuRows>())
    , m_scrollBar(new QScrollBar(Qt::Vertical, this))
{
    setObjectName(name);
    // A pick must leave the keyboard where it was: the search box keeps typing, and a
    // stray Enter never re-opens an entry (and with it the save prompt).
    setFocusPolicy(Qt::NoFocus);
    // Needed for hover: without tracking, mouseMoveEvent arrives only while a button is held.
    setMouseTracking(true);
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    // Hidden until layOutRows finds that the rows overflow the widget's height.
    m_scrollBar->hide();
    // Scrolling moves the rows under a cursor that stays still, so the hover is worked out again
    // from the cursor position.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this] {
        refreshHover();
        update();
    });

    // One flag per group, all collapsed but the first; a negative group count is taken as zero.
    m_expanded.assign(size_t(std::max(0, m_store->groupCount())), false);
    if (!m_expanded.empty())
        m_expanded[0] = true;
    // Must come before layOutRows, which uses the row heights that takeLook derives.
    takeLook();
    layOutRows();
}

RollUpMenu::~RollUpMenu() = default;

QByteArray RollUpMenu::definitionData() const { return m_store->writeDefinition(); }

void RollUpMenu::setDefinitionData(const QByteArray &block)
{
    // A block that the store rejects leaves the menu, its current entry and its scroll position
    // unchanged.
    if (!m_store->readDefinition(block))
        return;
    // The current mark survives only if its indices still name an entry in the new definition.
    if (!entryExists(m_currentGroup, m_currentEntry)) {
        m_currentGroup = -1;
        m_currentEntry = -1;
    }
    // Hover and press refer to rows of the old layout, so both are dropped; a release after this
    // cannot match a press made before it.
    m_hover = {};
    m_pressed = {};
    m_expanded.assign(size_t(std::max(0, m_store->groupCount())), false);
    if (!m_expanded.empty())
        m_expanded[0] = true;
    takeLook();
    layOutRows();
    // The new definition is shown from its top.
    m_scrollBar->setValue(0);
    update();
}

QByteArray RollUpMenu::imageListData() const { return m_store->writeImageList(); }

void RollUpMenu::setImageListData(const QByteArray &block)
{
    // Only a repaint: pictures are drawn scaled into the fixed square, so row heights do not
    // depend on them.
    if (m_store->readImageList(block))
        update();
}

int RollUpMenu::currentEntryIndex() const { return m_currentEntry; }

int RollUpMenu::currentGroupIndex() const { return m_currentGroup; }

void RollUpMenu::setCurrentEntry(int groupIndex, int entryIndex, bool bringIntoView)
{
    // Indices that name no entry are ignored without any effect.
    if (entryExists(groupIndex, entryIndex))
        makeCurrent(groupIndex, entryIndex, bringIntoView);
}

void RollUpMenu::clearCurrentEntry()
{
    // Nothing to redraw when no entry was current.
    if (m_currentGroup < 0 && m_currentEntry < 0)
        return;
    m_currentGroup = -1;
    m_currentEntry = -1;
    repaint();
}

// Takes the entry index before the group index; out-of-range indices give an empty string.
QString RollUpMenu::getEntryText(int entryIndex, int groupIndex) const
{
    if (!entryExists(groupIndex, entryIndex))
        return QString();
    return m_store->entryText(groupIndex, entryIndex);
}

void RollUpMenu::setEntryText(int entryIndex, const QString &text, int groupIndex)
{
    if (!entryExists(groupIndex, entryIndex))
        return;
    m_store->setEntryText(groupIndex, entryIndex, text);
    // Only the entry's own row is redrawn; rowRect is empty when the entry's group is collapsed,
    // and the new text then shows once the group opens.
    const QRect rect = rowRect({groupIndex, entryIndex});
    if (!rect.isEmpty())
        repaint(rect);
}

bool RollUpMenu::isGroupExpanded(int groupIndex) const
{
    return groupIndex >= 0 && groupIndex < int(m_expanded.size()) && m_expanded[size_t(groupIndex)];
}

void RollUpMenu::setGroupExpanded(int groupIndex, bool expanded)
{
    // Out-of-range indices and a state already held change nothing, so no relayout happens.
    if (groupIndex < 0 || groupIndex >= int(m_expanded.size()) || m_expanded[size_t(groupIndex)] == expanded)
        return;
    m_expanded[size_t(groupIndex)] = expanded;
    // Rows below the group move, so they are laid out again and the hover recomputed, since
    // another row may now lie under the cursor.
    layOutRows();
    refreshHover();
    update();
}

QRect RollUpMenu::groupHeaderRect(int groupIndex) const { return rowRect({groupIndex, -1}); }

QRect RollUpMenu::entryRect(int groupIndex, int entryIndex) const
{
    // Without this test an entry index of -1 would give the header's rectangle, because find uses
    // -1 for headers.
    return entryIndex < 0 ? QRect() : rowRect({groupIndex, entryIndex});
}

bool RollUpMenu::entryExists(int groupIndex, int entryIndex) const
{
    // Checks the store, not the laid-out rows, so an entry of a collapsed group still exists.
    return groupIndex >= 0 && groupIndex < m_store->groupCount() && entryIndex >= 0
           && entryIndex < m_store->entryCount(groupIndex);
}

void RollUpMenu::takeLook()
{
    m_look = m_store->look();
    m_groupFont = ToQFont(m_look.groupFont);
    m_entryFont = ToQFont(m_look.entryFont);
    // The header height is the look's value or the font height plus 4, whichever is larger: a
    // value of 20 with a 17-pixel font gives 21. An entry row fits the taller of text and icon
    // plus 6: a 13-pixel font gives 16 + 6 = 22.
    m_headerHeight = std::max(m_look.groupHeaderHeight, QFontMetrics(m_groupFont).height() + 4);
    m_entryHeight = std::max(QFontMetrics(m_entryFont).height(), kIconBox) + 6;
}

void RollUpMenu::layOutRows()
{
    m_rows->build(*m_store, m_expanded, m_headerHeight, m_entryHeight);
    // With 300 pixels of rows in a 200-pixel widget the range is 0 to 100 and the bar shows; with
    // 150 pixels the range is 0 to 0 and the bar hides.
    const int overflow = m_rows->contentHeight() - height();
    m_scrollBar->setRange(0, std::max(0, overflow));
    m_scrollBar->setPageStep(std::max(1, height()));
    m_scrollBar->setSingleStep(m_entryHeight);
    m_scrollBar->setVisible(overflow > 0);
}

// A hidden bar counts as no scroll, whatever value it last held; contentWidth likewise lets rows
// span the whole width only while the bar is hidden.
int RollUpMenu::scrollOffset() const { return m_scrollBar->isHidden() ? 0 : m_scrollBar->value(); }

int RollUpMenu::contentWidth() const { return width() - (m_scrollBar->isHidden() ? 0 : m_scrollBar->width()); }

QRect RollUpMenu::rowRect(const Position &position) const
{
    const MenuRow *row = m_rows->find(position.group, position.entry);
    if (!row)
        return QRect();
    // Converts the row's content top to widget coordinates; the rectangle may lie partly or wholly
    // outside the visible area.
    return QRect(0, row->top - scrollOffset(), contentWidth(), row->height);
}

RollUpMenu::Position RollUpMenu::positionAt(const QPoint &point) const
{
    // Points outside the row area, including those over the scroll bar, hit nothing.
    if (point.x() < 0 || point.x() >= contentWidth() || point.y() < 0 || point.y() >= height())
        return {};
    // rowAt gives null below the last row, so empty space under the rows is nowhere too.
    const MenuRow *row = m_rows->rowAt(point.y() + scrollOffset());
    return row ? Position{row->group, row->entry} : Position{};
}

void RollUpMenu::ensureShown(const Position &position)
{
    const MenuRow *row = m_rows->find(position.group, position.entry);
    // Nothing to scroll while the bar is hidden, since every row fits.
    if (!row || m_scrollBar->isHidden())
        return;
    // With value 100 and height 200, a row at 80 sets the value to 80, and a row from 290 to 312
    // sets it to 112, bringing that row's bottom to the widget's bottom edge.
    if (row->top < m_scrollBar->value())
        m_scrollBar->setValue(row->top);
    else if (row->bottom() > m_scrollBar->value() + height())
        m_scrollBar->setValue(row->bottom() - height());
}

void RollUpMenu::refreshHover()
{
    // The hover is cleared while the cursor is outside the widget; otherwise the cursor's global
    // position is mapped to the row under it.
    m_hover = underMouse() ? positionAt(mapFromGlobal(QCursor::pos())) : Position{};
}

void RollUpMenu::makeCurrent(int groupIndex, int entryIndex, bool bringIntoView)
{
    m_currentGroup = groupIndex;
    m_currentEntry = entryIndex;
    if (bringIntoView)
        ensureShown({groupIndex, entryIndex});
    // Drawn now: the handler of the event that follows may keep the loop busy.
    repaint();
}

void RollUpMenu::raiseEntryEvent(Event event, const Position &entry)
{
    // Raised under the widget's object name, with the group as the first argument and the entry as
    // the second.
    RaiseEvent(objectName(), event, entry.group, entry.entry);
}

bool RollUpMenu::event(QEvent *event)
{
    // Tool tips are answered per row: a header shows its group's tip and an entry its own.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const Position at = positionAt(help->pos());
        QString tip;
        if (at.group >= 0)
            tip = at.entry < 0 ? m_store->groupTip(at.group) : m_store->entryTip(at.group, at.entry);
        // An empty tip hides any tip already shown, and the event still counts as handled, because
        // true is returned.
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // Giving the row's rectangle makes the tip disappear once the cursor leaves that row,
            // so the next row is asked again.
            QToolTip::showText(help->globalPos(), tip, this, rowRect(at));
        }
        return true;
    }
    return QWidget::event(event);
}

void RollUpMenu::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The whole widget is filled first, which also covers the space below the last row.
    painter.fillRect(rect(), ToQColor(m_look.background));
    const int offset = scrollOffset();
    const int width = contentWidth();
    const QRect dirty = event->rect();
    for (const MenuRow &row : m_rows->rows()) {
        const QRect rect(0, row.top - offset, width, row.height);
        // Only rows that touch the dirty region are drawn, so repainting one row's rectangle draws
        // that row alone.
        if (!rect.intersects(dirty))
            continue;
        if (row.isHeader())
            paintHeader(painter, row.group, rect);
        else
            paintEntry(painter, row.group, row.entry, rect);
    }
}

void RollUpMenu::paintHeader(QPainter &painter, int group, const QRect &rect) const
{
    QColor band = ToQColor(m_look.groupBackground);
    // A hovered header has a lighter band.
    if (m_hover == Position{group, -1})
        band = band.lighter(125);
    // Shades from a lighter top down to the band colour, then draws a darker line along the
    // bottom.
    QLinearGradient shade(rect.topLeft(), rect.bottomLeft());
    shade.setColorAt(0, band.lighter(118));
    shade.setColorAt(1, band);
    painter.fillRect(rect, shade);
    painter.setPen(band.darker(140));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());

    drawPicture(painter, m_store->groupPicture(m_store->groupIcon(group)), rect.left() + kHeaderIconLeft, rect);

    const QColor text = ToQColor(m_look.groupText);
    const int textLeft = kHeaderIconLeft + kIconBox + kIconGap;
    // The text starts after the icon square and its gap (6 + 16 + 6 = 28) whether or not there is
    // a picture; in a 200-pixel row it gets 200 − 28 − 14 − 4 = 154 pixels.
    const QRect textRect(textLeft, rect.top(), rect.width() - textLeft - kChevronBox - 4, rect.height());
    painter.setFont(m_groupFont);
    painter.setPen(text);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(m_groupFont).elidedText(m_store->groupCaption(group), Qt::ElideRight,
                                                          textRect.width()));

    // A chevron pointing down when open and right when closed.
    const QPointF centre(rect.right() - kChevronBox / 2 - 2, rect.center().y() + 0.5);
    QPainterPath chevron;
    if (isGroupExpanded(group)) {
        chevron.moveTo(centre + QPointF(-4, -2));
        chevron.lineTo(centre + QPointF(0, 2));
        chevron.lineTo(centre + QPointF(4, -2));
    } else {
        chevron.moveTo(centre + QPointF(-2, -4));
        chevron.lineTo(centre + QPointF(2, 0));
        chevron.lineTo(centre + QPointF(-2, 4));
    }
    // Saved and restored so that antialiasing and the thick round pen do not carry over into later
    // rows.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(text, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(chevron);
    painter.restore();
}

void RollUpMenu::paintEntry(QPainter &painter, int group, int entry, const QRect &rect) const
{
    const QColor highlight = ToQColor(m_look.highlightText);
    // The current entry and the hovered entry share the highlight colour, the current one with a
    // stronger tint (alpha 40 rather than 16) and a 3-pixel bar at its left edge.
    const bool current = group == m_currentGroup && entry == m_currentEntry;
    const bool hovered = m_hover == Position{group, entry};
    if (current || hovered) {
        QColor tint = highlight;
        tint.setAlpha(current ? 40 : 16);
        painter.fillRect(rect, tint);
    }
    if (current)
        painter.fillRect(QRect(rect.left(), rect.top(), 3, rect.height()), highlight);

    drawPicture(painter, m_store->entryPicture(m_store->entryIcon(group, entry)), rect.left() + kEntryIconLeft,
                rect);

    // Entry text starts at 12 + 16 + 6 = 34 pixels, deeper than a header's, so entries look
    // indented under their group.
    const int textLeft = kEntryIconLeft + kIconBox + kIconGap;
    const QRect textRect(textLeft, rect.top(), rect.width() - textLeft - 2, rect.height());
    painter.setFont(m_entryFont);
    painter.setPen(current || hovered ? highlight : ToQColor(m_look.entryText));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(m_entryFont).elidedText(m_store->entryText(group, entry), Qt::ElideRight,
                                                          textRect.width()));
}

void RollUpMenu::resizeEvent(QResizeEvent *event)
{
    // The bar sits at the right edge with the style's width; the rows are laid out again because
    // the height decides the overflow and the page step.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scrollBar);
    m_scrollBar->setGeometry(width() - bar, 0, bar, height());
    layOutRows();
    QWidget::resizeEvent(event);
}

void RollUpMenu::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Only the row under the press is recorded; the choice is made on release.
    m_pressed = positionAt(event->position().toPoint());
    event->accept();
}

void RollUpMenu::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const Position at = positionAt(event->position().toPoint());
    const Position pressed = m_pressed;
    // Cleared before anything else, so every release ends the press even when it picks nothing.
    m_pressed = {};
    event->accept();
    // A release over nothing, or over a row other than the pressed one, does nothing: pressing on
    // one entry and releasing on another picks neither.
    if (at.group < 0 || at != pressed)
        return;
    // A click on a header opens or closes its group.
    if (at.entry < 0) {
        setGroupExpanded(at.group, !isGroupExpanded(at.group));
        return;
    }
    // Made current, and drawn, before the event is raised.
    makeCurrent(at.group, at.entry);
    raiseEntryEvent(Event::EntryClicked, at);
}

void RollUpMenu::mouseMoveEvent(QMouseEvent *event)
{
    const Position at = positionAt(event->position().toPoint());
    // Redraws only when the hovered row changes, not on every move.
    if (at != m_hover) {
        m_hover = at;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void RollUpMenu::leaveEvent(QEvent *event)
{
    // Leaving the widget drops the hover highlight.
    if (m_hover.group >= 0) {
        m_hover = {};
        update();
    }
    QWidget::leaveEvent(event);
}

void RollUpMenu::wheelEvent(QWheelEvent *event)
{
    // With nothing to scroll, the wheel goes to the parent as usual; otherwise it is sent to the
    // scroll bar, whose value change then refreshes the hover.
    if (m_scrollBar->isHidden()) {
        QWidget::wheelEvent(event);
        return;
    }
    QCoreApplication::sendEvent(m_scrollBar, event);
}

void RollUpMenu::contextMenuEvent(QContextMenuEvent *event)
{
    const Position entry = positionAt(event->pos());
    const QPoint where = event->globalPos();
    // Headers and empty space offer no menu; the ignored event goes on to the parent.
    if (entry.entry < 0) {
        event->ignore();
        return;
    }
    event->accept();
    // Kept so that a popup dismissed without a choice puts the mark back where it was.
    const Position before{m_currentGroup, m_currentEntry};
    // The right-clicked entry shows as current while the popup is open.
    makeCurrent(entry.group, entry.entry);

    // On the heap: a handler run from the popup's loop may destroy the menu and its children.
    QPointer<QMenu> popup = new QMenu(this);
    QAction *rename = popup->addAction(QStringLiteral("重命名"));
    QAction *launch = popup->addAction(QStringLiteral("启动程序"));
    QAction *chosen = nullptr;
    // The choice is written into the local chosen while exec runs, so it is known once exec
    // returns.
    connect(popup, &QMenu::triggered, popup, [&chosen, popup](QAction *action) {
        chosen = action;
        popup->hide();
    });
    QPointer<RollUpMenu> alive(this);
    popup->exec(where);
    // If the menu was destroyed while the popup ran, the popup went with it as its child, and
    // nothing of this object may be touched.
    if (!alive)
        return;
    // Read before the popup is deleted, since rename and launch are its actions and go with it.
    const bool renameChosen = chosen == rename;
    const bool launchChosen = chosen == launch;
    delete popup;
    // Raised after the popup has gone, so that the handler may open dialogs of its own.
    if (renameChosen)
        raiseEntryEvent(Event::EntryRenameRequest, entry);
    else if (launchChosen)
        raiseEntryEvent(Event::EntryLaunchRequest, entry);
    else if (entryExists(before.group, before.entry))
        makeCurrent(before.group, before.entry, false);
    else
        clearCurrentEntry();
}

} // namespace platform
