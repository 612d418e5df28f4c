/*
 * Describes the main window and its controls as data for the platform layer to build. Small
 * helpers turn a name, a kind and a rectangle from names:: and places:: into one ControlLayout and
 * fill in what that kind needs, and buildLayout appends one row per control in a fixed order. The
 * banner web views and the help link read Online() while the layout is built, so a settings change
 * reaches only layouts built after it.
 */
#include "windowlayout.h"

#include "catalogue/cataloguemenustore.h"
#include "names/controlnames.h"
#include "names/windowplaces.h"
#include "onlinesettings.h"

namespace shell {

namespace {

using platform::ControlKind;
using platform::ControlLayout;

// Resource path of an artwork file, e.g. "close_normal.png" gives ":/artwork/close_normal.png".
QString art(const QString &file) { return QStringLiteral(":/artwork/") + file; }

// Copies the rectangle into the row's left, top, width and height; every other field keeps
// ControlLayout's default.
ControlLayout placed(const QString &name, ControlKind kind, const QRect &place)
{
    ControlLayout c;
    c.name = name;
    c.kind = kind;
    c.left = place.left();
    c.top = place.top();
    c.width = place.width();
    c.height = place.height();
    return c;
}

// Pictures follow one naming rule from a stem: "copyall" gives copyall_normal.png and
// copyall_hover.png, plus copyall_pressed.png only when hasPressed is set. Otherwise the pressed
// picture keeps its default.
ControlLayout button(const QString &name, const QRect &place, const QString &picture, bool hasPressed = false)
{
    ControlLayout c = placed(name, ControlKind::PictureButton, place);
    c.pictures.normal = art(picture + QStringLiteral("_normal.png"));
    c.pictures.hover = art(picture + QStringLiteral("_hover.png"));
    if (hasPressed)
        c.pictures.pressed = art(picture + QStringLiteral("_pressed.png"));
    return c;
}

// One flag sets the whole look. The multi-line document editor gets a border, scroll bars, a
// selection that stays visible without focus, its own text colour and no starting text. The
// single-line search box gets none of these, a different text colour and a preset starting text.
ControlLayout editBox(const QString &name, const QRect &place, bool multiLine)
{
    ControlLayout c = placed(name, ControlKind::EditBox, place);
    c.edit.multiLine = multiLine;
    c.edit.border = multiLine;
    c.edit.scrollBars = multiLine;
    c.edit.selectionShownWithoutFocus = multiLine;
    c.edit.textColour = multiLine ? 0x00000000 : 0x00606060;
    c.edit.backgroundColour = 0x00FFFFFF;
    c.edit.initialText = multiLine ? QString() : QStringLiteral("外发光");
    return c;
}

// Banner frames start hidden.
ControlLayout shapeBox(const QString &name, const QRect &place)
{
    ControlLayout c = placed(name, ControlKind::ShapeBox, place);
    c.visible = false;
    return c;
}

// The view sits inside the frame named by frame, and its start page is BannerBaseUrl with page
// appended, e.g. a base ending in "/" plus "top.html".
ControlLayout webView(const QString &name, const QString &frame, const QRect &place, const QString &page)
{
    ControlLayout c = placed(name, ControlKind::WebView, place);
    c.parent = frame;
    c.handPointer = true;
    c.startUrl = Online().BannerBaseUrl + page;
    return c;
}

platform::WindowLayout buildLayout()
{
    using namespace names;
    platform::WindowLayout w;
    w.caption = QStringLiteral("Vornaki1.2");
    w.left = places::kMainWindow.left();
    w.top = places::kMainWindow.top();
    w.width = places::kMainWindow.width();
    w.height = places::kMainWindow.height();
    w.backgroundColour = 0x00CAA039;
    w.backgroundPicture = art(QStringLiteral("background.png"));
    w.iconPath = QStringLiteral(":/tray/trayicon.ico");
    w.headerHeight = places::kHeaderHeight;

    auto &c = w.controls;
    c.push_back(button(kCloseButton, places::kCloseButton, QStringLiteral("close")));
    c.push_back(button(kMinimiseButton, places::kMinimiseButton, QStringLiteral("minimise")));
    c.push_back(button(kCopyAllButton, places::kCopyAllButton, QStringLiteral("copyall"), true));
    c.push_back(button(kFontButton, places::kFontButton, QStringLiteral("font"), true));
    c.push_back(button(kHelpButton, places::kHelpButton, QStringLiteral("help"), true));
    c.push_back(editBox(kSearchBox, places::kSearchBox, false));
    c.push_back(button(kFindButton, places::kFindButton, QStringLiteral("find")));
    c.push_back(button(kShiftMarkerButton, places::kShiftMarkerButton, QStringLiteral("marker1")));
    c.push_back(button(kCtrlMarkerButton, places::kCtrlMarkerButton, QStringLiteral("marker2")));
    c.push_back(button(kShiftCtrlMarkerButton, places::kShiftCtrlMarkerButton, QStringLiteral("marker3")));
    c.push_back(button(kAltMarkerButton, places::kAltMarkerButton, QStringLiteral("marker4")));
    c.push_back(button(kShiftAltMarkerButton, places::kShiftAltMarkerButton, QStringLiteral("marker5")));
    c.push_back(button(kCtrlAltMarkerButton, places::kCtrlAltMarkerButton, QStringLiteral("marker6")));
    c.push_back(button(kShiftCtrlAltMarkerButton, places::kShiftCtrlAltMarkerButton, QStringLiteral("marker7")));

    // The menu is given a factory rather than a store, so the store is made by whoever calls
    // menuStore, and each call makes a new one.
    ControlLayout menu = placed(kCatalogueMenu, ControlKind::RollUpMenu, places::kCatalogueMenu);
    menu.menuStore = [] { return catalogue::MakeCatalogueMenuStore(); };
    c.push_back(menu);

    c.push_back(editBox(kDocumentEditor, places::kDocumentEditor, true));
    // Each frame row is pushed just before the web view that names it as parent.
    c.push_back(shapeBox(kTopBannerFrame, places::kTopBannerFrame));
    c.push_back(webView(kTopBannerView, kTopBannerFrame, places::kTopBannerView, QStringLiteral("top.html")));
    c.push_back(shapeBox(kSideBannerFrame, places::kSideBannerFrame));
    c.push_back(webView(kSideBannerView, kSideBannerFrame, places::kSideBannerView, QStringLiteral("vq.html")));
    c.push_back(shapeBox(kBottomBannerFrame, places::kBottomBannerFrame));
    c.push_back(webView(kBottomBannerView, kBottomBannerFrame, places::kBottomBannerView, QStringLiteral("vrn.html")));

    // The link and the dialog are not placed: each is hidden and has only a name, a kind and, for
    // the link, the help page address.
    ControlLayout link;
    link.name = kHelpLink;
    link.kind = ControlKind::HyperlinkBox;
    link.visible = false;
    link.target = Online().HelpPageUrl;
    c.push_back(link);

    ControlLayout dialog;
    dialog.name = kFontDialog;
    dialog.kind = ControlKind::CommonDialog;
    dialog.visible = false;
    c.push_back(dialog);
    return w;
}

} // namespace

platform::WindowLayout MainWindowLayout()
{
    // Built on every call: the web addresses are settings that tests may point elsewhere.
    return buildLayout();
}

} // namespace shell
