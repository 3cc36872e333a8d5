// Engine commands with any parameters sent to a small skinned form: a panel holding skinned
// boxes of several classes and sections. Pointer parameters are only ever valid records or null;
// every other parameter is whatever the input says. Each input builds the form anew and ends by
// destroying it with every box's hook still installed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/headless/headless_display.h"
#include "platform/framework/application.h"
#include "platform/framework/form.h"
#include "platform/user/user.h"
#include "skin/controls/common/common_data.h"
#include "skin/data/engine_delivery.h"
#include "tests/skincommon/skinned_box.h"
#include "tests/skindata/skin_fixture.h"

namespace {

using namespace skindata;
using skincommontest::TSkinnedBox;

// The skin options packaged by World; each bracketed section here is one a box can name through
// kSections.
constexpr std::string_view kOptions =
    "[GLOBALINFO]\nVERSION=11\nMASTERBITMAP=MASTER.BMP\nCOLOR=12632256\n"
    "[PANEL]\nSTATES=1\nCOLOR=8421504\n"
    "[EDIT]\nSTATES=2\nCOLOR=16777215\nHOTCOLOR=65535\n"
    "[HALF]\nSTATES=3\nCOLOR=0\nTRANSPARENCY=50\nHOTTRANSPARENCY=100\n"
    "[CLEAR]\nSTATES=1\nTRANSPARENCY=100\n"
    "[SHADED]\nSTATES=1\nGRADIENTPERCENT=100\n"
    "GRADIENTDATA=16777215;15922162;51;0;0;15922162;14870242;46;0;0;14870242;14870242;0;0;0\n"
    "[BORDERED]\nSTATES=2\nCOLOR=3\nBORDERSMASK=^0000^0000^0030^0020^0000^0000^0000^0000^3^0^0^0\n";

// Section names a box may take, chosen by an input byte modulo the eight entries; the last two
// match no section in kOptions.
const char* const kSections[] = {"PANEL", "EDIT", "HALF", "CLEAR", "SHADED", "BORDERED", "", "NONE"};
// Control classes a new box is built as, chosen by one input byte modulo the eight entries.
const int kClasses[] = {COC_TsPanel, COC_TsEdit, COC_TsButton, COC_TsAdapter, COC_TsComboBoxEx, COC_Unknown,
                        COC_TsGroupBox, COC_TsMemo};

// A function-local static, so it is built on the first input only: screen, session, application
// and stored skin outlive every input, while each input makes its own form.
struct World {
  display::HeadlessDisplay display{SIZE{640, 480}};
  user::Session session{display};
  std::unique_ptr<TApplication> app = std::make_unique<TApplication>();
  TsStoredSkins skins;
  World() {
    app->Initialize();
    TsStoredSkin skin;
    skin.Name = "Fuzz";
    using namespace testing_support;
    // The package holds the options text and a 64 x 32 master bitmap under the file name
    // MASTERBITMAP refers to.
    skin.Data = MakePackage(kOptions, {{"MASTER.BMP", EncodeBmp24(PositionMaster(64, 32))}});
    skins.Items.push_back(std::move(skin));
  }
};

// Reads the input front to back; past the end Byte returns 0, so a short input never reads out of
// range and later choices fall to their zero cases.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool More() const { return pos_ < size_; }
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::int32_t Int() {
    std::uint32_t v = 0;
    // Four bytes, most significant first: 01 02 03 04 gives 0x01020304, and a first byte of 0x80
    // or more gives a negative value after the cast.
    for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
    return std::int32_t(v);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// The records a pointer parameter may name.
struct Records {
  paint::TacBGInfo bg;
  base::Surface32 picture{32, 32};
  TacSectionInfo section;
  TacPaintInfo paint;
  RECT rect{};
  std::string name;
};

// The first byte sets null (low three bits zero, one value in eight) and flags; pointer commands
// get a Records field filled from further bytes, listed object-like commands get 0, others a raw
// four-byte integer.
LPARAM Param(WORD code, Reader& in, Records& r, TsSkinManager* manager) {
  const std::uint8_t pick = in.Byte();
  const bool null = (pick & 7) == 0;
  switch (code) {
    case AC_GETBG:
    case AC_PAINTOUTER:
      if (null) return 0;
      r.bg = paint::TacBGInfo{};
      r.bg.PleaseDraw = (pick & 8) != 0;
      r.bg.DrawDC = (pick & 16) ? &r.picture : nullptr;
      // Left and top run -64..191 and right and bottom 0..255, so empty and inverted rectangles
      // occur.
      r.bg.R = RECT{in.Byte() - 64, in.Byte() - 64, in.Byte(), in.Byte()};
      r.bg.Offset = POINT{in.Byte() - 128, in.Byte() - 128};
      return reinterpret_cast<LPARAM>(&r.bg);
    case AC_GETSKININDEX: return null ? 0 : reinterpret_cast<LPARAM>(&r.section);
    case AC_GETFONTINDEX:
      r.paint = TacPaintInfo{};
      // Byte % 5 - 1 gives a state from -1 to 3; the byte is consumed even when the parameter ends
      // up null.
      r.paint.State = in.Byte() % 5 - 1;
      return null ? 0 : reinterpret_cast<LPARAM>(&r.paint);
    case AC_GETOUTRGN: return null ? 0 : reinterpret_cast<LPARAM>(&r.rect);
    case AC_UPDATESECTION:
    case AC_SETSECTION:
      // One byte is consumed here whether or not the parameter ends up null.
      r.name = kSections[in.Byte() % std::size(kSections)];
      return null ? 0 : reinterpret_cast<LPARAM>(&r.name);
    case AC_PRINTING: return 0;  // a device context or none; none here
    case AC_SETNEWSKIN:
    case AC_REMOVESKIN:
    case AC_REFRESH:
    case AC_REINITSCROLLS:
    // An odd pick passes the live manager; an even one passes four input bytes as an arbitrary
    // value, and the null bit is not used.
    case AC_STOPFADING: return (pick & 1) ? reinterpret_cast<LPARAM>(manager) : LPARAM(in.Int());
    case AC_GETSKINDATA:
    case AC_GETAPPLICATION:
    case AC_GETPROVIDER:
    case AC_GETLISTSW:
    case AC_CONTROLLOADED:
    case AC_POPUPCLOSED:
    case AC_COPYDATA:
    case AC_DROPPEDDOWN:
      return 0;  // commands whose parameter another receiver could take for an object
    default: return LPARAM(in.Int());
  }
}

}  // namespace

// Each input builds a form with the manager and boxes made with it as owner, applies up to 64
// steps, then deletes the form and pumps messages before returning.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  Reader in(data, size);
  auto* form = new TForm(world.app.get());
  form->SetBorderStyle(bsNone);
  form->SetBounds(0, 0, 300, 200);
  auto* manager = new TsSkinManager(form);
  manager->InternalSkins() = world.skins;
  manager->SetSkinName("Fuzz");
  std::vector<TSkinnedBox*> boxes;
  auto* panel = new TSkinnedBox(form, COC_TsPanel);
  panel->SetBounds(0, 0, 300, 200);
  panel->SetParent(form);
  panel->SkinData.SetSkinSection("PANEL");
  boxes.push_back(panel);
  // One to five boxes besides the panel.
  const int count = 1 + in.Byte() % 5;
  for (int i = 0; i < count; ++i) {
    auto* box = new TSkinnedBox(form, kClasses[in.Byte() % std::size(kClasses)]);
    // Left runs -20..179, top -20..129, width 0..119, height 0..89, so zero-sized and partly
    // outside boxes occur.
    box->SetBounds(in.Byte() % 200 - 20, in.Byte() % 150 - 20, in.Byte() % 120, in.Byte() % 90);
    // The parent is the panel or any earlier box, so boxes can nest as deep as their count.
    box->SetParent(boxes[in.Byte() % boxes.size()]);
    box->SkinData.SetSkinSection(kSections[in.Byte() % std::size(kSections)]);
    boxes.push_back(box);
  }
  form->EndLayout();
  if (in.Byte() & 1) form->Show();

  // Declared before the step loop and alive until after the form is deleted, so every pointer
  // Param returns stays valid while any box can still use it.
  Records records;
  for (int step = 0; step < 64 && in.More(); ++step) {
    const std::size_t which = in.Byte() % boxes.size();
    TSkinnedBox* target = boxes[which];
    const std::uint8_t what = in.Byte();
    // Index 0 is the panel, which is never deleted here, so boxes never empties and every %
    // boxes.size() stays defined.
    if (what == 255 && which > 0) {
      // Destroyed with its hook installed; its children stay, detached.
      delete target;
      boxes.erase(boxes.begin() + std::ptrdiff_t(which));
      continue;
    }
    if (what < 200) {
      // Values 0..199 map to codes 0..83, codes 0..31 three times and the rest twice, with a
      // second argument of 0..2.
      const WORD code = WORD(what % 84);
      const int arg = in.Byte() % 3;
      const LPARAM lp = Param(code, in, records, manager);
      target->Perform(SM_ALPHACMD, MakeAcWParam(code, arg), lp);
    } else {
      // Values 200..254, and 255 when the target is the panel, pick one of eight direct actions;
      // 255 lands on the visibility toggle.
      switch (what % 8) {
        case 0: target->Perform(CM_MOUSEENTER, 0, 0); break;
        case 1: target->Perform(CM_MOUSELEAVE, 0, 0); break;
        case 2: target->SetEnabled(!target->Enabled()); break;
        case 3: target->SetBounds(in.Byte() % 200 - 20, in.Byte() % 150 - 20, in.Byte() % 120, in.Byte() % 90); break;
        case 4: target->Repaint(); break;
        case 5: target->SkinData.BeginUpdate(); break;
        case 6: target->SkinData.EndUpdate(in.Byte() & 1); break;
        default: target->SetVisible(!target->Visible()); break;
      }
    }
    // Pumps queued messages after each step so posted work runs against the boxes as they now
    // stand.
    world.app->ProcessMessages();
  }
  // Remaining boxes are destroyed with the form while their hooks are still installed; the
  // following pump handles whatever that queued.
  delete form;
  world.app->ProcessMessages();
  return 0;
}
