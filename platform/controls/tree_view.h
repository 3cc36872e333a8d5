#pragma once
// The tree view window class "SysTreeView32": nodes with UTF-8 text, pointer-sized data
// (lParam) and an expanded state, always appended as the last root or the last child
// (never sorted). Notifications go to the parent in WM_NOTIFY with the structures below;
// every one is sent synchronously, before the message that caused it returns.
//
// Painting happens only in WM_PAINT (a DC in wParam is painted into), WM_PRINT and
// WM_PRINTCLIENT; colours (TVM_SETBKCOLOR / TVM_SETTEXTCOLOR, -1 for the system colours)
// and the font are read at paint time, and custom draw (NM_CUSTOMDRAW) is offered for the
// whole paint and for each row. Only the rows on screen are laid out and painted. The
// bars follow SB_VERT in rows and SB_HORZ in pixels and are shown or hidden by toggling
// WS_VSCROLL / WS_HSCROLL with a frame recalculation.
//
// Item handles carry a generation: a handle to a deleted node is refused, never followed.
#include <cstdint>

#include "platform/user/user.h"

inline constexpr const char* kTreeViewClass = "SysTreeView32";

struct TREEITEM__;
using HTREEITEM = TREEITEM__*;
using DWORD_PTR = std::uintptr_t;

// ---- Notification headers shared by the common controls ----------------------------------
#ifndef CATALOGUE_NMHDR_DEFINED
#define CATALOGUE_NMHDR_DEFINED
struct NMHDR {
  HWND hwndFrom = nullptr;
  UINT_PTR idFrom = 0;
  UINT code = 0;
};

// Generic notification codes (NMHDR.code), negative values as unsigned.
constexpr UINT NM_FIRST = 0;
constexpr UINT NM_OUTOFMEMORY = NM_FIRST - 1;
constexpr UINT NM_CLICK = NM_FIRST - 2;
constexpr UINT NM_DBLCLK = NM_FIRST - 3;
constexpr UINT NM_RETURN = NM_FIRST - 4;
constexpr UINT NM_RCLICK = NM_FIRST - 5;
constexpr UINT NM_RDBLCLK = NM_FIRST - 6;
constexpr UINT NM_SETFOCUS = NM_FIRST - 7;
constexpr UINT NM_KILLFOCUS = NM_FIRST - 8;
constexpr UINT NM_CUSTOMDRAW = NM_FIRST - 12;
constexpr UINT NM_HOVER = NM_FIRST - 13;

// Custom draw stages (NMCUSTOMDRAW.dwDrawStage)
constexpr DWORD CDDS_PREPAINT = 0x00000001;
constexpr DWORD CDDS_POSTPAINT = 0x00000002;
constexpr DWORD CDDS_PREERASE = 0x00000003;
constexpr DWORD CDDS_POSTERASE = 0x00000004;
constexpr DWORD CDDS_ITEM = 0x00010000;
constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
constexpr DWORD CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
constexpr DWORD CDDS_ITEMPREERASE = CDDS_ITEM | CDDS_PREERASE;
constexpr DWORD CDDS_ITEMPOSTERASE = CDDS_ITEM | CDDS_POSTERASE;
constexpr DWORD CDDS_SUBITEM = 0x00020000;

// Custom draw answers
constexpr LRESULT CDRF_DODEFAULT = 0x00000000;
constexpr LRESULT CDRF_NEWFONT = 0x00000002;
constexpr LRESULT CDRF_SKIPDEFAULT = 0x00000004;
constexpr LRESULT CDRF_DOERASE = 0x00000008;
constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x00000010;
constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x00000020;
constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x00000020;
constexpr LRESULT CDRF_NOTIFYPOSTERASE = 0x00000040;
constexpr LRESULT CDRF_SKIPPOSTPAINT = 0x00000100;
// The tree's own answer to CDDS_ITEMPREPAINT: draw the item but not its image.
constexpr LRESULT TVCDRF_NOIMAGES = 0x00010000;

// Custom draw item states (NMCUSTOMDRAW.uItemState)
constexpr UINT CDIS_SELECTED = 0x0001;
constexpr UINT CDIS_GRAYED = 0x0002;
constexpr UINT CDIS_DISABLED = 0x0004;
constexpr UINT CDIS_CHECKED = 0x0008;
constexpr UINT CDIS_FOCUS = 0x0010;
constexpr UINT CDIS_DEFAULT = 0x0020;
constexpr UINT CDIS_HOT = 0x0040;
constexpr UINT CDIS_MARKED = 0x0080;
constexpr UINT CDIS_INDETERMINATE = 0x0100;
constexpr UINT CDIS_SHOWKEYBOARDCUES = 0x0200;

struct NMCUSTOMDRAW {
  NMHDR hdr{};
  DWORD dwDrawStage = 0;
  HDC hdc = nullptr;  // the DC being painted (the paint DC, or the DC of WM_PRINT*)
  RECT rc{};          // whole client area for the paint stages, the row for the item stages
  DWORD_PTR dwItemSpec = 0;  // the item's HTREEITEM
  UINT uItemState = 0;
  LPARAM lItemlParam = 0;
};
#endif  // CATALOGUE_NMHDR_DEFINED

// ---- Styles ------------------------------------------------------------------------------
constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_EDITLABELS = 0x0008;  // accepted and ignored: labels are read-only
constexpr DWORD TVS_DISABLEDRAGDROP = 0x0010;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;
constexpr DWORD TVS_RTLREADING = 0x0040;
constexpr DWORD TVS_NOTOOLTIPS = 0x0080;
constexpr DWORD TVS_CHECKBOXES = 0x0100;
constexpr DWORD TVS_TRACKSELECT = 0x0200;  // hot tracking: underlined hot item, hand cursor
constexpr DWORD TVS_SINGLEEXPAND = 0x0400;
constexpr DWORD TVS_INFOTIP = 0x0800;
constexpr DWORD TVS_FULLROWSELECT = 0x1000;
constexpr DWORD TVS_NOSCROLL = 0x2000;
constexpr DWORD TVS_NONEVENHEIGHT = 0x4000;
constexpr DWORD TVS_NOHSCROLL = 0x8000;

// ---- Messages ----------------------------------------------------------------------------
// Text is UTF-8 in both the A and the W forms; the unsuffixed names are the W numbers.
constexpr UINT TV_FIRST = 0x1100;
constexpr UINT TVM_INSERTITEMA = TV_FIRST + 0;
constexpr UINT TVM_INSERTITEMW = TV_FIRST + 50;
constexpr UINT TVM_INSERTITEM = TVM_INSERTITEMW;  // lParam TVINSERTSTRUCT*; returns the HTREEITEM
constexpr UINT TVM_DELETEITEM = TV_FIRST + 1;     // lParam HTREEITEM or TVI_ROOT (all)
constexpr UINT TVM_EXPAND = TV_FIRST + 2;         // wParam TVE_*, lParam HTREEITEM
constexpr UINT TVM_GETITEMRECT = TV_FIRST + 4;    // wParam TRUE: text only; lParam RECT* holding the HTREEITEM
constexpr UINT TVM_GETCOUNT = TV_FIRST + 5;
constexpr UINT TVM_GETINDENT = TV_FIRST + 6;
constexpr UINT TVM_SETINDENT = TV_FIRST + 7;
constexpr UINT TVM_GETIMAGELIST = TV_FIRST + 8;  // wParam TVSIL_NORMAL; returns the HIMAGELIST
// wParam TVSIL_NORMAL, lParam HIMAGELIST or NULL; returns the previous list. The images stand
// between the +/- button and the text, vertically centred; rows are at least as tall as them.
constexpr UINT TVM_SETIMAGELIST = TV_FIRST + 9;
constexpr UINT TVM_GETNEXTITEM = TV_FIRST + 10;  // wParam TVGN_*, lParam HTREEITEM
constexpr UINT TVM_SELECTITEM = TV_FIRST + 11;   // wParam TVGN_CARET, lParam HTREEITEM or NULL
constexpr UINT TVM_GETITEMA = TV_FIRST + 12;
constexpr UINT TVM_GETITEMW = TV_FIRST + 62;
constexpr UINT TVM_GETITEM = TVM_GETITEMW;  // lParam TVITEM*
constexpr UINT TVM_SETITEMA = TV_FIRST + 13;
constexpr UINT TVM_SETITEMW = TV_FIRST + 63;
constexpr UINT TVM_SETITEM = TVM_SETITEMW;  // lParam const TVITEM*
constexpr UINT TVM_EDITLABELA = TV_FIRST + 14;
constexpr UINT TVM_GETEDITCONTROL = TV_FIRST + 15;
constexpr UINT TVM_GETVISIBLECOUNT = TV_FIRST + 16;  // whole rows that fit in the client area
constexpr UINT TVM_HITTEST = TV_FIRST + 17;          // lParam TVHITTESTINFO*; returns the item
constexpr UINT TVM_CREATEDRAGIMAGE = TV_FIRST + 18;
constexpr UINT TVM_SORTCHILDREN = TV_FIRST + 19;
constexpr UINT TVM_ENSUREVISIBLE = TV_FIRST + 20;  // expands the ancestors, scrolls the row in
constexpr UINT TVM_SORTCHILDRENCB = TV_FIRST + 21;
constexpr UINT TVM_ENDEDITLABELNOW = TV_FIRST + 22;
constexpr UINT TVM_GETISEARCHSTRINGA = TV_FIRST + 23;
constexpr UINT TVM_SETTOOLTIPS = TV_FIRST + 24;
constexpr UINT TVM_GETTOOLTIPS = TV_FIRST + 25;
constexpr UINT TVM_SETINSERTMARK = TV_FIRST + 26;
constexpr UINT TVM_SETITEMHEIGHT = TV_FIRST + 27;  // wParam pixels; -1 back to the font's height
constexpr UINT TVM_GETITEMHEIGHT = TV_FIRST + 28;
constexpr UINT TVM_SETBKCOLOR = TV_FIRST + 29;    // lParam COLORREF or -1; returns the previous
constexpr UINT TVM_SETTEXTCOLOR = TV_FIRST + 30;  // lParam COLORREF or -1; returns the previous
constexpr UINT TVM_GETBKCOLOR = TV_FIRST + 31;
constexpr UINT TVM_GETTEXTCOLOR = TV_FIRST + 32;
constexpr UINT TVM_SETSCROLLTIME = TV_FIRST + 33;
constexpr UINT TVM_GETSCROLLTIME = TV_FIRST + 34;
constexpr UINT TVM_SETINSERTMARKCOLOR = TV_FIRST + 37;
constexpr UINT TVM_GETINSERTMARKCOLOR = TV_FIRST + 38;
constexpr UINT TVM_GETITEMSTATE = TV_FIRST + 39;  // wParam HTREEITEM, lParam mask
constexpr UINT TVM_SETLINECOLOR = TV_FIRST + 40;
constexpr UINT TVM_GETLINECOLOR = TV_FIRST + 41;
constexpr UINT TVM_SETEXTENDEDSTYLE = TV_FIRST + 44;
constexpr UINT TVM_GETEXTENDEDSTYLE = TV_FIRST + 45;

// TVM_EXPAND actions
constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr UINT TVE_TOGGLE = 0x0003;
constexpr UINT TVE_EXPANDPARTIAL = 0x4000;
constexpr UINT TVE_COLLAPSERESET = 0x8000;

// TVM_GETNEXTITEM / TVM_SELECTITEM
constexpr UINT TVGN_ROOT = 0x0000;
constexpr UINT TVGN_NEXT = 0x0001;
constexpr UINT TVGN_PREVIOUS = 0x0002;
constexpr UINT TVGN_PARENT = 0x0003;
constexpr UINT TVGN_CHILD = 0x0004;
constexpr UINT TVGN_FIRSTVISIBLE = 0x0005;
constexpr UINT TVGN_NEXTVISIBLE = 0x0006;
constexpr UINT TVGN_PREVIOUSVISIBLE = 0x0007;
constexpr UINT TVGN_DROPHILITE = 0x0008;
constexpr UINT TVGN_CARET = 0x0009;
constexpr UINT TVGN_LASTVISIBLE = 0x000A;

// Special item handles
inline HTREEITEM const TVI_ROOT = reinterpret_cast<HTREEITEM>(-std::intptr_t(0x10000));
inline HTREEITEM const TVI_FIRST = reinterpret_cast<HTREEITEM>(-std::intptr_t(0x0FFFF));
inline HTREEITEM const TVI_LAST = reinterpret_cast<HTREEITEM>(-std::intptr_t(0x0FFFE));
inline HTREEITEM const TVI_SORT = reinterpret_cast<HTREEITEM>(-std::intptr_t(0x0FFFD));

// TVITEM.mask
constexpr UINT TVIF_TEXT = 0x0001;
constexpr UINT TVIF_IMAGE = 0x0002;
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_STATE = 0x0008;
constexpr UINT TVIF_HANDLE = 0x0010;
constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
constexpr UINT TVIF_CHILDREN = 0x0040;
constexpr UINT TVIF_INTEGRAL = 0x0080;

// TVITEM.iImage / iSelectedImage: the image list's index, or one of these. An index outside
// the list draws nothing either; the image's room beside the text is kept for every item
// while the tree has an image list.
constexpr int I_IMAGECALLBACK = -1;  // accepted as "no image": items carry their indexes
constexpr int I_IMAGENONE = -2;

// TVM_SETIMAGELIST / TVM_GETIMAGELIST wParam. Only the normal list is drawn.
constexpr WPARAM TVSIL_NORMAL = 0;
constexpr WPARAM TVSIL_STATE = 2;

// TVITEM.state
constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_CUT = 0x0004;
constexpr UINT TVIS_DROPHILITED = 0x0008;
constexpr UINT TVIS_BOLD = 0x0010;
constexpr UINT TVIS_EXPANDED = 0x0020;
constexpr UINT TVIS_EXPANDEDONCE = 0x0040;
constexpr UINT TVIS_EXPANDPARTIAL = 0x0080;
constexpr UINT TVIS_OVERLAYMASK = 0x0F00;
constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT TVIS_USERMASK = 0xF000;

// TVHITTESTINFO.flags
constexpr UINT TVHT_NOWHERE = 0x0001;
constexpr UINT TVHT_ONITEMICON = 0x0002;
constexpr UINT TVHT_ONITEMLABEL = 0x0004;
constexpr UINT TVHT_ONITEMSTATEICON = 0x0040;
constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;
constexpr UINT TVHT_ONITEMINDENT = 0x0008;
constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
constexpr UINT TVHT_ABOVE = 0x0100;
constexpr UINT TVHT_BELOW = 0x0200;
constexpr UINT TVHT_TORIGHT = 0x0400;
constexpr UINT TVHT_TOLEFT = 0x0800;

// NMTREEVIEW.action for selection changes
constexpr UINT TVC_UNKNOWN = 0x0000;
constexpr UINT TVC_BYMOUSE = 0x0001;
constexpr UINT TVC_BYKEYBOARD = 0x0002;

// ---- Notifications (NMHDR.code) ----------------------------------------------------------
constexpr UINT TVN_FIRST = 0u - 400u;
constexpr UINT TVN_SELCHANGINGA = TVN_FIRST - 1;
constexpr UINT TVN_SELCHANGEDA = TVN_FIRST - 2;
constexpr UINT TVN_ITEMEXPANDINGA = TVN_FIRST - 5;
constexpr UINT TVN_ITEMEXPANDEDA = TVN_FIRST - 6;
constexpr UINT TVN_DELETEITEMA = TVN_FIRST - 9;
constexpr UINT TVN_KEYDOWN = TVN_FIRST - 12;  // NMTVKEYDOWN
constexpr UINT TVN_SELCHANGINGW = TVN_FIRST - 50;
constexpr UINT TVN_SELCHANGEDW = TVN_FIRST - 51;
constexpr UINT TVN_GETDISPINFOW = TVN_FIRST - 52;
constexpr UINT TVN_SETDISPINFOW = TVN_FIRST - 53;
constexpr UINT TVN_ITEMEXPANDINGW = TVN_FIRST - 54;
constexpr UINT TVN_ITEMEXPANDEDW = TVN_FIRST - 55;
constexpr UINT TVN_BEGINDRAGW = TVN_FIRST - 56;
constexpr UINT TVN_BEGINRDRAGW = TVN_FIRST - 57;
constexpr UINT TVN_DELETEITEMW = TVN_FIRST - 58;
constexpr UINT TVN_BEGINLABELEDITW = TVN_FIRST - 59;
constexpr UINT TVN_ENDLABELEDITW = TVN_FIRST - 60;
// The control sends the W codes. A non-zero answer to TVN_SELCHANGING or
// TVN_ITEMEXPANDING cancels the change.
constexpr UINT TVN_SELCHANGING = TVN_SELCHANGINGW;      // NMTREEVIEW: itemOld, itemNew
constexpr UINT TVN_SELCHANGED = TVN_SELCHANGEDW;        // NMTREEVIEW: itemOld, itemNew
constexpr UINT TVN_ITEMEXPANDING = TVN_ITEMEXPANDINGW;  // NMTREEVIEW: action TVE_*, itemNew
constexpr UINT TVN_ITEMEXPANDED = TVN_ITEMEXPANDEDW;    // NMTREEVIEW: action TVE_*, itemNew
constexpr UINT TVN_DELETEITEM = TVN_DELETEITEMW;        // NMTREEVIEW: itemOld (hItem, lParam)

// ---- Structures --------------------------------------------------------------------------
struct TVITEM {
  UINT mask = 0;
  HTREEITEM hItem = nullptr;
  UINT state = 0;
  UINT stateMask = 0;
  char* pszText = nullptr;  // UTF-8; TVM_GETITEM fills at most cchTextMax bytes, zero-terminated
  int cchTextMax = 0;
  int iImage = 0;
  int iSelectedImage = 0;
  int cChildren = 0;
  LPARAM lParam = 0;
};
using TVITEMW = TVITEM;

struct TVINSERTSTRUCT {
  HTREEITEM hParent = nullptr;  // TVI_ROOT or NULL: a root
  HTREEITEM hInsertAfter = nullptr;  // honoured as TVI_LAST whatever it says: never sorted
  TVITEM item{};
};
using TVINSERTSTRUCTW = TVINSERTSTRUCT;

struct NMTREEVIEW {
  NMHDR hdr{};
  UINT action = 0;
  TVITEM itemOld{};
  TVITEM itemNew{};
  POINT ptDrag{};
};
using NMTREEVIEWW = NMTREEVIEW;

struct TVHITTESTINFO {
  POINT pt{};  // client coordinates
  UINT flags = 0;
  HTREEITEM hItem = nullptr;
};

struct NMTVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd{};
  COLORREF clrText = 0;  // the item's text colour; the owner may change it in item pre-paint
  COLORREF clrTextBk = 0;
  int iLevel = 0;
};

struct NMTVKEYDOWN {
  NMHDR hdr{};
  WORD wVKey = 0;
  UINT flags = 0;
};

// The default item height is the font's cell height plus 3, rounded up to an even number
// unless TVS_NONEVENHEIGHT is set.
namespace controls {

// Registers "SysTreeView32" once; later calls do nothing.
bool RegisterTreeViewClass();

}  // namespace controls
