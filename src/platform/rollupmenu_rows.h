#pragma once
// Where each group header and each shown entry of a roll-up menu lies, top to bottom.
// Knows no widget: the menu rebuilds it
// whenever the catalogue, a group's expansion or the row heights change.
#include <vector>

namespace platform {

class RollUpMenuStore;

struct MenuRow {
    int group = -1;
    int entry = -1; // -1: the group's header
    int top = 0;    // in content coordinates, before scrolling
    int height = 0;

    bool isHeader() const { return entry < 0; }
    int bottom() const { return top + height; }
};

class MenuRows
{
public:
    void build(const RollUpMenuStore &store, const std::vector<bool> &expanded, int headerHeight,
               int entryHeight);

    const std::vector<MenuRow> &rows() const { return m_rows; }
    int contentHeight() const { return m_contentHeight; }

    // The row at a content y, or nullptr below the last row.
    const MenuRow *rowAt(int y) const;
    // The row of a header (entry -1) or of a shown entry, or nullptr.
    const MenuRow *find(int group, int entry) const;

private:
    std::vector<MenuRow> m_rows;
    int m_contentHeight = 0;
};

} // namespace platform
