// Every framework class answers its own name through a pointer to any of its bases.
#include <string_view>
#include <utility>
#include <vector>

#include "platform/framework/button.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/edit.h"
#include "platform/framework/group_box.h"
#include "platform/framework/image.h"
#include "platform/framework/image_list.h"
#include "platform/framework/label.h"
#include "platform/framework/memo.h"
#include "platform/framework/panel.h"
#include "platform/framework/status_bar.h"
#include "platform/framework/timer.h"
#include "platform/framework/tree_view.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

class ClassNameTest : public FrameworkTest {};

// Each object is reached through a const TObject*, so ClassName must answer the object's dynamic
// class, not the pointer's static one. The controls have form as owner, while Application and
// Screen are used directly.
TEST_F(ClassNameTest, EachClassNamesItself) {
  TForm* form = NewForm(RECT{10, 10, 210, 110});
  // The base classes that are not controls are built on the stack and freed when the test ends.
  TObject object;
  TPersistent persistent;
  TComponent component(nullptr);
  const std::vector<std::pair<std::string_view, const TObject*>> cases = {
      {"TObject", &object},
      {"TPersistent", &persistent},
      {"TComponent", &component},
      {"TControl", new TControl(form)},
      {"TGraphicControl", new TGraphicControl(form)},
      {"TWinControl", new TWinControl(form)},
      {"TCustomControl", new TCustomControl(form)},
      {"TApplication", Application},
      {"TScreen", Screen},
      {"TCustomForm", new TCustomForm(form)},
      {"TForm", form},
      {"TButton", new TButton(form)},
      {"TBitBtn", new TBitBtn(form)},
      {"TCustomEdit", new TCustomEdit(form)},
      {"TEdit", new TEdit(form)},
      {"TMemo", new TMemo(form)},
      {"TCustomPanel", new TCustomPanel(form)},
      {"TPanel", new TPanel(form)},
      {"TCustomLabel", new TCustomLabel(form)},
      {"TLabel", new TLabel(form)},
      {"TCustomGroupBox", new TCustomGroupBox(form)},
      {"TGroupBox", new TGroupBox(form)},
      {"TImage", new TImage(form)},
      {"TImageList", new TImageList(form)},
      {"TTreeView", new TTreeView(form)},
      {"TComboBox", new TComboBox(form)},
      {"TStatusBar", new TStatusBar(form)},
      {"TTimer", new TTimer(form)},
  };
  // The result is compared with a string_view, so the characters are compared, not addresses.
  for (const auto& [name, object_ptr] : cases) EXPECT_EQ(object_ptr->ClassName(), name);
  // A class of the program's own that does not override answers its nearest framework class.
  SolidBox box(nullptr, nullptr, RECT{0, 0, 10, 10}, clRed);
  EXPECT_EQ(box.ClassName(), "TCustomControl");
}

}  // namespace
}  // namespace fwtest
