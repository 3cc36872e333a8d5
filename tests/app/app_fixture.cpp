/*
 * Builds a small museum catalogue on disk and implements the AppTest fixture, which drives the
 * main form on a headless screen the way a user would. WriteTestCatalogue appends inserts to the
 * shared schema SQL and writes BMP and JPEG files next to it. The constructor records every
 * message box instead of showing it and creates the application. Start writes the catalogue into
 * the temporary folder and then opens the form there. Each injected input is followed by Pump, so
 * the form has reacted before a test asserts anything.
 */
#include "tests/app/app_fixture.h"

#include <jpeglib.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/controls/controls.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/edit.h"
#include "skin/paint/png_graphic.h"
#include "platform/framework/tree_nodes.h"
#include "platform/framework/tree_view.h"

namespace apptest {

const std::vector<std::string> kTypes = {
    "Военно-исторический музей", "Галерея", "Историко-краеведческий музей", "Исторический музей",
    "Краеведческий музей", "Мини-музей старых вещей", "Музей боевой славы", "Музей истории школы",
    "Музей музыкальных инструментов", "Музей природы", "Музей творчества", "Музей театра и куклы",
    "Музейный уголок", "Школьный музей", "Этнографический музей",
};
// Entry i is the icon index expected for kTypes[i], so both vectors must keep the same length and
// order; indices 5 and 14 both map to 0.
const std::vector<int> kTypeIcons = {12, 11, 9, 8, 6, 0, 13, 7, 3, 5, 4, 2, 10, 1, 0};

namespace {

// Wraps the text in single quotes and doubles each apostrophe, as SQL string literals need: Школа
// 'Радуга' becomes 'Школа ''Радуга'''.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

// A 24-bit BMP of one colour.
void WriteBmp(const std::filesystem::path& file, int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // Each pixel row is padded to a multiple of four bytes: a width of 41 gives 123 bytes, rounded
  // up to a stride of 124.
  const int stride = (width * 3 + 3) & ~3;
  const std::uint32_t image_size = std::uint32_t(stride * height);
  // The 54 header bytes are the 14-byte file header followed by the 40-byte info header.
  std::string bytes(54 + image_size, '\0');
  // Stores v little-endian in the four bytes starting at `at`.
  auto put32 = [&bytes](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, std::uint32_t(bytes.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, std::uint32_t(width));
  put32(22, std::uint32_t(height));
  // Sets 1 colour plane and 24 bits per pixel; the high bytes of both fields stay zero from the
  // string's initial fill.
  bytes[26] = 1;
  bytes[28] = 24;
  put32(34, image_size);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Pixels are written in blue, green, red order, as 24-bit BMP stores them.
      const std::size_t at = 54 + std::size_t(y * stride + x * 3);
      bytes[at] = char(b);
      bytes[at + 1] = char(g);
      bytes[at + 2] = char(r);
    }
  fixture::WriteBytes(file, bytes);
}

// A grey baseline JPEG of the given size.
std::string JpegBytes(int width, int height) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates and grows `buffer` itself, so it must be released with free once its bytes
  // have been copied out.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // Must come after in_color_space is set, because the defaults are chosen from the colour space.
  jpeg_set_defaults(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(std::size_t(width) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      row[std::size_t(x) * 3] = std::uint8_t(x);
      row[std::size_t(x) * 3 + 1] = std::uint8_t(y);
      row[std::size_t(x) * 3 + 2] = 128;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  // The copy is taken before the compressor is destroyed and the buffer freed.
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return bytes;
}

// A small JPEG whose frame header declares width x height.
std::string JpegDeclaring(int width, int height) {
  std::string bytes = JpegBytes(16, 16);
  // Looks for the baseline frame marker FF C0; the bound keeps the writes up to i + 8 inside the
  // string.
  for (std::size_t i = 0; i + 9 < bytes.size(); ++i) {
    if (std::uint8_t(bytes[i]) == 0xFF && std::uint8_t(bytes[i + 1]) == 0xC0) {
      // After the marker come two length bytes and one precision byte, then the height and the
      // width, each big-endian: 12000 becomes 0x2E, 0xE0. Only the header changes, while the scan
      // data still encodes 16 x 16.
      bytes[i + 5] = char(height >> 8);
      bytes[i + 6] = char(height & 0xFF);
      bytes[i + 7] = char(width >> 8);
      bytes[i + 8] = char(width & 0xFF);
      break;
    }
  }
  return bytes;
}

}  // namespace

void WriteTestCatalogue(const std::filesystem::path& folder) {
  std::string sql(fixture::CatalogueSchemaSql());
  sql += "INSERT INTO mun VALUES (1, 'Восточный район'), (2, 'Западный район'), (3, 'Пустой район');\n";
  auto organisation = [&sql](int id, int district, const std::string& name, const std::string& type) {
    sql += "INSERT INTO uz VALUES (" + std::to_string(id) + ", " + std::to_string(district) + ", " + Quoted(name) +
           ", " + Quoted("Музей организации " + std::to_string(id)) + ", 'ул. Мира, " + std::to_string(id) +
           "', '2001-09-01', '2-11-" + std::to_string(10 + id) + "', " + Quoted(type) +
           ", 'Раздел первый' || char(13,10) || 'Раздел второй');\n";
  };
  // Ids 1 to 15 alternate between districts 1 and 2, with odd ids in district 1. District 3
  // receives no organisation at all.
  for (int i = 0; i < int(kTypes.size()); ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "Организация %02d", i + 1);
    organisation(i + 1, 1 + i % 2, name, kTypes[std::size_t(i)]);
  }
  organisation(kApostrophe, 1, "Школа 'Радуга'", "Галерея");
  organisation(kOnePhoto, 2, "Фото одно", "Галерея");
  organisation(kThreePhotos, 2, "Фото три", "Школьный музей");
  organisation(kMissingFirstPhoto, 2, "Фото пропавшее", "Музей природы");
  organisation(kBrokenPhoto, 2, "Фото битое", "Музей природы");
  organisation(kUnknownExtension, 2, "Фото странное", "Музей природы");
  organisation(kLargePhoto, 2, "Фото большое", "Музей природы");
  organisation(kHugeDeclaredPhoto, 2, "Фото огромное", "Музей природы");
  // The trailing space makes this type match no entry of kTypes.
  organisation(kNoPhotos, 2, "Фото нет", "Галерея ");
  // The literal ids 17 to 23 must stay equal to the enum values kOnePhoto to kHugeDeclaredPhoto.
  // Id 24 gets no row, and id 19's first file is never written to disk.
  sql += "INSERT INTO foto (id_uz, foto) VALUES (17, 'one.bmp'), (18, 'a.bmp'), (18, 'b.bmp'), (18, 'c.bmp'),"
         " (19, 'missing.bmp'), (19, 'b.bmp'), (20, 'broken.jpg'), (21, 'photo.xyz'), (22, 'large.jpg'),"
         " (23, 'huge.jpg');\n";
  fixture::WriteDatabase(folder / "res.dat", sql);
  const std::filesystem::path photos = folder / "res" / "foto";
  std::filesystem::create_directories(photos);
  WriteBmp(photos / "one.bmp", 40, 30, 200, 0, 0);
  WriteBmp(photos / "a.bmp", 40, 30, 255, 0, 0);
  WriteBmp(photos / "b.bmp", 41, 30, 0, 255, 0);
  WriteBmp(photos / "c.bmp", 42, 30, 0, 0, 255);
  // Starts with the JPEG start and APP0 markers but is otherwise not a JPEG.
  fixture::WriteBytes(photos / "broken.jpg", "\xFF\xD8\xFF\xE0 not a picture at all");
  // A valid BMP whose extension names no known picture format.
  WriteBmp(photos / "photo.xyz", 40, 30, 0, 0, 0);
  fixture::WriteBytes(photos / "large.jpg", JpegBytes(2000, 1000));
  fixture::WriteBytes(photos / "huge.jpg", JpegDeclaring(12000, 9000));
}

// session_ takes screen_, which works because screen_ is declared, and so constructed, before
// session_.
AppTest::AppTest() : screen_(SIZE{1280, 1000}), session_(screen_) {
  // Every box is recorded and answered with IDOK, so no test blocks waiting on a dialog.
  previous_reporter_ = user::SetMessageBoxReporter([this](const user::MessageBoxRequest& request) {
    boxes_.push_back(request);
    return IDOK;
  });
  application_ = std::make_unique<TApplication>();
  Application->Initialize();
  RegisterEnginePictureFormats();
}

AppTest::~AppTest() {
  // Destroys the application, and with it the form it owns, before the previous reporter returns,
  // so boxes raised during teardown are still recorded.
  application_.reset();
  user::SetMessageBoxReporter(previous_reporter_);
}

void AppTest::Start() {
  WriteTestCatalogue(dir_.path());
  StartIn(dir_.Folder());
}

void AppTest::StartIn(const std::string& folder) {
  // The fixture never deletes form_; the Application owner frees it when application_ is reset.
  form_ = new TForm1(Application, folder);  // owned by the application
  form_->EndLayout();
  form_->Show();
  Pump();
}

void AppTest::Pump() {
  // The second pass handles messages that the idle pass posted.
  Application->ProcessMessages();
  Application->Idle();
  Application->ProcessMessages();
}

POINT AppTest::ScreenPoint(const TControl& control) const {
  return ScreenPoint(control, POINT{control.Width() / 2, control.Height() / 2});
}

POINT AppTest::ScreenPoint(const TControl& control, POINT client) const { return control.ClientToScreen(client); }

void AppTest::Click(const TControl& control) {
  ClickAt(ScreenPoint(control));
}

void AppTest::ClickAt(POINT screen_point) {
  // Far enough apart that two clicks at one place never make a double click.
  screen_.AdvanceClock(1000);
  screen_.InjectClick(screen_point);
  Pump();
}

void AppTest::MoveTo(const TControl& control) {
  screen_.InjectPointerMove(ScreenPoint(control));
  Pump();
}

// Walks the tree in pre-order and returns the first match, so a duplicated text yields the node
// nearest the top.
TTreeNode* AppTest::FindNode(const std::string& text) const {
  for (TTreeNode* node = form_->sTreeView2->Items().GetFirstNode(); node; node = node->GetNext())
    if (node->Text() == text) return node;
  return nullptr;
}

TTreeNode* AppTest::FindOrganisation(int id) const {
  for (TTreeNode* node = form_->sTreeView2->Items().GetFirstNode(); node; node = node->GetNext())
    if (node->Data() == id) return node;
  return nullptr;
}

void AppTest::ClickNode(TTreeNode& node) {
  const HWND tree = form_->sTreeView2->Handle();
  // Expands the node's parents and scrolls its row into view, so the rectangle below can be read.
  SendMessage(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(node.ItemId()));
  Pump();
  RECT row{};
  const HTREEITEM item = node.ItemId();
  // TVM_GETITEMRECT expects the item handle in the first bytes of the RECT. With TRUE it returns
  // only the text part of the row.
  std::memcpy(static_cast<void*>(&row), &item, sizeof item);  // the rectangle carries the item in
  // An ASSERT inside a helper only returns from the helper, so the calling test carries on after a
  // failure here.
  ASSERT_TRUE(SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&row)));
  POINT at{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
  ClientToScreen(tree, &at);
  ClickAt(at);
}

void AppTest::SelectOrganisation(int id) {
  TTreeNode* node = FindOrganisation(id);
  ASSERT_NE(node, nullptr) << "no node for organisation " << id;
  ClickNode(*node);
}

void AppTest::TypeFragment(std::string_view text) {
  Click(*form_->sEdit1);
  screen_.InjectText(text);
  Pump();
}

void AppTest::ChooseType(int index) {
  Click(*form_->sComboBox1);
  // Opening the list is what creates the list window that CB_GETCOMBOBOXINFO reports.
  ASSERT_TRUE(form_->sComboBox1->DroppedDown()) << "a click on the face opens the list";
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  SendMessage(form_->sComboBox1->Handle(), CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
  ASSERT_NE(info.hwndList, nullptr);
  RECT client{};
  GetClientRect(info.hwndList, &client);
  RECT item{};
  // The wheel brings an entry below or above the shown rows into view.
  for (int turn = 0; turn < 20; ++turn) {
    SendMessage(info.hwndList, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&item));
    // The entry is clickable once its whole rectangle lies within the list's client area.
    if (item.top >= 0 && item.bottom <= client.bottom) break;
    POINT middle{client.right / 2, client.bottom / 2};
    ClientToScreen(info.hwndList, &middle);
    screen_.InjectWheel(middle, item.top < 0 ? 120 : -120);
    Pump();
  }
  POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  ClientToScreen(info.hwndList, &at);
  ClickAt(at);
}

std::string AppTest::TreeDump() const {
  std::string out;
  for (TTreeNode* node = form_->sTreeView2->Items().GetFirstNode(); node; node = node->GetNext())
    out += std::string(std::size_t(node->Level()) * 2, ' ') + node->Text() + "\t" + std::to_string(node->Data()) + "\n";
  return out;
}

}  // namespace apptest
