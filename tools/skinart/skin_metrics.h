#pragma once
// The platform's fixed system metrics at 96 dpi that the skins are drawn against. They match the
// platform layer's metric table (a 1280 x 1000 tool window has a 1274 x 971 client area).
namespace skinart {

inline constexpr int kDialogFrame = 3;    // SM_CXDLGFRAME / SM_CYDLGFRAME
inline constexpr int kSmallCaption = 23;  // SM_CYSMCAPTION
inline constexpr int kScrollSize = 17;    // SM_CXVSCROLL: bar thickness and arrow length
inline constexpr int kTitleBand = kDialogFrame + kSmallCaption;  // the title band's height

}  // namespace skinart
