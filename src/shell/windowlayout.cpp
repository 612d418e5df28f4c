#include "windowlayout.h"

#include "catalogue/cataloguemenustore.h"
#include "names/controlnames.h"
#include "onlinesettings.h"

namespace shell {

namespace {

using platform::ControlKind;
using platform::ControlLayout;

QString art(const QString &file) { return QStringLiteral(":/artwork/") + file; }

ControlLayout button(const QString &name, int left, int top, int width, int height, const QString &picture,
                     bool hasPressed = false)
{
    ControlLayout c;
    c.name = name;
    c.kind = ControlKind::PictureButton;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.pictures.normal = art(picture + QStringLiteral("_normal.png"));
    c.pictures.hover = art(picture + QStringLiteral("_hover.png"));
    if (hasPressed)
        c.pictures.pressed = art(picture + QStringLiteral("_pressed.png"));
    return c;
}

ControlLayout editBox(const QString &name, int left, int top, int width, int height, bool multiLine)
{
    ControlLayout c;
    c.name = name;
    c.kind = ControlKind::EditBox;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.edit.multiLine = multiLine;
    c.edit.border = multiLine;
    c.edit.scrollBars = multiLine;
    c.edit.selectionShownWithoutFocus = multiLine;
    c.edit.textColour = multiLine ? 0x00000000 : 0x00606060;
    c.edit.backgroundColour = 0x00FFFFFF;
    c.edit.initialText = multiLine ? QString() : QStringLiteral("外发光");
    return c;
}

ControlLayout shapeBox(const QString &name, int left, int top, int width, int height)
{
    ControlLayout c;
    c.name = name;
    c.kind = ControlKind::ShapeBox;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.visible = false;
    return c;
}

ControlLayout webView(const QString &name, const QString &frame, int width, int height, const QString &page)
{
    ControlLayout c;
    c.name = name;
    c.kind = ControlKind::WebView;
    c.left = -2;
    c.top = -2;
    c.width = width;
    c.height = height;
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
    w.left = 50;
    w.top = 50;
    w.width = 810;
    w.height = 666;
    w.backgroundColour = 0x00CAA039;
    w.backgroundPicture = art(QStringLiteral("background.png"));
    w.iconPath = QStringLiteral(":/tray/trayicon.ico");
    w.headerHeight = 146;

    auto &c = w.controls;
    c.push_back(button(kCloseButton, 762, 8, 40, 38, QStringLiteral("close")));
    c.push_back(button(kMinimiseButton, 725, 8, 40, 38, QStringLiteral("minimise")));
    c.push_back(button(kCopyAllButton, 7, 46, 96, 93, QStringLiteral("copyall"), true));
    c.push_back(button(kFontButton, 106, 46, 96, 93, QStringLiteral("font"), true));
    c.push_back(button(kHelpButton, 204, 46, 96, 93, QStringLiteral("help"), true));
    c.push_back(editBox(kSearchBox, 382, 61, 184, 22, false));
    c.push_back(button(kFindButton, 575, 57, 30, 31, QStringLiteral("find")));
    c.push_back(button(kShiftMarkerButton, 303, 96, 65, 24, QStringLiteral("marker1")));
    c.push_back(button(kCtrlMarkerButton, 371, 96, 65, 24, QStringLiteral("marker2")));
    c.push_back(button(kShiftCtrlMarkerButton, 437, 96, 109, 24, QStringLiteral("marker3")));
    c.push_back(button(kAltMarkerButton, 547, 96, 65, 24, QStringLiteral("marker4")));
    c.push_back(button(kShiftAltMarkerButton, 303, 120, 90, 21, QStringLiteral("marker5")));
    c.push_back(button(kCtrlAltMarkerButton, 398, 120, 90, 21, QStringLiteral("marker6")));
    c.push_back(button(kShiftCtrlAltMarkerButton, 486, 120, 125, 21, QStringLiteral("marker7")));

    ControlLayout menu;
    menu.name = kCatalogueMenu;
    menu.kind = ControlKind::RollUpMenu;
    menu.left = 7;
    menu.top = 152;
    menu.width = 150;
    menu.height = 482;
    menu.menuStore = [] { return catalogue::MakeCatalogueMenuStore(); };
    c.push_back(menu);

    c.push_back(editBox(kDocumentEditor, 162, 152, 641, 480, true));
    c.push_back(shapeBox(kTopBannerFrame, 274, 9, 450, 32));
    c.push_back(webView(kTopBannerView, kTopBannerFrame, 471, 53, QStringLiteral("top.html")));
    c.push_back(shapeBox(kSideBannerFrame, 622, 49, 180, 90));
    c.push_back(webView(kSideBannerView, kSideBannerFrame, 201, 111, QStringLiteral("vq.html")));
    c.push_back(shapeBox(kBottomBannerFrame, 7, 643, 795, 20));
    c.push_back(webView(kBottomBannerView, kBottomBannerFrame, 816, 41, QStringLiteral("vrn.html")));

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
