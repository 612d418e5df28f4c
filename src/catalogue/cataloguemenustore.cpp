/*
 * Builds the store the catalogue menu draws from, seeded from the built-in menu settings: the
 * catalogue of groups and entries, the colours and fonts, and two picture lists. Titles and tips
 * are kept as code page 936 bytes and decoded on every read; setEntryText encodes back. A new
 * definition or image-list block is taken only when it reads whole. Pictures always come from the
 * built-in group and entry lists and are cut out once each and cached. Index lookups go through
 * groupAt and entryAt, so an out-of-range index gives an empty text, icon -1 or count 0.
 */
#include "cataloguemenustore.h"

#include "catalogue/stored/cataloguedefinition.h"
#include "catalogue/stored/mitlimagelist.h"
#include "catalogue/stored/rollupmenusettings.h"
#include "platform/codepage.h"

#include <QHash>

#include <optional>
#include <utility>

namespace catalogue {

namespace {

// Any nonzero stored flag byte counts as set, so an italic byte of 255 gives italic true; the face
// name bytes are decoded from code page 936.
platform::LogFont ToLogFont(const LogFontA &stored)
{
    platform::LogFont font;
    font.height = stored.height;
    font.weight = stored.weight;
    font.italic = stored.italic != 0;
    font.underline = stored.underline != 0;
    font.strikeOut = stored.strikeOut != 0;
    font.faceName = platform::DecodeCodePage936(stored.faceNameBytes());
    return font;
}

platform::RollUpMenuLook LookOf(const RollUpMenuSettings &settings)
{
    platform::RollUpMenuLook look;
    look.groupBackground = settings.groupBackgroundColour;
    look.groupText = settings.groupTextColour;
    look.entryText = settings.entryTextColour;
    look.highlightText = settings.highlightColour;
    look.groupFont = ToLogFont(settings.groupFont);
    look.entryFont = ToLogFont(settings.entryFont);
    // The stored header height is narrowed to int for the look.
    look.groupHeaderHeight = int(settings.groupHeaderHeight);
    return look;
}

// The pictures of one built-in list, cut out once each on first use.
class PictureList
{
public:
    // The block is read once here; if it does not read, m_list stays empty and every picture
    // request gives a null pixmap.
    explicit PictureList(const QByteArray &block) : m_list(MitlImageList::read(block)) {}

    QPixmap picture(int index) const
    {
        // An index that fails these checks returns a null pixmap without touching the cache;
        // groupPicture(groupIcon(99)) asks for index -1 and gets one.
        if (!m_list || index < 0 || index >= m_list->count())
            return {};
        auto cached = m_cache.constFind(index);
        if (cached != m_cache.constEnd())
            return *cached;
        // Conversion from QImage happens only on the first request for an index; later requests
        // return the stored pixmap.
        const QPixmap pixmap = QPixmap::fromImage(m_list->picture(index));
        m_cache.insert(index, pixmap);
        return pixmap;
    }

private:
    std::optional<MitlImageList> m_list;
    // Mutable so that the const picture() can fill the cache.
    mutable QHash<int, QPixmap> m_cache;
};

class CatalogueMenuStore final : public platform::RollUpMenuStore
{
public:
    // m_imageList starts from settings.entryIconListCopy, so writeImageList gives that block until
    // readImageList accepts another.
    explicit CatalogueMenuStore(const RollUpMenuSettings &settings)
        : m_catalogue(settings.catalogue)
        , m_imageList(settings.entryIconListCopy)
        , m_groupPictures(settings.groupIconList)
        , m_entryPictures(settings.entryIconList)
        , m_look(LookOf(settings))
    {
    }

    // An empty or damaged definition file must never empty the menu: only a block
    // that reads whole replaces the catalogue.
    bool readDefinition(const QByteArray &block) override
    {
        std::optional<CatalogueDefinition> definition = ReadCatalogueDefinition(block);
        if (!definition)
            return false;
        // The old catalogue is replaced only here, after a whole read; on failure it is left as it
        // was.
        m_catalogue = std::move(*definition);
        return true;
    }

    // Writes the current catalogue, which is the built-in one if no definition block has been
    // accepted.
    QByteArray writeDefinition() const override { return WriteCatalogueDefinition(m_catalogue); }

    int groupCount() const override { return int(m_catalogue.groups.size()); }

    QString groupCaption(int group) const override
    {
        const CatalogueGroup *g = groupAt(group);
        return g ? platform::DecodeCodePage936(g->name) : QString();
    }

    int groupIcon(int group) const override
    {
        const CatalogueGroup *g = groupAt(group);
        return g ? g->icon : -1;
    }

    QString groupTip(int group) const override
    {
        const CatalogueGroup *g = groupAt(group);
        return g ? platform::DecodeCodePage936(g->tip) : QString();
    }

    int entryCount(int group) const override
    {
        const CatalogueGroup *g = groupAt(group);
        return g ? int(g->entries.size()) : 0;
    }

    QString entryText(int group, int entry) const override
    {
        const CatalogueEntry *e = entryAt(group, entry);
        return e ? platform::DecodeCodePage936(e->text) : QString();
    }

    int entryIcon(int group, int entry) const override
    {
        const CatalogueEntry *e = entryAt(group, entry);
        return e ? e->icon : -1;
    }

    QString entryTip(int group, int entry) const override
    {
        const CatalogueEntry *e = entryAt(group, entry);
        return e ? platform::DecodeCodePage936(e->tip) : QString();
    }

    // An out-of-range group or entry is ignored without any report.
    void setEntryText(int group, int entry, const QString &text) override
    {
        if (CatalogueEntry *e = entryAt(group, entry))
            e->text = platform::EncodeCodePage936(text);
    }

    QPixmap groupPicture(int index) const override { return m_groupPictures.picture(index); }
    QPixmap entryPicture(int index) const override { return m_entryPictures.picture(index); }

    // ImageListData is kept as a block only: the icons drawn always come from the
    // built-in lists, so a start that loaded the one-picture default list still shows
    // every group and entry icon.
    bool readImageList(const QByteArray &block) override
    {
        // The parsed list is only a check and is thrown away; the pictures in use do not change.
        if (!MitlImageList::read(block))
            return false;
        m_imageList = block;
        return true;
    }

    QByteArray writeImageList() const override { return m_imageList; }

    platform::RollUpMenuLook look() const override { return m_look; }

private:
    const CatalogueGroup *groupAt(int group) const
    {
        if (group < 0 || group >= int(m_catalogue.groups.size()))
            return nullptr;
        // The check above makes the index non-negative and in range, so the cast to size_t keeps
        // its value.
        return &m_catalogue.groups[size_t(group)];
    }

    const CatalogueEntry *entryAt(int group, int entry) const
    {
        const CatalogueGroup *g = groupAt(group);
        if (!g || entry < 0 || entry >= int(g->entries.size()))
            return nullptr;
        return &g->entries[size_t(entry)];
    }

    CatalogueEntry *entryAt(int group, int entry)
    {
        // Reuses the const lookup; casting the const away is valid because this overload runs only
        // on a non-const store.
        return const_cast<CatalogueEntry *>(std::as_const(*this).entryAt(group, entry));
    }

    CatalogueDefinition m_catalogue;
    QByteArray m_imageList;
    PictureList m_groupPictures;
    PictureList m_entryPictures;
    platform::RollUpMenuLook m_look;
};

} // namespace

// Each call builds a new store from the built-in settings, owned by the caller; nothing is shared
// between stores.
std::unique_ptr<platform::RollUpMenuStore> MakeCatalogueMenuStore()
{
    return std::make_unique<CatalogueMenuStore>(BuiltInRollUpMenuSettings());
}

} // namespace catalogue
