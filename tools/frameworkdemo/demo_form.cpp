/*
 * Builds the museum catalogue's demonstration form in code and fills it from a fixed table of
 * districts and their organisations. The constructor sets the form's own properties, then creates
 * the banner, the status bar, the left column (tree and filter) and the right column (card,
 * sections memo, buttons). Every control goes through Make, which sets its bounds and then its
 * parent. The tree is filled only when OnCreate runs: districts become root nodes with zero data,
 * and organisations become children that carry a pointer into the table. The tree's OnChange hands
 * each selection to ShowNode, which reads that pointer back to fill the card.
 */
#include "tools/frameworkdemo/demo_form.h"

#include <string>

#include "platform/framework/application.h"
#include "tools/frameworkdemo/demo_glyphs.h"

namespace demo {
namespace {

// A child made in layout order: bounds first, then the parent (as a layout file would).
template <class C>
C* Make(TComponent* owner, TWinControl* parent, int left, int top, int width, int height) {
  auto* c = new C(owner);
  c->SetBounds(left, top, width, height);
  c->SetParent(parent);
  return c;
}

// Passes a zero width and height. The card's wrapping labels instead use Make with explicit sizes
// and turn AutoSize off.
TLabel* MakeLabel(TComponent* owner, TWinControl* parent, int left, int top, const std::string& caption) {
  auto* label = Make<TLabel>(owner, parent, left, top, 0, 0);
  label->SetCaption(caption);
  return label;
}

struct Organisation {
  const char* name;
  const char* address;
  const char* phone;
  // Sections are separated by "\r\n"; ShowNode hands the whole string to the memo's
  // Lines().SetText, so each section shows on its own line.
  const char* sections;
};

struct District {
  const char* name;
  // A fixed three slots per district; unused slots are all null, and FillTree skips any entry
  // whose name is null.
  Organisation organisations[3];
};

// Holds six organisations in all (three, two and one). The status bar's "Музеев: 6" is fixed text
// and is not counted from this table.
const District kDistricts[] = {
    {"Заречный район",
     {{"Школа № 4 имени А. С. Пушкина", "ул. Садовая, 12, с. Заречье", "8 (812) 555-01-04",
       "Зал боевой славы\r\nИстория школы\r\nКрестьянский быт"},
      {"Дом детского творчества", "пл. Победы, 1, г. Заречный", "8 (812) 555-02-11",
       "Народные промыслы\r\nИгрушки наших бабушек"},
      {"Гимназия № 2", "пр. Мира, 45, г. Заречный", "8 (812) 555-03-27", "Литературная гостиная"}}},
    {"Озёрный район",
     {{"Лицей «Радуга»", "ул. Озёрная, 3, пос. Ладожский", "8 (812) 555-11-30",
       "Природа родного края\r\nМинералы и горные породы"},
      {"Школа № 1", "ул. Ленина, 7, г. Озёрск", "8 (812) 555-12-01", "Музей боевой и трудовой славы"},
      {nullptr, nullptr, nullptr, nullptr}}},
    {"Северный район",
     {{"Средняя школа с. Никольское", "ул. Школьная, 1, с. Никольское", "8 (812) 555-21-15",
       "Этнография\r\nИстория села\r\nВеликая Отечественная война"},
      {nullptr, nullptr, nullptr, nullptr},
      {nullptr, nullptr, nullptr, nullptr}}},
};

}  // namespace

DemoForm::DemoForm(TComponent* owner) : TForm(owner) {
  SetCaption("Музеи образовательных организаций");
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  SetClientWidth(780);
  SetClientHeight(540);
  Font().SetName("Tahoma");
  Font().SetHeight(-13);
  SetShowHint(true);
  BuildBanner();
  // The stated bounds agree with the alignments: 516 + 24 = 540 puts the bar at the bottom of the
  // client area, and the panels below start at y 58 under the banner with 540 - 58 - 24 = 458
  // rows.
  Status = Make<TStatusBar>(this, this, 0, 516, 780, 24);
  Status->SetAlign(alBottom);
  Status->Panels().Add().SetWidth(520);
  Status->Panels().Add().SetText("Музеев: 6");
  // With the form's ShowShow hint setting on, the bar shows the hint of the control under the
  // pointer, which is why most controls below set a hint.
  Status->SetAutoHint(true);
  BuildLeft();
  BuildCard();
  // Filling the tree waits for OnCreate, after all three Build steps have set Tree and the card's
  // controls that ShowNode writes to.
  OnCreate = [this](TObject*) {
    FillTree();
    Tree->FullExpand();
    // After FullExpand, index 0 is the first district and index 1 is that district's first
    // organisation. The null check covers a tree with fewer nodes.
    if (TTreeNode* first = Tree->Items().GetNodeFromIndex(1)) first->SetSelected(true);
  };
}

void DemoForm::BuildBanner() {
  Banner = Make<TPanel>(this, this, 0, 0, 780, 58);
  Banner->SetAlign(alTop);
  Banner->SetBevelOuter(bvNone);
  Banner->SetColor(TColor(0x6E4A2A));  // a deep blue
  Title = MakeLabel(this, Banner, 16, 8, "Музеи образовательных организаций области");
  Title->Font().SetHeight(-19);
  Title->Font().SetStyle(TFontStyles{fsBold});
  Title->Font().SetColor(clWhite);
  Title->SetTransparent(true);
  Subtitle = MakeLabel(this, Banner, 17, 34, "Каталог школьных музеев: районы, организации, разделы экспозиции");
  Subtitle->Font().SetColor(TColor(0xF0DCC8));
  Subtitle->SetTransparent(true);
}

void DemoForm::BuildLeft() {
  // Starts at y 58 under the 58-pixel banner. Its width of 280 is where CardPanel begins.
  LeftPanel = Make<TPanel>(this, this, 0, 58, 280, 458);
  LeftPanel->SetAlign(alLeft);
  LeftPanel->SetBevelOuter(bvNone);
  LeftPanel->SetBorderWidth(6);
  Tree = Make<TTreeView>(this, LeftPanel, 6, 6, 268, 330);
  Tree->SetAlign(alClient);
  Tree->SetHint("Выберите интересующий Вас район и организацию");
  // The only route from a selection to the card. The filter controls below are not read by any
  // code here.
  Tree->OnChange = [this](TObject*, TTreeNode* node) { ShowNode(node); };

  FilterPanel = Make<TPanel>(this, LeftPanel, 6, 336, 268, 116);
  FilterPanel->SetAlign(alBottom);
  FilterPanel->SetBevelOuter(bvNone);
  TypeLabel = MakeLabel(this, FilterPanel, 0, 10, "Тип музея:");
  TypeCombo = Make<TComboBox>(this, FilterPanel, 0, 28, 268, 24);
  TypeCombo->SetStyle(TComboBoxStyle::csDropDownList);
  // The first entry stands for no type filter, which is why SetItemIndex(0) follows.
  for (const char* type : {"Все типы", "Исторический", "Краеведческий", "Литературный", "Военно-исторический"})
    TypeCombo->Items().Add(type);
  TypeCombo->SetItemIndex(0);
  TypeCombo->SetHint("Показать музеи одного типа");
  NameLabel = MakeLabel(this, FilterPanel, 0, 62, "Название содержит:");
  NameEdit = Make<TEdit>(this, FilterPanel, 0, 80, 268, 23);
  NameEdit->SetText("школа");
  NameEdit->SetHint("Часть названия организации");
}

void DemoForm::BuildCard() {
  // x 280 and width 500 are LeftPanel's width and the remaining 780 - 280 of the client width.
  CardPanel = Make<TPanel>(this, this, 280, 58, 500, 458);
  CardPanel->SetAlign(alClient);
  CardPanel->SetBevelOuter(bvNone);
  CardPanel->SetBorderWidth(6);

  Card = Make<TGroupBox>(this, CardPanel, 6, 6, 488, 150);
  Card->SetAlign(alTop);
  Card->SetCaption("Карточка музея");
  MuseumName = Make<TLabel>(this, Card, 14, 24, 460, 40);
  MuseumName->SetAutoSize(false);
  MuseumName->SetWordWrap(true);
  MuseumName->Font().SetHeight(-16);
  MuseumName->Font().SetStyle(TFontStyles{fsBold});
  MuseumName->Font().SetColor(TColor(0x6E4A2A));
  Address = Make<TLabel>(this, Card, 14, 68, 460, 36);
  Address->SetAutoSize(false);
  Address->SetWordWrap(true);
  PhoneLabel = MakeLabel(this, Card, 14, 114, "Телефон:");
  Phone = Make<TEdit>(this, Card, 90, 110, 180, 23);
  Phone->SetReadOnly(true);

  // y 408 = 458 - 6 border - 44, which puts the panel on the bottom of CardPanel's inner area. The
  // memo then takes whatever lies between SectionsHeader and this panel.
  ButtonPanel = Make<TPanel>(this, CardPanel, 6, 408, 488, 44);
  ButtonPanel->SetAlign(alBottom);
  ButtonPanel->SetBevelOuter(bvNone);
  FindButton = Make<TBitBtn>(this, ButtonPanel, 262, 10, 120, 28);
  FindButton->SetCaption("&Найти");
  DrawMagnifier(FindButton->Glyph());
  FindButton->SetDefault(true);
  FindButton->SetHint("Найти музеи по типу и названию");
  CloseButton = Make<TButton>(this, ButtonPanel, 392, 10, 96, 28);
  CloseButton->SetCaption("Закрыть");
  CloseButton->SetCancel(true);
  CloseButton->OnClick = [this](TObject*) { Close(); };

  SectionsHeader = Make<TPanel>(this, CardPanel, 6, 156, 488, 28);
  SectionsHeader->SetAlign(alTop);
  SectionsHeader->SetBevelOuter(bvNone);
  SectionsLabel = MakeLabel(this, SectionsHeader, 0, 8, "Разделы экспозиции:");
  Sections = Make<TMemo>(this, CardPanel, 6, 184, 488, 218);
  Sections->SetAlign(alClient);
  Sections->SetReadOnly(true);
  Sections->SetScrollBars(TScrollStyle::ssVertical);
  Sections->SetHint("Разделы экспозиции музея");
}

void DemoForm::FillTree() {
  TTreeNodes& items = Tree->Items();
  items.BeginUpdate();
  for (const District& d : kDistricts) {
    // Zero data marks a district: ShowNode takes a null Organisation pointer as the sign that a
    // district node is selected.
    TTreeNode* district = items.AddObject(nullptr, d.name, 0);
    for (const Organisation& o : d.organisations)
      if (o.name) items.AddChildObject(district, o.name, reinterpret_cast<std::intptr_t>(&o));
  }
  // Pairs with BeginUpdate so that the tree redraws once after all nodes are added, not once per
  // node.
  items.EndUpdate();
}

void DemoForm::ShowNode(TTreeNode* node) {
  // A null node, or a district's zero data, yields null and takes the summary branch below.
  const auto* o = node ? reinterpret_cast<const Organisation*>(node->Data()) : nullptr;
  if (!o) {
    MuseumName->SetCaption(node ? node->Text() : std::string());
    // For a district this shows its number of child nodes, for example "Организаций: 2" for the
    // second district, and it clears the address for a null node.
    Address->SetCaption(node ? "Организаций: " + std::to_string(node->Count()) : std::string());
    Phone->SetText("");
    Sections->Lines().Clear();
    return;
  }
  MuseumName->SetCaption(o->name);
  Address->SetCaption(std::string("Адрес: ") + o->address);
  Phone->SetText(o->phone);
  // The "\r\n" separators split the string into memo lines, one per exhibition section.
  Sections->Lines().SetText(o->sections);
}

}  // namespace demo
