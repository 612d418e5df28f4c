#pragma once
// The description from which LoadMainWindow builds the main window and its controls.
#include "colour.h"
#include "events.h"
#include "fontrecord.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class RollUpMenuStore;

enum class ControlKind { EditBox, PictureButton, ShapeBox, WebView, HyperlinkBox, CommonDialog, RollUpMenu };

// Resource paths of a picture button's pictures; an empty path is no picture. No
// button is ever disabled and every one draws its pictures opaque, so a disabled
// picture and a transparent colour have no place here.
struct ButtonPictures {
    QString normal;
    QString hover;
    QString pressed;
};

struct EditBoxSettings {
    bool multiLine = false;
    bool border = true;
    bool scrollBars = false;              // both bars; lines are never wrapped
    bool selectionShownWithoutFocus = false;
    Colour textColour = 0x00000000;
    Colour backgroundColour = 0x00FFFFFF;
    LogFont font;
    QString initialText;
};

struct ControlLayout {
    QString name;
    ControlKind kind;
    int left = 0, top = 0, width = 0, height = 0;
    QString parent;                       // empty: the window; else a ShapeBox's name
    bool visible = true;
    bool handPointer = false;
    ButtonPictures pictures;              // PictureButton
    EditBoxSettings edit;                 // EditBox
    QString startUrl;                     // WebView
    QString caption;                      // HyperlinkBox
    QString target;                       // HyperlinkBox
    std::function<std::unique_ptr<RollUpMenuStore>()> menuStore; // RollUpMenu
};

struct WindowLayout {
    QString caption;
    int left = 0, top = 0, width = 0, height = 0;
    Colour backgroundColour = 0;
    QString backgroundPicture;            // resource path
    QString iconPath;                     // resource path of the window's icon
    int headerHeight = 0;                 // the band by which the window is dragged
    std::vector<ControlLayout> controls;
};

} // namespace platform
