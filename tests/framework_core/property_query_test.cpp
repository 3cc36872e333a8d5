// Published properties by name, as the skin engine asks controls it does not know.
#include <cstdint>
#include <string>

#include "platform/framework/panel.h"
#include "platform/framework/property_query.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

// An edit-like control with the three properties the engine looks for.
class PropertyPanel : public TPanel, public IIntProperties {
 public:
  using TPanel::TPanel;
  // Each name is compared through SamePropertyName, so letter case does not matter. value is
  // written only on a match; on a miss the function returns false and leaves value as it was.
  bool GetIntProperty(std::string_view name, std::int64_t& value) const override {
    if (SamePropertyName(name, "FocusColor")) value = focus_color;
    else if (SamePropertyName(name, "DisabledKind")) value = disabled_kind;
    else if (SamePropertyName(name, "PanelBorder")) value = 1;
    else return false;
    return true;
  }
  bool SetIntProperty(std::string_view name, std::int64_t value) override {
    if (SamePropertyName(name, "FocusColor")) focus_color = TColor(value);
    else if (SamePropertyName(name, "DisabledKind")) disabled_kind = int(value & 3);
    else return false;  // PanelBorder is read-only here
    return true;
  }
  TColor focus_color = clWindow;
  int disabled_kind = 1;  // [dkBlended]
};

using PropertyQueryTest = FrameworkTest;

TEST_F(PropertyQueryTest, PropertiesAreFoundByNameWhateverTheLetterCase) {
  TForm* form = NewForm(RECT{0, 0, 100, 100});
  auto* with = new PropertyPanel(form);
  auto* without = new TPanel(form);
  const struct {
    TObject* object;
    const char* name;
    bool found;
    std::int64_t value;
  } reads[] = {
      {with, "FocusColor", true, std::int64_t(clWindow)},
      {with, "focuscolor", true, std::int64_t(clWindow)},
      {with, "DisabledKind", true, 1},
      {with, "PanelBorder", true, 1},
      {with, "FocusColour", false, -7},
      {with, "", false, -7},
      {without, "FocusColor", false, -7},
      {nullptr, "FocusColor", false, -7},
  };
  for (const auto& r : reads) {
    SCOPED_TRACE(r.name);
    // The sentinel -7 shows whether a failed lookup wrote anything. Every miss, including an
    // object without the interface and a null object, must leave it at -7.
    std::int64_t value = -7;
    EXPECT_EQ(GetIntProperty(r.object, r.name, value), r.found);
    EXPECT_EQ(value, r.value);
    EXPECT_EQ(HasIntProperty(r.object, r.name), r.found);
  }
  // Set is matched regardless of letter case, just as Get is.
  EXPECT_TRUE(SetIntProperty(with, "FOCUSCOLOR", std::int64_t(clYellow)));
  EXPECT_EQ(with->focus_color, clYellow);
  EXPECT_TRUE(SetIntProperty(with, "DisabledKind", 1 | 2));  // [dkBlended, dkGrayed]
  EXPECT_EQ(with->disabled_kind, 3);
  // PanelBorder can be read (true above) but not set, so the two calls give different answers for
  // the same name.
  EXPECT_FALSE(SetIntProperty(with, "PanelBorder", 0));
  EXPECT_FALSE(SetIntProperty(without, "FocusColor", 0));
  EXPECT_FALSE(SetIntProperty(nullptr, "FocusColor", 0));
}

}  // namespace
}  // namespace fwtest
