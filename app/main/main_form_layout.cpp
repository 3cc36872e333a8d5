// TForm1's layout: every control with its parent, bounds, alignment, font, colour, caption,
// hint and tab order, created in layout order.
#include <array>
#include <string_view>

#include "app/artwork/artwork.h"
#include "app/card/type_icon.h"
#include "app/main/main_form.h"
#include "app/main/main_form_parts.h"
#include "platform/framework/button.h"
#include "platform/framework/group_box.h"
#include "platform/framework/panel.h"
#include "platform/framework/picture.h"
#include "platform/framework/streams.h"
#include "skin/controls/buttons/bit_btn.h"
#include "skin/controls/images/alpha_image_list.h"
#include "skin/controls/images/s_image.h"
#include "skin/controls/labels/s_label.h"

namespace {

constexpr std::string_view kCaption = "..:: Каталог музеев образовательных организаций ::..";
constexpr std::string_view kTreeHint =
    "Выберите интересующий Вас район и образовательную организацию. Справа Вы увидите карточку музея.";
constexpr std::string_view kPhotoHint = "Нажмите на фото для увеличения";
// The type list's entries, in display order. The first is the same text as
// CatalogueStore::kAllTypes, so choosing it adds no type condition to the organisation filter.
constexpr std::array<std::string_view, 16> kTypeItems = {
    "Все",
    "Военно-исторический музей",
    "Галерея",
    "Историко-краеведческий музей",
    "Исторический музей",
    "Краеведческий музей",
    "Мини-музей старых вещей",
    "Музей боевой славы",
    "Музей истории школы",
    "Музей музыкальных инструментов",
    "Музей природы",
    "Музей творчества",
    "Музей театра и куклы",
    "Музейный уголок",
    "Школьный музей",
    "Этнографический музей",
};
constexpr TColor kComboBackground = 0x00D7F0FF;  // RGB(255, 240, 215)
// The section under every picture: clear, so the pictures lie on their parents' backgrounds.
constexpr std::string_view kImageSection = "CHECKBOX";

using skincontrols::TsAlphaImageList;
using skincontrols::TsImage;
using skincontrols::TsLabel;

// Creates a control owned by `owner`, which deletes it, then names it, sets its parent and sets
// its bounds, in that order. The caller gets a raw pointer that it must not delete.
template <class Control>
Control* Place(TComponent* owner, TWinControl* parent, const char* name, int left, int top, int width, int height) {
  auto* control = new Control(owner);  // owned by the form, deleted with it
  control->SetName(name);
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}

// Sets every font property at once. The style defaults to empty, so a call without a style leaves
// the font plain.
void SetFont(TControl& control, const char* face, int height, TColor color, TFontStyles style = {}) {
  TFont& font = control.Font();
  font.SetName(face);
  font.SetHeight(height);
  font.SetColor(color);
  font.SetStyle(style);
}

// A label whose size stays as laid out.
TsLabel* FixedLabel(TComponent* owner, TWinControl* parent, const char* name, int left, int top, int width, int height) {
  TsLabel* label = Place<TsLabel>(owner, parent, name, left, top, width, height);
  // With autosize off, the centring and word wrap set on these labels act within the laid-out
  // width and not within a box shrunk to the caption.
  label->SetAutoSize(false);
  return label;
}

// A label that keeps its own font colour under every skin.
void KeepOwnColour(TsLabel& label) { label.SetUseSkinColor(false); }

TsImage* SkinnedImage(TComponent* owner, TWinControl* parent, const char* name, int left, int top, int width,
                      int height) {
  TsImage* image = Place<TsImage>(owner, parent, name, left, top, width, height);
  image->SkinData.SetSkinSection(kImageSection);
  return image;
}

// Scaled to fit the control with its aspect ratio kept.
void Fit(TsImage& image) {
  image.SetStretch(true);
  image.SetProportional(true);
}

// Copies the embedded bytes into a memory stream, decodes them as JPEG and hands the decoded
// picture to the caller, which passes it on to a control's Picture.
std::unique_ptr<TGraphic> EmbeddedJpeg(std::span<const std::uint8_t> bytes) {
  auto picture = std::make_unique<TJPEGImage>();
  TMemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  picture->LoadFromStream(stream);
  return picture;
}

}  // namespace

// Builds the form in a fixed order. The card panel must exist before the type image list, because
// sImage6, made there, receives the list. The skin manager and the provider come last, after every
// control.
void TForm1::CreateLayout() {
  SetName("Form1");
  SetCaption(std::string(kCaption));
  SetBorderStyle(TFormBorderStyle::bsToolWindow);
  SetPosition(TPosition::poScreenCenter);
  // The minimum and the maximum are both 1280 x 1000, so the window cannot be resized away from
  // the bounds set next.
  Constraints = TSizeConstraints{1280, 1000, 1280, 1000};
  SetBounds(0, 0, 1280, 1000);
  SetColor(clBtnFace);
  SetFont(*this, "Tahoma", -11, clWindowText);

  // A 100-pixel banner across the top; the panels below start at top 100 so they sit under it.
  sImage1 = SkinnedImage(this, this, "sImage1", 0, 0, 1274, 100);
  sImage1->SetAlign(alTop);
  sImage1->Picture().SetGraphic(EmbeddedJpeg(artwork::BannerJpeg()));

  sImage2 = SkinnedImage(this, this, "sImage2", 64, 100, 1211, 863);
  Fit(*sImage2);
  sImage2->Picture().SetGraphic(EmbeddedJpeg(artwork::BackgroundJpeg()));

  // Made before the panels. Its top of 939 equals 100 + 839, the banner plus the panels' height,
  // so banner, panels and bar stack without overlap.
  sStatusBar1 = CreateStatusBar(this, this);

  // 395 pixels wide on the left. sPanel2 starts at 395 and is 879 wide, and 395 + 879 = 1274, the
  // banner's width.
  sPanel1 = Place<skincontrols::TsPanel>(this, this, "sPanel1", 0, 100, 395, 839);
  sPanel1->SetAlign(alLeft);
  sPanel1->SetCaption("");
  sPanel1->SetTabOrder(1);
  CreateTreePanel();

  sPanel2 = Place<skincontrols::TsPanel>(this, this, "sPanel2", 395, 100, 879, 839);
  sPanel2->SetAlign(alClient);
  sPanel2->SetCaption("");
  SetFont(*sPanel2, "Tahoma", -19, clWindowText);
  // Starts hidden, so at start-up the form shows the tree side but no card.
  sPanel2->SetVisible(false);
  sPanel2->SetTabOrder(2);
  CreateCardPanel();

  // The type icons: 14 PNG pictures of 91 x 91 with their alpha, kept as they are and decoded
  // at every draw.
  sAlphaImageList1 = new TsAlphaImageList(this);  // owned by the form
  sAlphaImageList1->SetName("sAlphaImageList1");
  sAlphaImageList1->SetSize(artwork::kTypeIconSize, artwork::kTypeIconSize);
  sAlphaImageList1->SetShareImages(true);
  sAlphaImageList1->UseCache = false;
  for (int i = 0; i < artwork::kTypeIconCount; ++i)
    sAlphaImageList1->AddImage(artwork::TypeIconPng(i), artwork::TypeIconName(i));
  // Needs sImage6 from CreateCardPanel. The start index is set only after the list is attached.
  sImage6->SetImages(sAlphaImageList1);
  SetTypeIconIndex(kStartTypeIcon);
  CreateSkinManager();
  CreateSkinProvider();
}

void TForm1::CreateTreePanel() {
  sTreeView2 = CreateTreeView(this, sPanel1, std::string(kTreeHint));

  // Docked to the bottom of sPanel1. Top 684 plus height 154 is 838, one pixel inside the
  // 839-pixel panel.
  sPanel3 = Place<skincontrols::TsPanel>(this, sPanel1, "sPanel3", 1, 684, 393, 154);
  sPanel3->SetAlign(alBottom);
  sPanel3->SetCaption("");
  SetFont(*sPanel3, "Tahoma", -19, clWindowText);
  sPanel3->SetTabOrder(1);

  sLabel2 = Place<TsLabel>(this, sPanel3, "sLabel2", 9, 6, 89, 23);
  sLabel2->SetCaption("Тип музея");

  std::vector<std::string> items(kTypeItems.begin(), kTypeItems.end());
  sComboBox1 = CreateTypeList(this, sPanel3, items, kComboBackground);

  sLabel3 = Place<TsLabel>(this, sPanel3, "sLabel3", 8, 72, 248, 23);
  sLabel3->SetCaption("Наименование организации");

  sEdit1 = CreateFragmentBox(this, sPanel3);

  sBitBtn1 = Place<skinbuttons::TsBitBtn>(this, sPanel3, "sBitBtn1", 288, 6, 100, 131);
  // The CR-LF pair breaks the caption onto two lines on the tall 100 x 131 button.
  sBitBtn1->SetCaption("Развернуть/\r\nсвернуть");
  SetFont(*sBitBtn1, "Tahoma", -16, clWindowText);
  sBitBtn1->SetTabOrder(2);
}

void TForm1::CreateCardPanel() {
  // A 312-pixel header docked at the top of the card panel; it holds the card's upper labels and
  // the type icon.
  sGroupBox1 = Place<skincontrols::TsGroupBox>(this, sPanel2, "sGroupBox1", 1, 1, 877, 312);
  sGroupBox1->SetAlign(alTop);
  sGroupBox1->SetCaption("");
  sGroupBox1->SetTabOrder(1);

  // The full-width header labels span 15 to 865 (15 + 850). sLabel11 below, at 648 + 217, ends on
  // the same right edge.
  sLabel8 = FixedLabel(this, sGroupBox1, "sLabel8", 15, 30, 850, 50);
  sLabel8->SetAlignment(taCenter);
  sLabel8->SetWordWrap(true);
  SetFont(*sLabel8, "Tahoma", -21, clMaroon, {fsBold});
  KeepOwnColour(*sLabel8);

  sLabel9 = FixedLabel(this, sGroupBox1, "sLabel9", 15, 87, 850, 58);
  sLabel9->SetAlignment(taCenter);
  sLabel9->SetWordWrap(true);

  // Shows one picture from sAlphaImageList1, chosen by index through SetTypeIconIndex. The picture
  // is centred and scaled into the 850 x 97 box with its proportions kept.
  sImage6 = SkinnedImage(this, sGroupBox1, "sImage6", 15, 124, 850, 97);
  sImage6->SetCenter(true);
  Fit(*sImage6);
  sImage6->SetTransparent(true);

  sLabel14 = FixedLabel(this, sGroupBox1, "sLabel14", 15, 229, 850, 23);
  sLabel14->SetAlignment(taCenter);
  SetFont(*sLabel14, "Tahoma", -19, clMaroon, {fsBold});
  KeepOwnColour(*sLabel14);

  // Caption and value pairs share the row at top 276: the captions are at 15 and 501, the values
  // at 238 and 648.
  sLabel6 = Place<TsLabel>(this, sGroupBox1, "sLabel6", 15, 276, 192, 23);
  sLabel6->SetCaption("Контактный телефон:");

  sLabel12 = Place<TsLabel>(this, sGroupBox1, "sLabel12", 238, 276, 72, 23);
  SetFont(*sLabel12, "Tahoma", -19, clBlack);
  KeepOwnColour(*sLabel12);

  sLabel5 = Place<TsLabel>(this, sGroupBox1, "sLabel5", 501, 276, 137, 23);
  sLabel5->SetCaption("Дата открытия:");

  sLabel11 = FixedLabel(this, sGroupBox1, "sLabel11", 648, 276, 217, 23);
  sLabel11->SetAlignment(taCenter);
  SetFont(*sLabel11, "Tahoma", -19, clBlack);
  KeepOwnColour(*sLabel11);

  // Lies under the header box, which covers it: a windowless control paints below windows.
  sLabel1 = Place<TsLabel>(this, sPanel2, "sLabel1", 808, 264, 0, 0);

  sLabel7 = Place<TsLabel>(this, sPanel2, "sLabel7", 16, 319, 203, 23);
  sLabel7->SetCaption("Разделы экспозиции");
  SetFont(*sLabel7, "Tahoma", -19, clWindowText, {fsBold});
  // Opaque on the button-face colour, with its own font colour kept under every skin, so the label
  // paints its own background instead of showing what lies under it.
  sLabel7->SetColor(clBtnFace);
  sLabel7->SetTransparent(false);
  KeepOwnColour(*sLabel7);

  sMemo1 = CreateSectionsMemo(this, sPanel2);

  // The clickable photograph, 385 x 433 from top 336, ends at 769. The button below starts at 792
  // on the same left edge of 472.
  sImage3 = SkinnedImage(this, sPanel2, "sImage3", 472, 336, 385, 433);
  sImage3->SetCenter(true);
  Fit(*sImage3);
  sImage3->SetCursor(crHandPoint);
  sImage3->SetHint(std::string(kPhotoHint));

  sBitBtn2 = Place<skinbuttons::TsBitBtn>(this, sPanel2, "sBitBtn2", 472, 792, 393, 33);
  sBitBtn2->SetCaption(">>");
  sBitBtn2->SetTabOrder(3);
}
