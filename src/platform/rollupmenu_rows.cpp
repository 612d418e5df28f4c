/*
 * Lays out a roll-up menu's rows in content coordinates: build stacks each header and each
 * expanded group's entries without gaps, so contentHeight is the sum of all row heights.
 */
#include "rollupmenu_rows.h"

#include "rollupmenustore.h"

#include <algorithm>

namespace platform {
void MenuRows::build(const RollUpMenuStore &store, const std::vector<bool> &expanded, int headerHeight,
                     int entryHeight)
{
    m_rows.clear();
    int top = 0;
    const int groups = store.groupCount();
    for (int g = 0; g < groups; ++g) {
        m_rows.push_back({g, -1, top, headerHeight});
        top += headerHeight;
        // A group without an expansion flag counts as collapsed.
        if (g >= int(expanded.size()) || !expanded[g])
            continue;
        const int entries = store.entryCount(g);
        for (int e = 0; e < entries; ++e) {
            m_rows.push_back({g, e, top, entryHeight});
            top += entryHeight;
        }
    }
    m_contentHeight = top;
}

const MenuRow *MenuRows::rowAt(int y) const
{
    if (y < 0)
        return nullptr;
    // Rows are sorted by top and leave no gaps, so the first row whose bottom exceeds y holds it:
    // with a 24-pixel header, y 23 gives the header and y 24 the first entry.
    auto it = std::upper_bound(m_rows.begin(), m_rows.end(), y,
                               [](int value, const MenuRow &row) { return value < row.bottom(); });
    return it == m_rows.end() ? nullptr : &*it;
}

const MenuRow *MenuRows::find(int group, int entry) const
{
    for (const MenuRow &row : m_rows) {
        if (row.group == group && row.entry == entry)
            return &row;
    }
    return nullptr;
}

} // namespace platform
