/*
 * Drives the museum card from the tree's selection through CardView and CardData. ShowSelected
 * opens the organisation's card row and photographs, copies each column into its field and shows
 * the current photograph. NextPhoto steps the photograph cursor round in a loop. TogglePhotoSize
 * flips between the two geometries by reading the view's left edge. The geometry goes back to
 * normal only when no photograph can be shown.
 */
#include "app/card/museum_card.h"

#include <filesystem>

#include "app/card/type_icon.h"
#include "app/store/photo_path.h"

// Asking with an error_code means a missing or unreadable path gives false instead of throwing,
// and a folder also gives false.
bool PhotoFileExists(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

MuseumCard::MuseumCard(CardView& view, CardData& data, std::string photo_root)
    : view_(view), data_(data), photo_root_(std::move(photo_root)) {}

void MuseumCard::ShowSelected(const SelectedNode* node) {
  if (!node) return;
  if (node->data < 0) {
    view_.ShowCard(false);
    return;
  }
  view_.SetField(CardField::kNodeLabel, node->text + " - " + std::to_string(node->data));
  const auto id = std::int32_t(node->data);
  data_.OpenCard(id);
  data_.OpenPhotos(id);
  view_.SetField(CardField::kTitle, data_.CardText("nam1"));
  view_.SetField(CardField::kAddress, data_.CardText("addr"));
  view_.SetField(CardField::kOpened, data_.CardText("dat_o"));
  view_.SetField(CardField::kPhone, data_.CardText("phone"));
  view_.SetField(CardField::kType, data_.CardText("vid"));
  view_.SetField(CardField::kSections, data_.CardText("razd"));
  // The current icon is passed as the fallback, so a type with no known text keeps the previous
  // card's icon.
  view_.SetTypeIcon(TypeIconIndex(data_.CardValue("vid"), view_.TypeIcon()));
  view_.ShowCard(true);
  view_.ShowNextButton(data_.PhotoCount() >= 2);
  // The geometry is kept while the photograph loads, so an enlarged photograph stays enlarged
  // from card to card.
  ShowCurrentPhoto();
}

void MuseumCard::NextPhoto() {
  if (data_.PhotoCount() == 0) {
    ShowNoPhoto();
    return;
  }
  // With 3 photographs at position 3 this goes back to the first; at position 2 it steps to 3.
  if (data_.PhotoPosition() == data_.PhotoCount()) {
    data_.FirstPhoto();
  } else {
    data_.NextPhoto();
  }
  ShowCurrentPhoto();
}

void MuseumCard::ShowCurrentPhoto() {
  if (data_.PhotoCount() != 0) {
    const std::string file = PhotoFilePath(photo_root_, data_.PhotoFile());
    if (PhotoFileExists(file)) {
      // If LoadPhoto throws, EnablePhoto is never reached and the exception leaves this method.
      view_.LoadPhoto(file);
      view_.EnablePhoto(true);
      return;
    }
  }
  ShowNoPhoto();
}

void MuseumCard::ShowNoPhoto() {
  view_.ClearPhoto();
  view_.EnablePhoto(false);
  view_.SetPhotoGeometry(kNormalPhoto);
  view_.ShowSections(true);
}

void MuseumCard::TogglePhotoSize() {
  // Any left edge other than the normal one counts as enlarged, so an unexpected geometry toggles
  // back to normal.
  if (view_.PhotoLeft() == kNormalPhoto.left) {
    view_.SetPhotoGeometry(kEnlargedPhoto);
    view_.ShowSections(false);
  } else {
    view_.SetPhotoGeometry(kNormalPhoto);
    view_.ShowSections(true);
  }
}
