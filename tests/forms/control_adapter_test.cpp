// Plain controls of the manager's class lists handed to the skinner of their category.
#include "platform/framework/button.h"
#include "platform/framework/edit.h"
#include "skin/controls/buttons/foreign_buttons.h"
#include "skin/controls/buttons/std_button_skin.h"
#include "skin/forms/control_adapter.h"
#include "tests/forms/forms_fixture.h"

namespace formstest {
namespace {

using namespace skinforms;

constexpr int kButtons = 1;  // "ThirdButtons"

class Marker : public TacAdaptedControl {
 public:
  Marker(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {
    log_.push_back("+" + name_);
  }
  ~Marker() override { log_.push_back("-" + name_); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

class AdapterTest : public FormsTest {
 protected:
  AdapterTest() {
    RegisterControlSkinner(kButtons, [this](TWinControl& c) { return std::make_unique<Marker>(log_, c.Name()); });
  }
  ~AdapterTest() override {
    // The markers write into log_: the form and its controls go while it still exists.
    delete form_;
    form_ = nullptr;
    RegisterControlSkinner(kButtons, {});
  }
  TButton* Button(const std::string& name, std::intptr_t tag = 0) {
    auto* b = new TButton(form_);
    b->SetName(name);
    b->SetTag(tag);
    b->SetBounds(10, 10, 80, 24);
    b->SetParent(form_);
    return b;
  }
  std::vector<std::string> log_;
};

TEST_F(AdapterTest, ListedPlainControlsAreSkinnedUntilTheyOrTheSkinGo) {
  MakeForm(bsToolWindow, RECT{100, 100, 500, 400});
  TButton* plain = Button("plain");
  Button("excepted", kExceptTag);
  auto* edit = new TEdit(form_);
  edit->SetName("edit");
  edit->SetParent(form_);
  TButton* second = Button("second");
  ShowAndPump();
  ASSERT_NE(provider_->Adapter(), nullptr);
  EXPECT_TRUE(provider_->Adapter()->IsAdapted(plain));
  EXPECT_FALSE(provider_->Adapter()->IsAdapted(edit));
  EXPECT_EQ(log_, (std::vector<std::string>{"+plain", "+second"}));
  delete second;
  EXPECT_EQ(provider_->Adapter()->Count(), 1);
  EXPECT_EQ(log_.back(), "-second");
  manager_->SetActive(false);
  Pump();
  EXPECT_EQ(log_.back(), "-plain");
  manager_->SetActive(true);
  Pump();
  EXPECT_EQ(log_.back(), "+plain");
}

// The real skinner of the button list: the button takes the skinned face while the form is
// skinned, gives it back when the skin goes, and a button deleted while skinned goes cleanly.
class ForeignButtonTest : public FormsTest {
 protected:
  ForeignButtonTest() { skinbuttons::RegisterForeignButtonSkinner(); }
  ~ForeignButtonTest() override {
    delete form_;
    form_ = nullptr;
    RegisterControlSkinner(kButtons, {});
  }
};

TEST_F(ForeignButtonTest, APlainButtonIsSkinnedWhileTheFormIs) {
  MakeForm(bsToolWindow, RECT{100, 100, 500, 400});
  auto* plain = new TButton(form_);
  plain->SetName("plain");
  plain->SetBounds(10, 10, 80, 24);
  plain->SetParent(form_);
  auto* doomed = new TButton(form_);
  doomed->SetName("doomed");
  doomed->SetBounds(10, 50, 80, 24);
  doomed->SetParent(form_);
  ShowAndPump();
  EXPECT_NE(skinbuttons::FindButtonSkin(plain), nullptr);
  ASSERT_NE(skinbuttons::FindButtonSkin(doomed), nullptr);
  delete doomed;
  EXPECT_EQ(provider_->Adapter()->Count(), 1);
  manager_->SetActive(false);
  Pump();
  EXPECT_EQ(skinbuttons::FindButtonSkin(plain), nullptr);
  manager_->SetActive(true);
  Pump();
  EXPECT_NE(skinbuttons::FindButtonSkin(plain), nullptr);
}

}  // namespace
}  // namespace formstest
