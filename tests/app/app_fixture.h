#pragma once
// The main window started on the headless screen over a small catalogue of its own: three
// districts (one empty), one organisation of each of the fifteen museum types, one with an
// apostrophe in its name, and organisations whose photographs are one, three, missing,
// damaged, of an unknown extension, large, or declaring an absurd size.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include "app/main/main_form.h"
#include "platform/display/headless/headless_display.h"
#include "platform/framework/application.h"
#include "platform/user/message_box.h"
#include "platform/user/user.h"
#include "tests/data/fixture_db.h"

class TTreeNode;

namespace apptest {

// The fifteen museum types, in the type list's order.
extern const std::vector<std::string> kTypes;
// The icon each type shows.
extern const std::vector<int> kTypeIcons;

// Organisation ids of the test catalogue.
enum Organisation : int {
  kFirstTyped = 1,  // 1..15: one of each type, kTypes[id - 1]
  kApostrophe = 16,
  kOnePhoto = 17,
  kThreePhotos = 18,
  kMissingFirstPhoto = 19,
  kBrokenPhoto = 20,
  kUnknownExtension = 21,
  kLargePhoto = 22,
  kHugeDeclaredPhoto = 23,
  kNoPhotos = 24,
};

// Writes the catalogue (res.dat and res/foto) into `folder`.
void WriteTestCatalogue(const std::filesystem::path& folder);

class AppTest : public ::testing::Test {
 protected:
  AppTest();
  ~AppTest() override;

  // Creates the main window over the test catalogue (or `folder`), runs its start-up and shows it.
  void Start();
  void StartIn(const std::string& folder);

  // Lets the loop run: messages, paints, the idle pass.
  void Pump();
  // Screen point of a control's client point (the control's centre by default).
  POINT ScreenPoint(const TControl& control) const;
  POINT ScreenPoint(const TControl& control, POINT client) const;
  void Click(const TControl& control);
  void ClickAt(POINT screen_point);
  void MoveTo(const TControl& control);

  // The node whose text is `text`, or nullptr.
  TTreeNode* FindNode(const std::string& text) const;
  // The organisation node of `id`, or nullptr.
  TTreeNode* FindOrganisation(int id) const;
  // Clicks the node's row (its parents expanded and the row scrolled in first), as a visitor does.
  void ClickNode(TTreeNode& node);
  // Selects the organisation node of `id` with a click on its row.
  void SelectOrganisation(int id);
  // Clicks into the fragment box and types `text`, one key at a time.
  void TypeFragment(std::string_view text);
  // Opens the type list with a click on its face, then clicks entry `index` of the open list.
  void ChooseType(int index);
  // The tree in pre-order, two spaces per level, text, TAB, data, one node a line.
  std::string TreeDump() const;

  // Message boxes shown, captured instead of shown.
  std::vector<user::MessageBoxRequest> boxes_;

  fixture::TempDir dir_;
  display::HeadlessDisplay screen_;
  user::Session session_;
  std::unique_ptr<TApplication> application_;
  TForm1* form_ = nullptr;

 private:
  user::MessageBoxReporter previous_reporter_;
};

}  // namespace apptest
