/*
 * Each name is an inline constant, so every file that includes it shares one QString and the text
 * is written in one place. Handlers look controls up with platform::Control<T> and one of these
 * names, and the handlers shown check for a missing control before using it. The button names
 * share one stem with a number appended, so the constant's identifier, not its text, tells which
 * button it is.
 */
#pragma once
// The controls of the main window, by the names that the layout gives them and the
// handlers of every subsystem address them with. Header only.
#include <QString>

namespace names {

inline const QString kDocumentEditor = QStringLiteral("编辑框");
inline const QString kSearchBox = QStringLiteral("编辑框1");
inline const QString kCatalogueMenu = QStringLiteral("卷帘式菜单");
inline const QString kTopBannerFrame = QStringLiteral("外形框1");
inline const QString kSideBannerFrame = QStringLiteral("外形框2");
inline const QString kBottomBannerFrame = QStringLiteral("外形框3");
inline const QString kTopBannerView = QStringLiteral("超文本浏览框2");
inline const QString kSideBannerView = QStringLiteral("超文本浏览框3");
inline const QString kBottomBannerView = QStringLiteral("超文本浏览框4");
inline const QString kHelpLink = QStringLiteral("超级链接框4");
inline const QString kFontDialog = QStringLiteral("通用对话框1");
// The find button's name has no number, and the other buttons carry 1 to 12 after the same stem.
inline const QString kFindButton = QStringLiteral("搜寻下一个按钮");
inline const QString kCloseButton = QStringLiteral("搜寻下一个按钮1");
inline const QString kMinimiseButton = QStringLiteral("搜寻下一个按钮2");
inline const QString kCopyAllButton = QStringLiteral("搜寻下一个按钮3");
inline const QString kFontButton = QStringLiteral("搜寻下一个按钮4");
inline const QString kHelpButton = QStringLiteral("搜寻下一个按钮5");
inline const QString kShiftMarkerButton = QStringLiteral("搜寻下一个按钮6");
inline const QString kCtrlMarkerButton = QStringLiteral("搜寻下一个按钮7");
inline const QString kShiftCtrlMarkerButton = QStringLiteral("搜寻下一个按钮8");
inline const QString kAltMarkerButton = QStringLiteral("搜寻下一个按钮9");
inline const QString kShiftAltMarkerButton = QStringLiteral("搜寻下一个按钮10");
inline const QString kCtrlAltMarkerButton = QStringLiteral("搜寻下一个按钮11");
inline const QString kShiftCtrlAltMarkerButton = QStringLiteral("搜寻下一个按钮12");

} // namespace names
