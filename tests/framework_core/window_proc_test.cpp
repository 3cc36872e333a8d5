// One handler chain for Perform and SendMessage, replaceable WindowProc, reflection of child
// notifications, lazily made windows and the change notifications.
#include <vector>

#include "platform/framework/button.h"
#include "platform/framework/label.h"
#include "platform/framework/panel.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

// A private message number above WM_USER that no framework class handles, so once the hook is
// removed both Perform and SendMessage answer it with 0.
constexpr UINT kProbe = WM_USER + 77;

class WindowProcTest : public FrameworkTest {};

TEST_F(WindowProcTest, HandleAllocatedNeverMakesAWindowButHandleDoes) {
  TForm* form = NewForm(RECT{10, 10, 210, 110});
  // Passing the form to the constructor does not place the panel inside it; only SetParent does,
  // and even that makes no window yet.
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  EXPECT_FALSE(form->HandleAllocated());
  EXPECT_FALSE(panel->HandleAllocated());
  HWND h = panel->Handle();  // the parent's window comes first
  EXPECT_TRUE(IsWindow(h));
  EXPECT_TRUE(form->HandleAllocated());
  // The panel's window was created as a child of the form's window, and FindControl maps the
  // native handle back to the same control object.
  EXPECT_EQ(GetParent(h), form->Handle());
  EXPECT_EQ(FindControl(h), panel);
  // A control without any parent window cannot have one.
  TPanel orphan(nullptr);
  // With no parent there is nowhere to put the window, so Handle throws, and the failed attempt
  // leaves no handle behind.
  EXPECT_THROW(orphan.Handle(), Exception);
  EXPECT_FALSE(orphan.HandleAllocated());
}

TEST_F(WindowProcTest, PerformAndSendMessageRunTheSameReplacedWindowProc) {
  TForm* form = NewForm(RECT{10, 10, 210, 110});
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  ShowAndPump(form);

  std::vector<std::string> seen;
  // Keep the class's own handler so the hook can pass other messages on and be put back at the
  // end.
  TWndMethod saved = panel->WindowProc;
  // The hook answers the probe itself with WParam times two and never calls the saved handler for
  // it; every other message goes on down the chain.
  panel->WindowProc = [&seen, saved](TMessage& m) {
    if (m.Msg == kProbe) {
      seen.push_back("hook " + std::to_string(m.WParam));
      m.Result = LRESULT(m.WParam) * 2;
      return;
    }
    if (m.Msg == CM_TEXTCHANGED) seen.push_back("text changed");
    saved(m);
  };
  EXPECT_EQ(panel->Perform(kProbe, 3, 0), 6);
  // SendMessage goes through the native window, yet reaches the same replaced WindowProc: 4 gives
  // 8, and the order in seen shows both calls.
  EXPECT_EQ(SendMessage(panel->Handle(), kProbe, 4, 0), 8);
  // Framework notifications pass through the hook to the class handlers.
  panel->SetCaption("x");
  EXPECT_EQ(seen, (std::vector<std::string>{"hook 3", "hook 4", "text changed"}));
  // A raw subclass of the window sits in front of the same chain.
  static std::vector<UINT>* raw_seen = nullptr;
  static WNDPROC previous = nullptr;
  std::vector<UINT> raw;
  raw_seen = &raw;
  // SetWindowLongPtr returns the procedure it replaces; chaining to it keeps the framework's
  // chain, so 5 still comes back as 10.
  previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
      panel->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT msg, WPARAM w, LPARAM l) {
        if (msg == kProbe) raw_seen->push_back(msg);
        return CallWindowProc(previous, h, msg, w, l);
      })));
  EXPECT_EQ(SendMessage(panel->Handle(), kProbe, 5, 0), 10);
  EXPECT_EQ(raw.size(), 1u);
  // The raw procedure is removed before its local list goes out of scope.
  SetWindowLongPtr(panel->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  // Putting the saved handler back ends the hook for both paths.
  panel->WindowProc = saved;
  seen.clear();
  // With the saved handler back, the probe is unhandled: both paths give 0 and nothing is logged.
  EXPECT_EQ(panel->Perform(kProbe, 3, 0), 0);
  EXPECT_EQ(SendMessage(panel->Handle(), kProbe, 3, 0), 0);
  EXPECT_TRUE(seen.empty());
}

TEST_F(WindowProcTest, MakingAWindowKeepsSomeoneElsesCreationHookForTheNextWindow) {
  TForm* form = NewForm(RECT{10, 10, 210, 110});
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  HWND taken = nullptr;
  // SetNextCreationHook returns the hook it replaces; that one is moved back at the end.
  user::CreationHook before = user::SetNextCreationHook([&taken](HWND h) { taken = h; });
  HWND made = panel->Handle();  // the form's window and the panel's
  // Making the form's and the panel's windows leaves a hook set by someone else in place rather
  // than consuming it.
  EXPECT_EQ(taken, nullptr);
  EXPECT_EQ(FindControl(made), panel);
  EXPECT_EQ(FindControl(form->Handle()), form);
  // A plain window made outside the framework, using the TForm class name, is the one that
  // consumes the pending hook.
  HWND plain = CreateWindowEx(0, "TForm", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(taken, plain);
  DestroyWindow(plain);
  user::SetNextCreationHook(std::move(before));
}

TEST_F(WindowProcTest, WindowlessControlGetsMessagesThroughItsWindowProc) {
  TForm* form = NewForm(RECT{10, 10, 210, 110});
  auto* label = new TLabel(form);
  label->SetParent(form);
  int probes = 0;
  TWndMethod saved = label->WindowProc;
  label->WindowProc = [&probes, saved](TMessage& m) {
    if (m.Msg == kProbe) ++probes;
    saved(m);
  };
  // The label has no window, so the message goes straight to its WindowProc.
  label->Perform(kProbe, 0, 0);
  EXPECT_EQ(probes, 1);
  // WM_GETTEXT answers from the caption.
  label->SetCaption("Тип музея");
  char buffer[64] = {};
  // The result counts bytes, not letters: eight two-byte Cyrillic letters and one space in UTF-8
  // make 17.
  EXPECT_EQ(label->Perform(WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 17);
  EXPECT_STREQ(buffer, "Тип музея");
  label->WindowProc = saved;
}

TEST_F(WindowProcTest, ParentReflectsChildNotificationsToTheChildControl) {
  TForm* form = NewForm(RECT{10, 10, 210, 110});
  auto* button = new TButton(form);
  button->SetParent(form);
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  ShowAndPump(form);
  int clicks = 0;
  button->OnClick = [&clicks](TObject*) { ++clicks; };
  // MAKEWPARAM puts the control id 0 in the low word and BN_CLICKED in the high word; the parent
  // finds the button by the handle in LParam and passes the click to it, so OnClick runs exactly
  // once.
  SendMessage(form->Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(button->Handle()));
  EXPECT_EQ(clicks, 1);

  std::vector<UINT> reflected;
  TWndMethod saved = panel->WindowProc;
  panel->WindowProc = [&reflected, saved](TMessage& m) {
    // Reflected notifications fall in this range. The hook answers them with 42 without calling
    // the saved handler, so 42 coming back from the form shows the parent returns the child's
    // result.
    if (m.Msg >= CN_BASE && m.Msg < CN_BASE + 0x400) {
      reflected.push_back(m.Msg);
      m.Result = 42;
      return;
    }
    saved(m);
  };
  // Laid out like NMHDR, with the sender's handle first; the parent uses that handle to find the
  // child.
  struct {
    HWND from;
    UINT_PTR id;
    UINT code;
  } header{panel->Handle(), 0, 0};
  EXPECT_EQ(SendMessage(form->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)), 42);
  // Only CtlType and hwndItem are set; the parent locates the target control through hwndItem.
  DRAWITEMSTRUCT item;
  item.CtlType = ODT_BUTTON;
  item.hwndItem = panel->Handle();
  EXPECT_EQ(SendMessage(form->Handle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)), 42);
  // The colour messages carry the child's handle in LParam.
  EXPECT_EQ(SendMessage(form->Handle(), WM_CTLCOLOREDIT, 0, reinterpret_cast<LPARAM>(panel->Handle())), 42);
  EXPECT_EQ(SendMessage(form->Handle(), WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(panel->Handle())), 42);
  // Each parent message is reflected as its CN_ counterpart, in the order it was sent.
  EXPECT_EQ(reflected, (std::vector<UINT>{CN_NOTIFY, CN_DRAWITEM, CN_CTLCOLOREDIT, CN_CTLCOLORSTATIC}));
  panel->WindowProc = saved;
}

TEST_F(WindowProcTest, ChangeNotificationsReachTheControl) {
  TForm* form = NewForm(RECT{10, 10, 210, 110});
  auto* outer = new TPanel(form);
  outer->SetParent(form);
  auto* inner = new TPanel(form);
  inner->SetParent(outer);
  auto* label = new TLabel(form);
  label->SetParent(outer);
  ShowAndPump(form);

  std::vector<std::string> log;
  // Wraps a control's WindowProc to log the change notifications by name and then pass every
  // message on; log is captured by reference, name by value.
  auto hook = [&log](TControl* c, const std::string& name) {
    TWndMethod saved = c->WindowProc;
    c->WindowProc = [&log, saved, name](TMessage& m) {
      switch (m.Msg) {
        case CM_VISIBLECHANGED: log.push_back(name + " visible " + std::to_string(m.WParam)); break;
        case CM_SHOWINGCHANGED: log.push_back(name + " showing"); break;
        case CM_ENABLEDCHANGED: log.push_back(name + " enabled"); break;
        case CM_COLORCHANGED: log.push_back(name + " color"); break;
        case CM_FONTCHANGED: log.push_back(name + " font"); break;
        case CM_TEXTCHANGED: log.push_back(name + " text"); break;
        default: break;
      }
      saved(m);
    };
  };
  hook(outer, "outer");
  hook(inner, "inner");
  hook(label, "label");

  // Hiding the outer panel makes the inner panel's window invisible too, though the inner panel's
  // own visibility was never touched.
  outer->Hide();
  EXPECT_FALSE(inner->Showing());
  EXPECT_FALSE(IsWindowVisible(inner->Handle()));
  outer->Show();
  EXPECT_TRUE(inner->Showing());
  // Per the expected log, disabling notifies only the outer panel.
  outer->SetEnabled(false);
  // The colour change reaches the label but not the inner panel, and the font change reaches all
  // three.
  outer->SetColor(clRed);
  outer->Font().SetHeight(-19);  // the children use the parent's font
  label->SetCaption("a");
  label->SetCaption("a");  // unchanged: no notification
  // Hiding goes from the outside in; showing shows the children first, so the parent's
  // window appears complete.
  EXPECT_EQ(log, (std::vector<std::string>{"outer visible 0", "outer showing", "inner showing", "outer visible 1",
                                           "inner showing", "outer showing", "outer enabled", "outer color", "label color",
                                           "outer font", "inner font", "label font", "label text"}));
  EXPECT_EQ(label->Font().Height(), -19);
  EXPECT_TRUE(label->ParentFont());
  // Giving the label a font of its own ends its use of the parent's font.
  label->Font().SetHeight(-11);
  EXPECT_FALSE(label->ParentFont());
}

TEST_F(WindowProcTest, ControlListChangeIsPerformedOnTheParent) {
  TForm* form = NewForm(RECT{10, 10, 210, 110});
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  std::vector<LPARAM> changes;
  TWndMethod saved = panel->WindowProc;
  panel->WindowProc = [&changes, saved](TMessage& m) {
    // The parent receives CM_CONTROLLISTCHANGE with LParam 1 when a child is inserted and 0 when
    // it is removed, so the expected list is {1, 0}.
    if (m.Msg == CM_CONTROLLISTCHANGE) changes.push_back(m.LParam);
    saved(m);
  };
  auto* label = new TLabel(form);
  label->SetParent(panel);
  label->SetParent(nullptr);
  EXPECT_EQ(changes, (std::vector<LPARAM>{1, 0}));
  panel->WindowProc = saved;
}

}  // namespace
}  // namespace fwtest
