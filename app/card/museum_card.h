#pragma once
// The museum card of the tree's selected node: its fields, type icon, sections and photographs,
// stepped by ">>" and enlarged by a click on the photograph. Errors of the catalogue or of a
// photograph decoder leave the handler where they arise; what was changed before stays.
#include <cstdint>
#include <string>

#include "app/card/card_data.h"
#include "app/card/card_view.h"

struct SelectedNode {
  std::string text;
  std::intptr_t data = 0;  // -1 for a district, else the organisation id
};

class MuseumCard {
 public:
  // photo_root: the executable's folder with its trailing separator, followed by "/res/".
  MuseumCard(CardView& view, CardData& data, std::string photo_root);

  // Shows the card of the selected node: hides it for a district, fills and shows it for an
  // organisation, starting at the first photograph. With no selection (while the tree is being
  // emptied) the card is left as it is.
  void ShowSelected(const SelectedNode* node);
  // Steps to the next photograph, from the last back to the first.
  void NextPhoto();
  // Switches the photograph between its normal and its enlarged geometry; the sections give way
  // to the enlarged photograph.
  void TogglePhotoSize();

  const std::string& PhotoRoot() const { return photo_root_; }

 private:
  // Shows the current photograph when its file exists, else no photograph (normal geometry).
  void ShowCurrentPhoto();
  void ShowNoPhoto();

  CardView& view_;
  CardData& data_;
  std::string photo_root_;
};

// True when the path names something that exists and is not a folder.
bool PhotoFileExists(const std::string& path);
