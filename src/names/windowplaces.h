#pragma once
// Where the main window and its controls lie, in one table: the window layout builds the
// controls on these places and the artwork generator paints each picture to the place
// of its control. Header only, so that a generator takes it without linking the program.
#include <QRect>

namespace places {

// The window on the screen; it has no frame, so its size is also its drawing area.
inline constexpr QRect kMainWindow{50, 50, 810, 666};
// The band along the top by which the window is dragged: rows 0 to 145, the last of
// them the line that closes the header.
inline constexpr int kHeaderHeight = 146;

// Each control relative to the window, a banner view relative to its frame.
//                                                left  top  width  height
inline constexpr QRect kCloseButton               {762,   8,    40,    38};
inline constexpr QRect kMinimiseButton            {725,   8,    40,    38};
inline constexpr QRect kCopyAllButton             {  7,  46,    96,    93};
inline constexpr QRect kFontButton                {106,  46,    96,    93};
inline constexpr QRect kHelpButton                {204,  46,    96,    93};
inline constexpr QRect kSearchBox                 {382,  61,   184,    22};
inline constexpr QRect kFindButton                {575,  57,    30,    31};
inline constexpr QRect kShiftMarkerButton         {303,  96,    65,    24};
inline constexpr QRect kCtrlMarkerButton          {371,  96,    65,    24};
inline constexpr QRect kShiftCtrlMarkerButton     {437,  96,   109,    24};
inline constexpr QRect kAltMarkerButton           {547,  96,    65,    24};
inline constexpr QRect kShiftAltMarkerButton      {303, 120,    90,    21};
inline constexpr QRect kCtrlAltMarkerButton       {398, 120,    90,    21};
inline constexpr QRect kShiftCtrlAltMarkerButton  {486, 120,   125,    21};
inline constexpr QRect kCatalogueMenu             {  7, 152,   150,   482};
inline constexpr QRect kDocumentEditor            {162, 152,   641,   480};
inline constexpr QRect kTopBannerFrame            {274,   9,   450,    32};
inline constexpr QRect kTopBannerView             { -2,  -2,   471,    53};
inline constexpr QRect kSideBannerFrame           {622,  49,   180,    90};
inline constexpr QRect kSideBannerView            { -2,  -2,   201,   111};
inline constexpr QRect kBottomBannerFrame         {  7, 643,   795,    20};
inline constexpr QRect kBottomBannerView          { -2,  -2,   816,    41};

} // namespace places
