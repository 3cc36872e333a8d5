// The museum card's rules over a plain view and in-memory card rows, with photo files in a
// temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>

#include "app/card/museum_card.h"
#include "app/card/type_icon.h"
#include "tests/app_logic/catalogue_rows.h"

namespace {

// Records each call the card makes on its view into plain fields, so a test reads the outcome
// directly. It starts as an unselected view does: icon at kStartTypeIcon, which is 13 as checked
// below, geometry at kNormalPhoto, and sections shown.
struct ViewModel final : CardView {
  bool card_visible = false;
  std::map<CardField, std::string> fields;
  int icon = kStartTypeIcon;
  bool next_visible = false;
  // Holds the exact path given to LoadPhoto, so tests must build it the same way Photo() does.
  std::string photo;  // the loaded file, empty when cleared
  bool photo_enabled = false;
  PhotoGeometry geometry = kNormalPhoto;
  bool sections_visible = true;

  void ShowCard(bool visible) override { card_visible = visible; }
  void SetField(CardField field, const std::string& text) override { fields[field] = text; }
  int TypeIcon() const override { return icon; }
  void SetTypeIcon(int index) override { icon = index; }
  void ShowNextButton(bool visible) override { next_visible = visible; }
  // Files whose content starts with "bad" cannot be decoded.
  void LoadPhoto(const std::string& file) override {
    std::ifstream in(file);
    std::string content;
    std::getline(in, content);
    // Only a "bad" prefix fails. A file that cannot be opened leaves content empty and is accepted
    // here. The throw comes before photo is assigned, so a failed decode keeps the previous path,
    // which the undecodable-photo test relies on.
    if (content.rfind("bad", 0) == 0) throw std::runtime_error("cannot decode " + file);
    photo = file;
  }
  void ClearPhoto() override { photo.clear(); }
  void EnablePhoto(bool enabled) override { photo_enabled = enabled; }
  int PhotoLeft() const override { return geometry.left; }
  void SetPhotoGeometry(PhotoGeometry g) override { geometry = g; }
  void ShowSections(bool visible) override { sections_visible = visible; }
};

struct Organisation {
  std::map<std::string, CatalogueValue> card;
  std::vector<std::string> photos;
};

// card and photos point into organisations and stay null until OpenCard or OpenPhotos runs, so
// CardValue and PhotoFile need those calls first. std::map keeps element addresses when later
// entries such as organisation 8 are added.
struct DataModel final : CardData {
  std::map<std::int32_t, Organisation> organisations;
  const Organisation* card = nullptr;
  const Organisation* photos = nullptr;
  // One-based: PhotoFile reads photos[position - 1] through at(), which throws std::out_of_range
  // past the end. NextPhoto itself never wraps.
  int position = 1;

  void OpenCard(std::int32_t id) override { card = &organisations.at(id); }
  std::string CardText(std::string_view column) const override { return CardValue(column).Text(); }
  CatalogueValue CardValue(std::string_view column) const override {
    const auto it = card->card.find(std::string(column));
    // An absent column throws, so the card stops at the field that needs it;
    // MissingColumnStopsAtItsField depends on this.
    if (it == card->card.end()) throw std::runtime_error("ADOQuery3: Field '" + std::string(column) + "' not found");
    return it->second;
  }
  void OpenPhotos(std::int32_t id) override {
    photos = &organisations.at(id);
    position = 1;
  }
  int PhotoCount() const override { return int(photos->photos.size()); }
  int PhotoPosition() const override { return position; }
  void FirstPhoto() override { position = 1; }
  void NextPhoto() override { ++position; }
  std::string PhotoFile() const override { return photos->photos.at(std::size_t(position - 1)); }
};

// Each card column holds its own name plus " text", e.g. "nam1" gives "nam1 text", which is the
// title the tests expect. vid carries the type that picks the icon.
Organisation Museum(const std::string& type, std::vector<std::string> photos) {
  Organisation o;
  for (const char* column : {"nam1", "addr", "dat_o", "phone", "razd"}) o.card[column] = TextValue(std::string(column) + " text");
  o.card["vid"] = TextValue(type);
  o.photos = std::move(photos);
  return o;
}

class CardTest : public ::testing::Test {
 protected:
  // The random seed and test name make the folder unique per test. The numbered museums cover one
  // photo (1), three photos (2), a missing file first (3), no photo rows (4), an empty file name
  // (5), an undecodable file (6) and a plain single photo (7).
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("card_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_ / "res" / "foto");
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) Write(name, "picture");
    Write("broken.jpg", "bad bytes");
    data_.organisations[1] = Museum("Галерея", {"a.jpg"});
    data_.organisations[2] = Museum("Школьный музей", {"a.jpg", "b.jpg", "c.jpg"});
    data_.organisations[3] = Museum("Музей природы", {"missing.jpg", "b.jpg"});
    data_.organisations[4] = Museum("Музей природы", {});
    data_.organisations[5] = Museum("Музей природы", {""});
    data_.organisations[6] = Museum("Музей природы", {"broken.jpg"});
    data_.organisations[7] = Museum("Музей природы", {"d.jpg"});
    card_ = std::make_unique<MuseumCard>(view_, data_, Root());
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  void Write(const std::string& name, const std::string& content) {
    std::ofstream(folder_ / "res" / "foto" / name) << content;
  }
  std::string Photo(const std::string& name) const { return Root() + "foto/" + name; }
  // Photo() appends "foto/<name>" to this root, and the view's paths are compared as strings, so
  // both must come from the same root text.
  std::string Root() const { return folder_.string() + "//res/"; }
  // The node lives on the stack only for the call. A data of -1 is a district row, as the tests
  // use it to hide the card.
  void Select(std::intptr_t data) {
    const SelectedNode node{"node", data};
    card_->ShowSelected(&node);
  }

  std::filesystem::path folder_;
  ViewModel view_;
  DataModel data_;
  std::unique_ptr<MuseumCard> card_;
};

TEST(TypeIcon, EachTypeShowsItsPicture) {
  // Two types share icon 0. The fallback 99 must never come back for a listed type.
  const std::pair<const char*, int> cases[] = {
      {"Военно-исторический музей", 12}, {"Галерея", 11},
      {"Историко-краеведческий музей", 9}, {"Исторический музей", 8},
      {"Краеведческий музей", 6}, {"Мини-музей старых вещей", 0},
      {"Музей боевой славы", 13}, {"Музей истории школы", 7},
      {"Музей музыкальных инструментов", 3}, {"Музей природы", 5},
      {"Музей творчества", 4}, {"Музей театра и куклы", 2},
      {"Музейный уголок", 10}, {"Школьный музей", 1},
      {"Этнографический музей", 0},
  };
  for (const auto& [type, icon] : cases) EXPECT_EQ(TypeIconIndex(TextValue(type), 99), icon) << type;
}

TEST(TypeIcon, NoMatchKeepsThePreviousIcon) {
  // Matching is exact: a trailing space, lower case, an empty text, "Все", a null value and an
  // integer each keep the previous icon 7.
  for (const CatalogueValue& type : {TextValue("Галерея "), TextValue("галерея"), TextValue(""), TextValue("Все"),
                                     CatalogueValue(), CatalogueValue(data::Value::Integer(11))}) {
    EXPECT_EQ(TypeIconIndex(type, 7), 7) << type.Text();
  }
  EXPECT_EQ(kStartTypeIcon, 13);
}

// The label joins node text and data, "node" and 2 giving "node - 2". A null selection keeps
// whatever visibility the previous one left, shown or hidden.
TEST_F(CardTest, DistrictHidesOrganisationShowsNoSelectionKeeps) {
  Select(2);
  EXPECT_TRUE(view_.card_visible);
  EXPECT_EQ(view_.fields[CardField::kNodeLabel], "node - 2");
  EXPECT_EQ(view_.fields[CardField::kTitle], "nam1 text");
  EXPECT_EQ(view_.fields[CardField::kType], "Школьный музей");
  EXPECT_EQ(view_.icon, 1);
  card_->ShowSelected(nullptr);
  EXPECT_TRUE(view_.card_visible);
  Select(-1);
  EXPECT_FALSE(view_.card_visible);
  card_->ShowSelected(nullptr);
  EXPECT_FALSE(view_.card_visible);
}

// One photo hides ">>". With three photos, four presses show a, b, c, then a and b again, so the
// card returns to the first after the last.
TEST_F(CardTest, NextButtonHiddenForOnePhotoAndWrapsOverThree) {
  Select(1);
  EXPECT_FALSE(view_.next_visible);
  EXPECT_EQ(view_.photo, Photo("a.jpg"));
  EXPECT_TRUE(view_.photo_enabled);
  Select(2);
  EXPECT_TRUE(view_.next_visible);
  std::vector<std::string> shown = {view_.photo};
  for (int i = 0; i < 4; ++i) {
    card_->NextPhoto();
    shown.push_back(view_.photo);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{Photo("a.jpg"), Photo("b.jpg"), Photo("c.jpg"), Photo("a.jpg"), Photo("b.jpg")}));
}

// Enlarged is left 12, width 845 with sections hidden; normal is left 472, width 385. Moving to a
// card whose first photo loads keeps the enlarged state, while a missing first photo puts the
// normal geometry back.
TEST_F(CardTest, EnlargedSurvivesACardWhoseFirstPhotoLoadsAndEndsAtAMissingOne) {
  Select(1);
  card_->TogglePhotoSize();
  EXPECT_EQ(view_.geometry.left, 12);
  EXPECT_EQ(view_.geometry.width, 845);
  EXPECT_FALSE(view_.sections_visible);
  Select(2);
  EXPECT_EQ(view_.geometry.left, 12);
  EXPECT_FALSE(view_.sections_visible);
  EXPECT_EQ(view_.photo, Photo("a.jpg"));
  card_->TogglePhotoSize();
  EXPECT_EQ(view_.geometry.left, 472);
  EXPECT_EQ(view_.geometry.width, 385);
  EXPECT_TRUE(view_.sections_visible);
  card_->TogglePhotoSize();
  Select(3);  // first photo missing
  EXPECT_EQ(view_.geometry.left, 472);
  EXPECT_TRUE(view_.sections_visible);
  EXPECT_EQ(view_.photo, "");
  EXPECT_FALSE(view_.photo_enabled);
}

TEST_F(CardTest, MissingEmptyNameAndNoPhotosShowNoPicture) {
  // Each pass enlarges on museum 1 first, so every case must undo the enlargement itself.
  for (std::intptr_t id : {3, 4, 5}) {
    Select(1);
    card_->TogglePhotoSize();
    Select(id);
    EXPECT_EQ(view_.photo, "") << id;
    EXPECT_FALSE(view_.photo_enabled) << id;
    EXPECT_EQ(view_.geometry.left, 472) << id;
    EXPECT_TRUE(view_.sections_visible) << id;
  }
  // ">>" stays usable past a missing file.
  Select(3);
  EXPECT_TRUE(view_.next_visible);
  card_->NextPhoto();
  EXPECT_EQ(view_.photo, Photo("b.jpg"));
  EXPECT_TRUE(view_.photo_enabled);
}

TEST_F(CardTest, UndecodablePhotoStopsTheHandlerAndKeepsThePreviousPicture) {
  Select(7);
  ASSERT_EQ(view_.photo, Photo("d.jpg"));
  // Set to an icon no type gives, so reading 5 afterwards proves the icon was rewritten before the
  // photo failed.
  view_.icon = 3;
  EXPECT_THROW(Select(6), std::runtime_error);
  EXPECT_EQ(view_.photo, Photo("d.jpg"));
  EXPECT_TRUE(view_.photo_enabled);
  // Everything before the photograph was already done.
  EXPECT_EQ(view_.fields[CardField::kNodeLabel], "node - 6");
  EXPECT_EQ(view_.icon, 5);
  EXPECT_TRUE(view_.card_visible);
}

TEST_F(CardTest, MissingColumnStopsAtItsField) {
  data_.organisations[8] = Museum("Галерея", {"a.jpg"});
  data_.organisations[8].card.erase("phone");
  // Hiding the card first shows that the failure at the phone field comes before the card is made
  // visible again.
  Select(-1);
  EXPECT_THROW(Select(8), std::runtime_error);
  EXPECT_EQ(view_.fields[CardField::kOpened], "dat_o text");
  EXPECT_EQ(view_.fields.count(CardField::kPhone), 0u);
  EXPECT_FALSE(view_.card_visible);
}

}  // namespace
