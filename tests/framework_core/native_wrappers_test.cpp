// The wrappers of the native edit, memo, combo box and status bar: their properties before
// and after the window exists, and the events raised from the windows' notifications.
#include <string>
#include <vector>

#include "platform/framework/combo_box.h"
#include "platform/framework/edit.h"
#include "platform/framework/label.h"
#include "platform/framework/memo.h"
#include "platform/framework/status_bar.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

// Form() creates the form on first use, so a test can build controls either before or after it is
// shown. Make<C> builds a control owned by that form and parented to it.
class NativeWrappersTest : public FrameworkTest {
 protected:
  TForm* Form() {
    if (!form_) form_ = NewForm(RECT{100, 100, 600, 500}, clBtnFace);
    return form_;
  }
  template <class C>
  C* Make(RECT r) {
    auto* c = new C(Form());
    // The RECT holds left, top, right and bottom. For example, RECT{10, 10, 200, 33} becomes
    // SetBounds(10, 10, 190, 23).
    c->SetBounds(r.left, r.top, r.Width(), r.Height());
    c->SetParent(Form());
    return c;
  }
  TForm* form_ = nullptr;
};

TEST_F(NativeWrappersTest, EditRaisesOnChangeForTypedAndSetText) {
  auto* edit = Make<TEdit>(RECT{10, 10, 200, 33});
  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  ShowAndPump(Form());
  edit->SetFocus();
  Pump();
  // Five Cyrillic letters typed one at a time. Each one raises OnChange, and SelStart counts
  // characters: 5, not the 10 bytes of the UTF-8 text.
  display_.InjectText("Музей");
  Pump();
  EXPECT_EQ(edit->Text(), "Музей");
  EXPECT_EQ(changes, 5);  // one per character typed
  EXPECT_EQ(edit->SelStart(), 5);  // code points, not bytes
  edit->SetText("Школа");
  EXPECT_EQ(changes, 6);
  // Setting text equal to the current text raises no OnChange.
  edit->SetText("Школа");  // unchanged: no event
  EXPECT_EQ(changes, 6);
}

TEST_F(NativeWrappersTest, MemoLinesSplitAtAnyLineEndAndJoinWithCrLf) {
  auto* memo = Make<TMemo>(RECT{10, 10, 300, 150});
  // The three kinds of line end, LF, CR LF and a lone CR, each split a line, giving 4 lines.
  memo->Lines().SetText("Первая\nвторая\r\nтретья\rчетвёртая");
  ASSERT_EQ(memo->Lines().Count(), 4);
  EXPECT_EQ(memo->Lines().Get(3), "четвёртая");
  // The text as set stands; changing a line rebuilds it with CR LF.
  EXPECT_EQ(memo->Text(), "Первая\nвторая\r\nтретья\rчетвёртая");
  memo->Lines().Add("пятая");
  EXPECT_EQ(memo->Text(), "Первая\r\nвторая\r\nтретья\r\nчетвёртая\r\nпятая");
  memo->Lines().Clear();
  EXPECT_EQ(memo->Lines().Count(), 0);
  EXPECT_EQ(memo->Text(), "");
}

TEST_F(NativeWrappersTest, ComboItemsAndSelectionCarryOverWhenTheWindowIsMade) {
  // With no parent the combo has no window. The items, their objects and the index are kept by the
  // wrapper and must reach the window once it is created.
  auto* combo = new TComboBox(Form());  // no parent yet: no window can exist
  combo->Items().AddObject("Исторический", 10);
  combo->Items().AddObject("Краеведческий", 20);
  combo->Items().AddObject("Литературный", 30);
  combo->SetItemIndex(1);
  EXPECT_FALSE(combo->HandleAllocated());
  EXPECT_EQ(combo->Text(), "Краеведческий");
  combo->SetBounds(10, 10, 200, 24);
  combo->SetParent(Form());
  ShowAndPump(Form());
  ASSERT_TRUE(combo->HandleAllocated());
  EXPECT_EQ(combo->Items().Count(), 3);
  EXPECT_EQ(combo->Items().GetObject(2), 30);
  EXPECT_EQ(combo->ItemIndex(), 1);
  const struct {
    int set;
    int index;
    const char* text;
  } by_index[] = {{2, 2, "Литературный"}, {3, -1, ""}, {-5, -1, ""}, {0, 0, "Исторический"}};
  for (const auto& k : by_index) {
    combo->SetItemIndex(k.set);
    EXPECT_EQ(combo->ItemIndex(), k.index) << k.set;
    EXPECT_EQ(combo->Text(), k.text) << k.set;
  }
  // Text selects the first item equal to it, letter case ignored, Cyrillic included.
  combo->SetText("ЛИТЕРАТУРНЫЙ");
  EXPECT_EQ(combo->ItemIndex(), 2);
  // No item matches, so the selection is cleared to -1.
  combo->SetText("Художественный");
  EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(NativeWrappersTest, ComboEventsFollowTheUsersChoice) {
  auto* combo = Make<TComboBox>(RECT{10, 10, 200, 24});
  for (const char* s : {"один", "два", "три"}) combo->Items().Add(s);
  std::vector<std::string> log;
  combo->OnClick = [&](TObject*) { log.push_back("click " + combo->Text()); };
  combo->OnChange = [&](TObject*) { log.push_back("change " + combo->Text()); };
  combo->OnCloseUp = [&](TObject*) { log.push_back("closeup " + std::to_string(combo->ItemIndex())); };
  combo->OnDropDown = [&](TObject*) { log.push_back("dropdown"); };
  ShowAndPump(Form());
  // A change made by the program raises no event; only the user's input does.
  combo->SetItemIndex(0);  // by the program: no event
  EXPECT_TRUE(log.empty());
  combo->SetFocus();
  Pump();
  // With the list closed, Down moves from index 0 to 1 ("два"), raising OnClick and then OnChange,
  // with no drop-down or close-up.
  display_.InjectKey(VK_DOWN);  // closed list: the choice moves, no close-up
  Pump();
  EXPECT_EQ(log, (std::vector<std::string>{"click два", "change два"}));
  log.clear();
  combo->SetDroppedDown(true);
  Pump();
  display_.InjectKey(VK_DOWN);
  // Down moves to index 2 ("три") and Return commits it, so the close-up reports index 2.
  display_.InjectKey(VK_RETURN);
  Pump();
  // Without OnSelect, the choice raises OnChange; the close-up comes after it, committed.
  EXPECT_EQ(log, (std::vector<std::string>{"dropdown", "click три", "change три", "closeup 2"}));
  std::vector<std::string> with_select;
  // Once OnSelect is assigned, the user's choice raises it. Up moves from 2 to 1, which the
  // close-up then reports.
  combo->OnSelect = [&](TObject*) { with_select.push_back("select"); };
  combo->SetDroppedDown(true);
  Pump();
  display_.InjectKey(VK_UP);
  display_.InjectKey(VK_RETURN);
  Pump();
  EXPECT_EQ(with_select, (std::vector<std::string>{"select"}));
  EXPECT_EQ(log.back(), "closeup 1");
}

TEST_F(NativeWrappersTest, TheOpenListTakesItsColoursFromTheComboBoxOrItsHook) {
  auto* combo = Make<TComboBox>(RECT{10, 10, 200, 24});
  for (const char* s : {"один", "два", "три"}) combo->Items().Add(s);
  combo->SetItemIndex(0);
  combo->SetColor(clYellow);
  ShowAndPump(Form());
  // Opens the list and samples a pixel 10 px inside the right edge of the second item, past its
  // text, so the colour read is the background. It then closes the list again.
  auto list_background = [&] {
    combo->SetDroppedDown(true);
    Pump();
    COMBOBOXINFO info{};
    SendMessage(combo->Handle(), CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
    RECT second{};
    SendMessage(info.hwndList, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    POINT at{second.right - 10, (second.top + second.bottom) / 2};  // right of the text
    ClientToScreen(info.hwndList, &at);
    const base::Bgra pixel = Pixel(at.x, at.y);
    combo->SetDroppedDown(false);
    Pump();
    return pixel;
  };
  EXPECT_EQ(list_background(), Bgr(RGB(255, 255, 0)));
  TWndMethod saved = combo->WindowProc;
  // Handles only CN_CTLCOLORLISTBOX and forwards every other message to the saved procedure. The
  // white brush it returns, not the SetBkColor value, is what fills the sampled spot.
  combo->WindowProc = [saved](TMessage& m) {
    if (m.Msg != CN_CTLCOLORLISTBOX) return saved(m);
    SetBkColor(reinterpret_cast<HDC>(m.WParam), RGB(0, 128, 255));
    m.Result = reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
  };
  const base::Bgra hooked = list_background();
  combo->WindowProc = saved;
  EXPECT_EQ(hooked, Bgr(RGB(255, 255, 255)));  // the hook's brush
}

TEST_F(NativeWrappersTest, StatusBarShowsTheHintOfTheControlUnderThePointer) {
  auto* label = Make<TLabel>(RECT{20, 20, 120, 40});
  label->SetAutoSize(false);
  label->SetCaption("Фото");
  // The hint is in the form "short|long". With AutoHint the bar shows the part after the '|'.
  label->SetHint("Фото|Нажмите на фото для увеличения");
  auto* quiet = Make<TLabel>(RECT{20, 100, 120, 120});
  quiet->SetAutoSize(false);
  auto* bar = Make<TStatusBar>(RECT{0, 370, 500, 400});
  bar->SetAlign(alBottom);
  // Only the first panel receives the hint; the second keeps its own text.
  bar->Panels().Add().SetWidth(300);
  bar->Panels().Add().SetText("Всего: 42");
  bar->SetAutoHint(true);
  ShowAndPump(Form());
  auto panel_text = [&](int i) {
    char buffer[256] = {};
    // Reads from the native window, which shows that the text reached the window and not just the
    // wrapper's property.
    SendMessage(bar->Handle(), SB_GETTEXTA, WPARAM(i), reinterpret_cast<LPARAM>(buffer));
    return std::string(buffer);
  };
  display_.InjectPointerMove(CenterOf(label));
  Pump();  // runs dry: the idle pass finds the label
  EXPECT_EQ(bar->Panels()[0].Text(), "Нажмите на фото для увеличения");
  EXPECT_EQ(panel_text(0), "Нажмите на фото для увеличения");
  EXPECT_EQ(panel_text(1), "Всего: 42");
  display_.InjectPointerMove(CenterOf(quiet));
  Pump();
  // The quiet label has no hint, so the panel is emptied rather than keeping the previous hint.
  EXPECT_EQ(panel_text(0), "");
  // Without panels the simple panel takes it.
  bar->Panels().Clear();
  display_.InjectPointerMove(CenterOf(label));
  Pump();
  EXPECT_EQ(bar->SimpleText(), "Нажмите на фото для увеличения");
  // A status bar going away stops listening.
  delete bar;
  display_.InjectPointerMove(CenterOf(quiet));
  Pump();
  // Checked on the application, since the bar no longer exists. The pointer move must update the
  // hint without touching the deleted bar.
  EXPECT_EQ(app_->Hint(), "");
}

}  // namespace
}  // namespace fwtest
