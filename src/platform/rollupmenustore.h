#pragma once
// What the roll-up menu control shows and stores, supplied by whoever places the menu.
// The menu knows nothing of the stored forms: it asks the store to read and write its
// DefinitionData and ImageListData blocks and to give texts and pictures.
#include "colour.h"
#include "layout.h"

#include <QByteArray>
#include <QPixmap>
#include <QString>

namespace platform {

// The menu's colours and fonts; each has a role in its drawing.
struct RollUpMenuLook {
    Colour groupBackground = 0x00733C00;   // group header band
    Colour groupText = 0x00FFFFFF;
    Colour entryText = 0x00FF0000;
    Colour highlightText = 0x00E03058;     // the current entry and the entry under the pointer
    Colour background = 0x00FFFFFF;
    LogFont groupFont;
    LogFont entryFont;
    int groupHeaderHeight = 25;
};

class RollUpMenuStore
{
public:
    virtual ~RollUpMenuStore() = default;

    // DefinitionData. A block that is empty or malformed gives false and changes nothing.
    virtual bool readDefinition(const QByteArray &block) = 0;
    virtual QByteArray writeDefinition() const = 0;

    virtual int groupCount() const = 0;
    virtual QString groupCaption(int group) const = 0;
    virtual int groupIcon(int group) const = 0;          // -1: none
    virtual QString groupTip(int group) const = 0;
    virtual int entryCount(int group) const = 0;
    virtual QString entryText(int group, int entry) const = 0;
    virtual int entryIcon(int group, int entry) const = 0;  // -1: none
    virtual QString entryTip(int group, int entry) const = 0;
    virtual void setEntryText(int group, int entry, const QString &text) = 0;

    // Null pixmap for an index outside its list.
    virtual QPixmap groupPicture(int index) const = 0;
    virtual QPixmap entryPicture(int index) const = 0;

    // ImageListData. A block that is empty or malformed gives false and changes nothing;
    // reading gives the last valid block, byte for byte.
    virtual bool readImageList(const QByteArray &block) = 0;
    virtual QByteArray writeImageList() const = 0;

    virtual RollUpMenuLook look() const = 0;
};

} // namespace platform
