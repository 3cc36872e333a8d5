// Ownership, free notification and the loading protocol of layouts built in code.
#include <string>
#include <vector>

#include "platform/framework/label.h"
#include "platform/framework/panel.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

// Shared log for every Recorder and panel in this file. It is a function-local static, so it lives
// across tests, and the fixture's constructor empties it before each one.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Records its Loaded and destruction, and what it saw of the loading state.
class Recorder : public TComponent {
 public:
  Recorder(TComponent* owner, std::string name) : TComponent(owner) { SetName(name); }
  // The destructor body runs before TComponent's destructor, so "~name" comes ahead of anything
  // the base destructor does.
  ~Recorder() override { Journal().push_back("~" + Name()); }
  // The loading flag is read before TComponent::Loaded runs, so the entry shows the state the
  // component held on entry.
  void Loaded() override {
    Journal().push_back("loaded " + Name() + (ComponentState().Contains(csLoading) ? " (loading)" : ""));
    TComponent::Loaded();
  }
  void Notification(TComponent* component, TOperation operation) override {
    if (operation == opRemove) Journal().push_back(Name() + " told of " + component->Name());
  }
};

class RecordingPanel : public TPanel {
 public:
  RecordingPanel(TComponent* owner, std::string name) : TPanel(owner) { SetName(name); }
  void Loaded() override {
    // A control reports reading through its control state rather than the component flag.
    Journal().push_back("loaded " + Name() + (ControlState().Contains(csReadingState) ? " (reading)" : ""));
    TPanel::Loaded();
  }
};

// A layout as a form constructor builds it: components in layout order, loading throughout.
class LayoutForm : public TForm {
 public:
  // Builds the layout in the constructor, the way a form's constructor would, and samples the
  // flags there. during_construction is true only if the form, a plain component and a control are
  // all loading and the control is also reading. OnCreate adds one more component, after loading.
  explicit LayoutForm(TComponent* owner) : TForm(owner) {
    SetName("Form");
    first = new Recorder(this, "first");
    panel = new RecordingPanel(this, "panel");
    panel->SetParent(this);
    label = new TLabel(this);
    label->SetName("label");
    label->SetParent(panel);
    last = new Recorder(this, "last");
    during_construction = ComponentState().Contains(csLoading) && first->ComponentState().Contains(csLoading) &&
                          label->ComponentState().Contains(csLoading) &&
                          label->ControlState().Contains(csReadingState);
    OnCreate = [this](TObject*) {
      Journal().push_back("OnCreate");
      made_in_create = new Recorder(this, "made in OnCreate");
    };
  }
  void Loaded() override {
    Journal().push_back("loaded Form");
    TForm::Loaded();
  }

  Recorder* first = nullptr;
  RecordingPanel* panel = nullptr;
  TLabel* label = nullptr;
  Recorder* last = nullptr;
  Recorder* made_in_create = nullptr;
  bool during_construction = false;
};

class ComponentLoadingTest : public FrameworkTest {
 protected:
  ComponentLoadingTest() { Journal().clear(); }
};

// The journal must hold the form, then first, panel and last; the label is a plain TLabel and
// writes nothing. OnCreate follows at index 4. Every component ends with its loading flag clear,
// including the one made in OnCreate. CreateForm also made this form the main form.
TEST_F(ComponentLoadingTest, LoadedRunsForEveryComponentInCreationOrderThenOnCreate) {
  LayoutForm* form = nullptr;
  app_->CreateForm(&form);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->during_construction);
  // The form first, then each component in creation order, each still marked as loading
  // until its own Loaded has run; OnCreate after all of them.
  const std::vector<std::string> expected = {"loaded Form", "loaded first (loading)", "loaded panel (reading)",
                                             "loaded last (loading)"};
  // This is checked first so that the slice up to begin() + 4 and the read at index 4 stay in
  // range.
  ASSERT_GE(Journal().size(), expected.size() + 1);
  EXPECT_EQ(std::vector<std::string>(Journal().begin(), Journal().begin() + 4), expected);
  EXPECT_EQ(Journal()[4], "OnCreate");
  for (TComponent* c : {static_cast<TComponent*>(form), static_cast<TComponent*>(form->first),
                        static_cast<TComponent*>(form->label), static_cast<TComponent*>(form->made_in_create)})
    EXPECT_FALSE(c->ComponentState().Contains(csLoading)) << c->Name();
  EXPECT_FALSE(form->label->ControlState().Contains(csReadingState));
  EXPECT_EQ(app_->MainForm(), form);
}

TEST_F(ComponentLoadingTest, EndLayoutTwiceLoadsOnce) {
  LayoutForm* form = nullptr;
  app_->CreateForm(&form);
  const std::size_t after_first = Journal().size();
  // A second EndLayout adds no entry, so Loaded does not run again.
  form->EndLayout();
  EXPECT_EQ(Journal().size(), after_first);
}

// The form has no owner, so a unique_ptr frees it. gone is deleted before EndLayout and never
// receives Loaded, while kept still does, flagged as loading.
TEST_F(ComponentLoadingTest, AComponentDeletedWhileLoadingIsNotLoaded) {
  auto form = std::make_unique<TForm>(nullptr);
  new Recorder(form.get(), "kept");
  auto* gone = new Recorder(form.get(), "gone");
  delete gone;
  form->EndLayout();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"~gone", "loaded kept (loading)"}));
}

// Deleting b removes it from the owner's list and from FindComponent. The owner's destruction at
// the closing brace then frees the rest newest first, c before a.
TEST_F(ComponentLoadingTest, OwnerDeletesItsComponentsLastMadeFirst) {
  {
    TComponent owner(nullptr);
    new Recorder(&owner, "a");
    auto* b = new Recorder(&owner, "b");
    new Recorder(&owner, "c");
    EXPECT_EQ(owner.ComponentCount(), 3);
    EXPECT_EQ(owner.FindComponent("b"), b);
    EXPECT_EQ(owner.FindComponent("missing"), nullptr);
    delete b;  // leaves the owner's list
    EXPECT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(owner.FindComponent("b"), nullptr);
  }
  EXPECT_EQ(Journal(), (std::vector<std::string>{"~b", "~c", "~a"}));
}

// After watcher->FreeNotification(watched), deleting watched notifies watcher. The link works both
// ways: deleting a, the one that asked, notifies b, and b's later deletion sends nothing to a,
// which is already gone.
TEST_F(ComponentLoadingTest, FreeNotificationTellsAndForgetsBothWays) {
  TComponent owner(nullptr);
  auto* watcher = new Recorder(&owner, "watcher");
  auto* watched = new Recorder(&owner, "watched");
  watcher->FreeNotification(watched);
  delete watched;
  EXPECT_EQ(Journal(), (std::vector<std::string>{"~watched", "watcher told of watched"}));
  // The other way round: the watcher goes first and the watched one must not tell it later.
  Journal().clear();
  auto* a = new Recorder(&owner, "a");
  auto* b = new Recorder(&owner, "b");
  a->FreeNotification(b);
  delete a;
  delete b;
  EXPECT_EQ(Journal(), (std::vector<std::string>{"~a", "b told of a", "~b"}));
}

TEST_F(ComponentLoadingTest, LabelForgetsItsFocusControlWhenItIsDestroyed) {
  TForm* form = NewForm(RECT{0, 0, 100, 100});
  auto* label = new TLabel(form);
  label->SetParent(form);
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  label->SetFocusControl(panel);
  delete panel;
  EXPECT_EQ(label->FocusControl(), nullptr);
}

// The label lives on the stack with no owner. Deleting the panel leaves the label alive with its
// Parent cleared.
TEST_F(ComponentLoadingTest, AParentGoingAwayDetachesChildrenItDoesNotOwn) {
  TForm* form = NewForm(RECT{0, 0, 100, 100});
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  TLabel label(nullptr);
  label.SetParent(panel);
  EXPECT_EQ(panel->ControlCount(), 1);
  delete panel;
  EXPECT_EQ(label.Parent(), nullptr);
}

}  // namespace
}  // namespace fwtest
