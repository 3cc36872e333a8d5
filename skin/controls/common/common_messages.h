#pragma once
// The message handling every skinned control shares. A control's hook calls CommonWndProc
// with each message and stops when it returns true (consumed); otherwise it does its own part
// and passes the message on.
//
// Engine broadcasts (AC_SETNEWSKIN, AC_REFRESH, AC_REMOVESKIN, ...) are acted on only for the
// data's own manager (LParam); passing them on to the children is the control's part, so that
// a control decides when its children hear them.
//
// Pointer payloads are read only when not null: AC_GETBG and AC_PAINTOUTER (TacBGInfo),
// AC_GETSKININDEX (TacSectionInfo), AC_GETOUTRGN (RECT), AC_GETFONTINDEX (TacPaintInfo),
// AC_UPDATESECTION and AC_SETSECTION (std::string).
#include "platform/framework/framework_messages.h"
#include "skin/controls/common/common_data.h"

namespace skincontrols {

// Window and framework messages: WM_CREATE, WM_NCCREATE, WM_MOVE, WM_SIZE, WM_SETFOCUS,
// WM_KILLFOCUS, WM_SHOWWINDOW, 0x1D and CM_ENABLEDCHANGED, WM_UPDATEUISTATE (consumed while
// skinned), WM_PRINT (consumed by an unskinned windowed owner), SM_ALPHACMD (CommonMessage),
// CM_VISIBLECHANGED, CM_MOUSEENTER, CM_MOUSELEAVE, CM_SHOWINGCHANGED. True: consumed.
bool CommonWndProc(TMessage& message, TsCommonData& data);

// SM_ALPHACMD commands. False for AC_REMOVESKIN, AC_SETSCALE and every command not handled, so
// that the control's own handler runs too; true otherwise, with the answer in Result.
bool CommonMessage(TMessage& message, TsCommonData& data);

}  // namespace skincontrols
