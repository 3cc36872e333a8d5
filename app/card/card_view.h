#pragma once
// What the museum card changes on screen, so that its rules run over the main window's controls
// and over plain models in tests.
#include <string>


// The card's text fields, by the control that shows them.
enum class CardField {
  kNodeLabel,  // sLabel1: node text " - " node data (covered by the header box)
  kTitle,      // sLabel8: nam1
  kAddress,    // sLabel9: addr
  kOpened,     // sLabel11: dat_o
  kPhone,      // sLabel12: phone
  kType,       // sLabel14: vid
  kSections,   // sMemo1: razd
};

// The photograph's two geometries, in the card panel's coordinates (top 336, height 433 always).
struct PhotoGeometry {
  int left;
  int width;
};
inline constexpr PhotoGeometry kNormalPhoto{472, 385};
inline constexpr PhotoGeometry kEnlargedPhoto{12, 845};
inline constexpr int kPhotoHeight = 433;

class CardView {
 public:
  virtual ~CardView() = default;
  virtual void ShowCard(bool visible) = 0;  // sPanel2
  virtual void SetField(CardField field, const std::string& text) = 0;
  virtual int TypeIcon() const = 0;  // sImage6's item index
  virtual void SetTypeIcon(int index) = 0;
  virtual void ShowNextButton(bool visible) = 0;  // sBitBtn2
  // Decodes the file into the photograph; throws the decoder's error and then keeps the previous
  // picture. A JPEG is decoded no larger than needed to cover the enlarged photograph.
  virtual void LoadPhoto(const std::string& file) = 0;
  virtual void ClearPhoto() = 0;
  virtual void EnablePhoto(bool enabled) = 0;
  virtual int PhotoLeft() const = 0;
  virtual void SetPhotoGeometry(PhotoGeometry geometry) = 0;
  virtual void ShowSections(bool visible) = 0;  // sMemo1 and sLabel7
};
