// System metrics and parameters: a fixed 96-dpi table chosen so the layout's sizes come out
// exactly (a 3 px fixed frame and a 23 px tool caption make 1280 x 1000 a 1274 x 971 client).
#include <cstring>

#include "platform/user/internal.h"
#include "platform/user/messages.h"
#include "platform/user/metrics.h"
#include "platform/user/session.h"

namespace {

// What SystemParametersInfo can change; the rest of the table is fixed.
struct Settings {
  // Starts on, so each session begins with minimise animation enabled until SPI_SETANIMATION turns
  // it off; it is the only value SystemParametersInfo can store.
  bool minimize_animation = true;
};

Settings& TheSettings() { return user::SessionRecord<Settings>(); }

// Sends WM_SETTINGCHANGE (wParam the action, lParam 0) to each top-level window in turn. The list
// is copied first, so a handler that creates or destroys a top-level window cannot disturb the
// loop.
void AnnounceChange(UINT action) {
  const std::vector<HWND> tops = user::internal::S().top_levels;
  for (HWND t : tops) user::internal::Send(t, WM_SETTINGCHANGE, action, 0);
}

// Without a display the screen is taken as 1920 x 1080, so every metric still has a value.
SIZE Screen() {
  display::Display* d = user::internal::S().display;
  return d ? d->ScreenSize() : SIZE{1920, 1080};
}

// Without a display the work area is the whole fallback screen, {0, 0, 1920, 1080}.
RECT WorkArea() {
  display::Display* d = user::internal::S().display;
  const SIZE s = Screen();
  return d ? d->WorkArea() : RECT{0, 0, s.cx, s.cy};
}

// The face name is copied with at most LF_FACESIZE - 1 characters, so a long name is cut short.
LOGFONT Font(const char* face, LONG height, LONG weight) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = ANTIALIASED_QUALITY;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

}  // namespace

// Most entries are fixed; only the screen, full-screen, maximised, maximum-track and
// virtual-screen sizes come from the display. Unknown indexes give 0.
int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: return Screen().cx;
    case SM_CYSCREEN: return Screen().cy;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 20;
    case SM_CXFULLSCREEN: return WorkArea().Width();
    // Leaves room for one 23 px caption: a 1040 px high work area gives 1017.
    case SM_CYFULLSCREEN: return WorkArea().Height() - 23;
    case SM_SWAPBUTTON: return 0;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXSIZE: return 25;
    case SM_CYSIZE: return 22;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 75;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYSMCAPTION: return 23;
    case SM_CXSMSIZE: return 23;
    case SM_CYSMSIZE: return 22;
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE: return 19;
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINIMIZED: return 24;
    // Maximum-track and maximised sizes are 8 px larger than the screen or work area: a 1920 px
    // wide screen gives 1928.
    case SM_CXMAXTRACK: return Screen().cx + 8;
    case SM_CYMAXTRACK: return Screen().cy + 8;
    case SM_CXMAXIMIZED: return WorkArea().Width() + 8;
    case SM_CYMAXIMIZED: return WorkArea().Height() + 8;
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_MOUSEWHEELPRESENT: return 1;
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN: return 0;
    case SM_CXVIRTUALSCREEN: return Screen().cx;
    case SM_CYVIRTUALSCREEN: return Screen().cy;
    case SM_CMONITORS: return 1;
    case SM_CXFOCUSBORDER:
    case SM_CYFOCUSBORDER: return 1;
    case SM_CXPADDEDBORDER: return 0;
    default: return 0;
  }
}

namespace user::internal {

}  // namespace user::internal

// A null pvparam fails for every action. Except for the animation entry, uparam and win_ini are
// ignored and pvparam is filled with fixed or display-derived values.
BOOL SystemParametersInfo(UINT action, UINT uparam, void* pvparam, UINT win_ini) {
  if (!pvparam) return FALSE;
  switch (action) {
    case SPI_GETANIMATION:
    case SPI_SETANIMATION: {
      auto* info = static_cast<ANIMATIONINFO*>(pvparam);
      // Reading and writing both need uparam and cbSize equal to sizeof(ANIMATIONINFO); a mismatch
      // fails without touching the setting.
      if (uparam != sizeof(ANIMATIONINFO) || info->cbSize != sizeof(ANIMATIONINFO)) return FALSE;
      if (action == SPI_GETANIMATION) {
        info->iMinAnimate = TheSettings().minimize_animation ? 1 : 0;
        return TRUE;
      }
      TheSettings().minimize_animation = info->iMinAnimate != 0;
      // The value is stored before windows are told, so a WM_SETTINGCHANGE handler reads the new
      // one.
      if (win_ini & SPIF_SENDCHANGE) AnnounceChange(action);
      return TRUE;
    }
    // Sizes are read back from GetSystemMetrics so they agree with the table; every font shares
    // one face and height, bold for the two caption fonts. The whole structure is overwritten.
    case SPI_GETNONCLIENTMETRICS: {
      auto* ncm = static_cast<NONCLIENTMETRICS*>(pvparam);
      NONCLIENTMETRICS m;
      m.iBorderWidth = 1;
      m.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
      m.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
      m.iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
      m.iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
      m.lfCaptionFont = Font("Tahoma", -11, FW_BOLD);
      m.iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
      m.iSmCaptionHeight = GetSystemMetrics(SM_CYSMSIZE);
      m.lfSmCaptionFont = Font("Tahoma", -11, FW_BOLD);
      m.iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
      m.iMenuHeight = GetSystemMetrics(SM_CYMENUSIZE);
      m.lfMenuFont = Font("Tahoma", -11, FW_NORMAL);
      m.lfStatusFont = Font("Tahoma", -11, FW_NORMAL);
      m.lfMessageFont = Font("Tahoma", -11, FW_NORMAL);
      *ncm = m;
      return TRUE;
    }
    case SPI_GETWORKAREA: *static_cast<RECT*>(pvparam) = WorkArea(); return TRUE;
    case SPI_GETDRAGFULLWINDOWS:
    case SPI_GETFONTSMOOTHING: *static_cast<BOOL*>(pvparam) = TRUE; return TRUE;
    case SPI_GETWHEELSCROLLLINES: *static_cast<UINT*>(pvparam) = 3; return TRUE;
    case SPI_GETBORDER: *static_cast<int*>(pvparam) = 1; return TRUE;
    case SPI_GETKEYBOARDDELAY: *static_cast<int*>(pvparam) = 1; return TRUE;
    case SPI_GETKEYBOARDSPEED: *static_cast<int*>(pvparam) = 31; return TRUE;
    default: return FALSE;
  }
}

UINT GetCaretBlinkTime() { return 530; }
