/*
 * A test control whose look is built by the common skin data through a real window. The
 * constructor routes the control's messages into OnMessage. There every engine command is logged
 * into codes and mostly handed to CommonMessage. Paint requests a cache by sending AC_PREPARECACHE
 * to itself, so PrepareCache runs through that same hook. PrepareCache fills the cache bitmap from
 * the parent's background and the section's look, and Paint copies the cache to the canvas. Tests
 * read codes, paintings and default_section to see what the engine sent and how often the look was
 * rebuilt.
 */
#pragma once
// A small skinned control for the tests: it owns a TsCommonData, hooks its own messages through
// it, paints its section into the cache with PaintItem when asked to prepare the cache (counting
// the paintings) and copies the cache to the screen on WM_PAINT. Every engine command it gets
// is written into `codes`.
#include <string>
#include <vector>

#include "platform/framework/win_control.h"
#include "skin/controls/common/common_data.h"
#include "skin/controls/common/common_messages.h"
#include "skin/data/background_parent.h"
#include "skin/data/engine_delivery.h"
#include "skin/paint/item_paint.h"

namespace skincommontest {

class TSkinnedBox : public TCustomControl {
 public:
  // The coc value is stored before the hook is installed, so it is already set for every message
  // the hook sees.
  TSkinnedBox(TComponent* owner, int coc) : TCustomControl(owner), SkinData(this, true) {
    SkinData.COC = coc;
    SkinData.HookOwner([this](TMessage& m, const TNextWindowProc& next) { OnMessage(m, next); });
  }
  ~TSkinnedBox() override { Destroying(); }
  std::string_view ClassName() const override { return "TSkinnedBox"; }

  void Loaded() override {
    TCustomControl::Loaded();
    SkinData.Loaded();
  }

  skincontrols::TsCommonData SkinData;
  std::vector<WORD> codes;
  int paintings = 0;
  std::string default_section;  // answered to AC_GETDEFINDEX; empty: no answer

  // Counts how many times one engine command arrived, repeats included.
  int Count(WORD code) const { return int(std::count(codes.begin(), codes.end(), code)); }

 protected:
  void Paint() override {
    if (!SkinData.Skinned()) return;
    // Sending the command rather than calling PrepareCache keeps the message path under test. A
    // cache still empty afterwards means the background was not ready, and nothing is drawn.
    if (SkinData.BGChanged || SkinData.CacheEmpty()) SkinData.SendToOwner(skindata::AC_PREPARECACHE);
    if (SkinData.CacheEmpty()) return;
    skincontrols::CopyWinControlCache(this, SkinData, RECT{0, 0, Width(), Height()}, 0, 0, false, Canvas().Handle(),
                                      ClientRect());
  }

 private:
  void PrepareCache() {
    const skindata::Skin* skin = SkinData.CurrentSkin();
    if (!skin || !SkinData.Skinned()) return;
    // Nothing is rebuilt while the cache is valid, so paintings counts real rebuilds only.
    if (!SkinData.BGChanged && !SkinData.CacheEmpty()) return;
    paint::TacBGInfo info;
    skindata::ControlBackgroundParent parent(Parent());
    paint::GetBGInfo(info, Parent() ? &parent : nullptr, false);
    // While the parent's background is not ready, the cache is emptied so that Paint draws nothing
    // instead of a stale picture.
    if (info.BgType == paint::TacBGType::btNotReady) {
      SkinData.ClearCache();
      return;
    }
    SkinData.InitCacheBmp();
    // The background info is shifted by the control's own position, so the parent's picture lines
    // up under the control.
    const paint::TCacheInfo ci = paint::BGInfoToCI(info).Moved(Left(), Top());
    paint::ItemLook look;
    look.TextureIndex = SkinData.Texture;
    look.HotTextureIndex = SkinData.HotTexture;
    ++paintings;
    paint::PaintItem(*skin, SkinData.SkinIndex, ci, SkinData.ControlIsActive() ? 1 : 0,
                     RECT{0, 0, Width(), Height()}, POINT{0, 0}, SkinData.FCacheBmp()->Surface(), look, true);
  }

  void OnMessage(TMessage& m, const TNextWindowProc& next) {
    using namespace skindata;
    if (m.Msg == SM_ALPHACMD) {
      const WORD code = AcCode(m.WParam);
      codes.push_back(code);
      if (code == AC_GETDEFINDEX) {
        const Skin* skin = SkinData.CurrentSkin();
        // The answer is the section index plus one, which keeps 0 free for no answer: a section at
        // index 4 is answered as 5.
        m.Result = skin && !default_section.empty() ? skin->GetSkinIndex(default_section) + 1 : 0;
        return;
      }
      if (code == AC_PREPARECACHE) PrepareCache();
      const bool done = skincontrols::CommonMessage(m, SkinData);
      // These four commands are also relayed to the children. The copy's result is zeroed so that
      // their answers cannot overwrite m.
      if (code == AC_SETNEWSKIN || code == AC_REFRESH || code == AC_REMOVESKIN || code == AC_STOPFADING) {
        TMessage copy{m.Msg, m.WParam, m.LParam, 0};
        AlphaBroadCast(this, copy);
      }
      // The next handler sees the command only when CommonMessage did not take it.
      if (!done) next(m);
      return;
    }
    if (skincontrols::CommonWndProc(m, SkinData)) return;
    next(m);
  }
};

}  // namespace skincommontest
