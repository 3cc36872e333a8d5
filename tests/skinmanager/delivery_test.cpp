// Engine messages: packing, the two truth tests, and delivery down control trees and to forms.
#include <algorithm>
#include <cstdint>

#include "skin/data/engine_delivery.h"
#include "tests/skinmanager/manager_fixture.h"

namespace mgrtest {
namespace {

using namespace skindata;

// The engine code sits in the high word of WParam and the argument in the low word.
TEST(EngineMessagePacking, CodesArgumentsAndPoints) {
  EXPECT_EQ(AC_GETBG_HI, WPARAM(0x220000));
  EXPECT_EQ(AC_SETNEWSKIN_HI, WPARAM(0x10000));
  EXPECT_EQ(AC_KILLTIMERS_HI, WPARAM(82) << 16);
  EXPECT_EQ(SM_ALPHACMD, 41216u);

  struct Case {
    WORD code;
    int arg;
    WPARAM wparam;
    int unpacked_arg;
  };
  // The low word keeps only 16 bits of the argument and is read back signed. For example, 0x18000
  // is stored as 0x8000 and unpacked as -32768; -1 is stored as 0xFFFF.
  const Case cases[] = {
      {AC_UPDATING, 1, 0x80001, 1},
      {AC_PAINTOUTER, 3, 0x280003, 3},
      {AC_SETCHANGEDIFNECESSARY, 0, 0x140000, 0},
      {AC_PAINTOUTER, -1, 0x28FFFF, -1},  // the low word is signed 16-bit
      {AC_PAINTOUTER, 0x18000, 0x288000, -32768},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeAcWParam(c.code, c.arg), c.wparam) << c.code << " " << c.arg;
    EXPECT_EQ(AcCode(c.wparam), c.code);
    EXPECT_EQ(AcArg(c.wparam), c.unpacked_arg);
  }
  // Bits above 31 of a 64-bit WParam never reach the code.
  EXPECT_EQ(AcCode(WPARAM(0xFFFFFFFF00220000ull)), AC_GETBG);

  // PackSmallPoint puts x in the low 16 bits and y in the high 16 bits. For example, (5, 30) gives
  // 0x1E0005. Any pair within signed 16-bit range, negative ones included, comes back unchanged.
  const POINT points[] = {{0, 0}, {5, 30}, {-3, 7}, {-32768, 32767}, {12, -1}};
  for (POINT p : points) {
    const POINT back = UnpackSmallPoint(PackSmallPoint(p.x, p.y));
    EXPECT_EQ(back.x, p.x);
    EXPECT_EQ(back.y, p.y);
  }
  EXPECT_EQ(PackSmallPoint(5, 30), LRESULT(0x1E0005));
}

// A CocSet holds only codes from 0 to 255. Values outside that range are dropped at construction,
// so the set s ends up empty.
TEST(EngineMessagePacking, ClassCodeSets) {
  const CocSet edits{COC_TsEdit, COC_TsMemo, COC_TsAdapterEdit, 255};
  EXPECT_TRUE(edits.Contains(COC_TsEdit));
  // 231 is found only because it equals one of the three named codes in the set.
  EXPECT_TRUE(edits.Contains(231));
  EXPECT_TRUE(edits.Contains(255));
  EXPECT_FALSE(edits.Contains(COC_TsComboBox));
  CocSet s{256, -1, 1000};
  for (int v : {0, 255, 256, -1, 1000}) EXPECT_FALSE(s.Contains(v)) << v;
  // Two class names share one code, so a set holding one of them holds the other as well.
  EXPECT_EQ(COC_TsCheckBox, COC_TsDBCheckBox);
}

class DeliveryTest : public ManagerTest {};

// Sent by handle, only an answer of exactly 1 counts as true. Sent to a control, the answer counts
// as true when its low byte is nonzero. For example, 2 and 0x101 are true only for the control,
// and 0x100 is false for both.
TEST_F(DeliveryTest, GetBoolMsgTestsDifferForHandleAndControl) {
  TForm* form = Form("form");
  TPanel* panel = Panel(form, "panel");
  LRESULT answer = 0;
  Hook(panel, [&](TMessage& m) {
    if (AcCode(m.WParam) != AC_GETHALFVISIBLE) return false;
    m.Result = answer;
    return true;
  });
  const HWND hwnd = panel->Handle();
  struct Case {
    LRESULT answer;
    bool by_handle;
    bool by_control;
  };
  const Case cases[] = {{1, true, true}, {2, false, true}, {0x100, false, false}, {0, false, false}, {0x101, false, true}};
  for (const Case& c : cases) {
    answer = c.answer;
    EXPECT_EQ(GetBoolMsg(hwnd, AC_GETHALFVISIBLE), c.by_handle) << c.answer;
    EXPECT_EQ(GetBoolMsg(panel, AC_GETHALFVISIBLE), c.by_control) << c.answer;
  }
}

// SendAMessage never creates a window. A windowed control without one answers 0, a windowless
// control is called directly, and a destroyed window's handle is no longer served.
TEST_F(DeliveryTest, TrySendMessageNeverMakesAWindow) {
  TForm* form = LoadingForm("form");
  TPanel* panel = Panel(form, "panel");
  TLabel* label = Label(panel, "label");
  Hook(panel, [](TMessage& m) { return m.Result = 7, true; });
  Hook(label, [](TMessage& m) { return m.Result = 9, true; });

  EXPECT_EQ(SendAMessage(panel, AC_GETSKINSTATE), 0);  // windowed, no window: nothing
  EXPECT_FALSE(panel->HandleAllocated());
  EXPECT_FALSE(form->HandleAllocated());
  EXPECT_EQ(SendAMessage(label, AC_GETSKINSTATE), 9);  // windowless: direct dispatch
  EXPECT_EQ(Names(AC_GETSKINSTATE), std::vector<std::string>{"label"});

  panel->HandleNeeded();
  EXPECT_EQ(SendAMessage(panel, AC_GETSKINSTATE), 7);
  const HWND gone = panel->Handle();
  panel->DestroyHandle();
  EXPECT_EQ(SendAMessage(gone, AC_GETSKINSTATE), 0);  // a stale handle is refused
  form->EndLayout();
}

// Records the code of each engine message and answers 42 to every message, engine or not.
struct RecordingSubclass : EngineSubclass {
  std::vector<WORD> codes;
  LRESULT HandleEngineMessage(UINT msg, WPARAM wparam, LPARAM) override {
    if (msg == SM_ALPHACMD) codes.push_back(AcCode(wparam));
    return 42;
  }
};

// While the object is attached, messages sent by handle and by control both reach it instead of
// the window procedure. After DetachSubclass, the window procedure sees the message again.
TEST_F(DeliveryTest, SubclassedWindowIsServedByItsObject) {
  TForm* form = Form("form");
  TPanel* panel = Panel(form, "panel");
  Hook(panel);
  RecordingSubclass object;
  AttachSubclass(panel->Handle(), &object);
  EXPECT_EQ(SendAMessage(panel->Handle(), AC_GETCONTROLCOLOR), 42);
  EXPECT_EQ(SendAMessage(panel, AC_GETCONTROLCOLOR), 42);
  EXPECT_TRUE(journal_.empty());  // the window procedure never saw it
  EXPECT_EQ(object.codes.size(), 2u);
  EXPECT_TRUE(WndIsSkinned(panel->Handle()));
  DetachSubclass(panel->Handle());
  EXPECT_EQ(SendAMessage(panel, AC_GETCONTROLCOLOR), 0);
  EXPECT_EQ(journal_.size(), 1u);
}

// The walk is depth-first, each parent before its children, in child order, and it passes LParam
// through unchanged. Controls still loading get no windows from it.
TEST_F(DeliveryTest, BroadcastReachesEveryControlInOrderWithoutWindows) {
  TForm* form = LoadingForm("form");
  TPanel* a = Panel(form, "a");
  TLabel* a1 = Label(a, "a1");
  TPanel* a2 = Panel(a, "a2");
  TLabel* a21 = Label(a2, "a21");
  TLabel* b = Label(form, "b");
  for (TControl* c : std::vector<TControl*>{a, a1, a2, a21, b}) Hook(c);
  TMessage m{SM_ALPHACMD, AC_SETNEWSKIN_HI, 77, 0};
  AlphaBroadCast(form, m);
  EXPECT_EQ(Names(AC_SETNEWSKIN), (std::vector<std::string>{"a", "a1", "a2", "a21", "b"}));
  for (const Entry& e : journal_) {
    if (e.code == AC_SETNEWSKIN) {
      EXPECT_EQ(e.lparam, 77);
    }
  }
  EXPECT_FALSE(a->HandleAllocated());
  EXPECT_FALSE(a2->HandleAllocated());
  form->EndLayout();
}

// A child that answers AC_CTRLHANDLED with 1 gets the broadcast, but its children are not walked;
// passing it on is left to that child. This holds whether or not the child has a window.
TEST_F(DeliveryTest, SkinnedChildrenPassBroadcastsOnThemselves) {
  TForm* form = Form("form");
  TPanel* skinned = Panel(form, "skinned");
  Label(skinned, "inner");
  TPanel* plain = Panel(form, "plain");
  TLabel* inner2 = Label(plain, "inner2");
  Hook(inner2);
  Hook(skinned, [](TMessage& m) {
    if (AcCode(m.WParam) == AC_CTRLHANDLED) return m.Result = 1, true;
    return false;
  });
  Hook(skinned->Controls(0));
  TMessage m{SM_ALPHACMD, AC_SETNEWSKIN_HI, 0, 0};
  AlphaBroadCast(form, m);
  // The skinned panel got it, without a window too; its child only through the panel itself.
  EXPECT_EQ(Names(AC_SETNEWSKIN), (std::vector<std::string>{"skinned", "inner2"}));
  skinned->HandleNeeded();
  journal_.clear();
  AlphaBroadCast(form, m);
  EXPECT_EQ(Names(AC_SETNEWSKIN), (std::vector<std::string>{"skinned", "inner2"}));
}

// A panel that a test can mark as being destroyed without destroying it.
class DyingPanel : public TPanel {
 public:
  using TPanel::TPanel;
  // Only the component state changes, so the broadcast sees a control being destroyed while the
  // panel stays in the tree.
  void MarkDestroying() { SetComponentState(csDestroying, true); }
  // The flag is cleared again when the panel itself is deleted along with the form.
  ~DyingPanel() override { SetComponentState(csDestroying, false); }
};

// The walk must cope with the child list changing under it. The deleted second panel and its child
// are skipped, the destroying panel gets nothing, and the later siblings are still reached in
// order. The check runs twice: once without windows and once with them.
TEST_F(DeliveryTest, BroadcastSurvivesChildrenDestroyedAndAddedMidWalk) {
  struct Case {
    const char* what;
    bool with_windows;
  };
  for (const Case& c : {Case{"no windows", false}, Case{"windows", true}}) {
    SCOPED_TRACE(c.what);
    journal_.clear();
    TForm* form = Form("form");
    TPanel* first = Panel(form, "first");
    TPanel* second = Panel(form, "second");
    Label(second, "second_child");
    auto* dying = new DyingPanel(form);
    dying->SetName("dying");
    dying->SetParent(form);
    TLabel* third = Label(form, "third");
    TPanel* fourth = Panel(form, "fourth");
    TLabel* fourth_child = Label(fourth, "fourth_child");
    if (c.with_windows) form->HandleNeeded();
    Hook(first, [&](TMessage& m) {
      if (AcCode(m.WParam) != AC_SETNEWSKIN || !second) return false;
      delete second;  // an earlier sibling's handler frees a later one
      second = nullptr;
      Label(form, "added");  // and adds one
      return false;
    });
    for (TControl* k : std::vector<TControl*>{dying, third, fourth, fourth_child}) Hook(k);
    dying->MarkDestroying();
    TMessage m{SM_ALPHACMD, AC_SETNEWSKIN_HI, 0, 0};
    AlphaBroadCast(form, m);
    EXPECT_EQ(Names(AC_SETNEWSKIN), (std::vector<std::string>{"first", "third", "fourth", "fourth_child"}));
    // Deleting the form at the end of each round lets the second round build a fresh tree.
    delete form;
  }
}

// Once a receiver frees the parent being walked, the walk stops, so the hooked sibling b never
// hears the message.
TEST_F(DeliveryTest, ReceiverThatFreesTheWalkedParentEndsTheWalk) {
  TForm* form = Form("form");
  TPanel* holder = Panel(form, "holder");
  TLabel* a = Label(holder, "a");
  Label(holder, "b");
  Hook(holder->Controls(1));
  Hook(a, [&](TMessage& m) {
    if (AcCode(m.WParam) != AC_SETNEWSKIN || !holder) return false;
    delete holder;
    holder = nullptr;
    return false;
  });
  TMessage m{SM_ALPHACMD, AC_SETNEWSKIN_HI, 0, 0};
  AlphaBroadCast(form, m);
  EXPECT_EQ(Names(AC_SETNEWSKIN), std::vector<std::string>{"a"});
  EXPECT_EQ(form->ControlCount(), 0);
}

// Sent to a form's window, the broadcast reaches only the form's direct child windows, in no fixed
// order, hence the sort.
TEST_F(DeliveryTest, HandleFormReachesDirectChildWindowsOnly) {
  TForm* form = Form("form");
  TPanel* a = Panel(form, "a");
  TPanel* a_inner = Panel(a, "a_inner");
  TPanel* b = Panel(form, "b");
  form->HandleNeeded();
  for (TControl* c : std::vector<TControl*>{a, a_inner, b}) Hook(c);
  TMessage m{SM_ALPHACMD, AC_INVALIDATE_HI, 0, 0};
  AlphaBroadCast(form->Handle(), m);
  std::vector<std::string> got = Names(AC_INVALIDATE);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"a", "b"}));
  journal_.clear();
  // Given a control's handle, AlphaBroadCastCheck reaches that control's child windows, not the
  // control itself.
  AlphaBroadCastCheck(nullptr, a->Handle(), m);
  EXPECT_EQ(Names(AC_INVALIDATE), std::vector<std::string>{"a_inner"});
}

// AppBroadCastS walks the application's forms, newest first, and reaches each form only once. A
// form that has no window is reached only through its children. Forms that are registered but not
// owned by the application are reached too.
TEST_F(DeliveryTest, ApplicationBroadcastSkipsLoadingFormsThatOnlyTheRegistryReaches) {
  TForm* ready = Form("ready");
  TForm* loading = LoadingForm("loading");
  TForm* both = Form("both");
  TForm* gone = Form("gone");
  ready->HandleNeeded();
  both->HandleNeeded();
  Hook(ready);
  Hook(loading);
  Hook(both);
  Hook(Label(loading, "loading_label"));
  IntSkinForm(loading);
  IntSkinForm(both);
  IntSkinForm(gone);
  // Deleting a registered form takes it out of the registry without any IntUnSkinForm call.
  delete gone;  // drops out of the registry by itself
  EXPECT_FALSE(IsFormSkinned(gone));

  TMessage m{SM_ALPHACMD, AC_SETNEWSKIN_HI, 5, 0};
  AppBroadCastS(m);
  // Last made first; a form both owned and registered is reached once; the loading form has
  // no window, so only its children hear it, by direct dispatch.
  EXPECT_EQ(Names(AC_SETNEWSKIN), (std::vector<std::string>{"both", "ready", "loading_label"}));
  EXPECT_FALSE(loading->HandleAllocated());

  journal_.clear();
  // SendToHooked reaches registered forms only, so the unregistered form "ready" is missed. Its
  // order follows registration, with the loading form again reached through its label.
  SendToHooked(m);
  EXPECT_EQ(Names(AC_SETNEWSKIN), (std::vector<std::string>{"loading_label", "both"}));
  IntUnSkinForm(loading);
  IntUnSkinForm(both);
  loading->EndLayout();
}

}  // namespace
}  // namespace mgrtest

namespace mgrtest {
namespace {

using namespace skindata;

// A filter that rejects a child still delivers the message to that child but does not walk into
// it. Passing an empty filter restores the full descent.
TEST_F(DeliveryTest, FilterStopsTheDescentButNotTheDelivery) {
  TForm* form = Form("form");
  TPanel* kept_out = Panel(form, "kept_out");
  TLabel* hidden = Label(kept_out, "hidden");
  TPanel* open = Panel(form, "open");
  TLabel* seen = Label(open, "seen");
  for (TControl* c : std::vector<TControl*>{kept_out, hidden, open, seen}) Hook(c);
  SetBroadcastFilter([kept_out](TControl* child) { return child != kept_out; });
  TMessage m{SM_ALPHACMD, AC_SETNEWSKIN_HI, 0, 0};
  AlphaBroadCast(form, m);
  SetBroadcastFilter({});
  EXPECT_EQ(Names(AC_SETNEWSKIN), (std::vector<std::string>{"kept_out", "open", "seen"}));
  journal_.clear();
  AlphaBroadCast(form, m);
  EXPECT_EQ(Names(AC_SETNEWSKIN), (std::vector<std::string>{"kept_out", "hidden", "open", "seen"}));
}

}  // namespace
}  // namespace mgrtest
