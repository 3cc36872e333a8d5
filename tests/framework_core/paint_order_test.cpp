// Windowless children are painted by their parent in list order, always under the windowed
// children; PaintTo renders the same picture into any DC.
#include "platform/framework/label.h"
#include "platform/framework/panel.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

class PaintOrderTest : public FrameworkTest {};

TEST_F(PaintOrderTest, WindowlessChildrenPaintInListOrderUnderWindowedSiblings) {
  TForm* form = NewForm(RECT{100, 100, 400, 300}, clWhite);
  // The windowed box comes first in the list, yet covers the spot made after it.
  new SolidBox(form, form, RECT{50, 50, 150, 150}, clGreen);
  auto* under = new SolidSpot(form, form, RECT{100, 20, 200, 120}, clRed);
  auto* over = new SolidSpot(form, form, RECT{120, 30, 220, 130}, clBlue);
  ShowAndPump(form);
  const POINT origin{100, 100};
  auto at = [&](int x, int y) { return Pixel(origin.x + x, origin.y + y); };
  EXPECT_EQ(at(110, 25), Bgr(RGB(255, 0, 0)));   // red alone
  EXPECT_EQ(at(130, 40), Bgr(RGB(0, 0, 255)));   // blue, later in the list, over red
  EXPECT_EQ(at(125, 100), Bgr(RGB(0, 128, 0)));  // the windowed box over both
  EXPECT_EQ(at(210, 125), Bgr(RGB(0, 0, 255)));
  EXPECT_EQ(at(10, 10), Bgr(RGB(255, 255, 255)));

  // Bringing the red spot to the front of the list paints it over the blue one, still
  // under the box.
  under->BringToFront();
  Pump();
  EXPECT_EQ(at(130, 40), Bgr(RGB(255, 0, 0)));
  EXPECT_EQ(at(125, 100), Bgr(RGB(0, 128, 0)));
  // Hiding a windowless control repaints what it covered.
  under->Hide();
  over->Hide();
  Pump();
  EXPECT_EQ(at(130, 40), Bgr(RGB(255, 255, 255)));
}

TEST_F(PaintOrderTest, ALabelInsideAGroupBoxRectangleIsCovered) {
  TForm* form = NewForm(RECT{0, 0, 400, 300}, clWhite);
  auto* card = new TPanel(form);
  card->SetBounds(0, 0, 400, 300);
  card->SetParent(form);
  auto* header = new SolidBox(form, card, RECT{1, 1, 399, 200}, clGreen);
  auto* label = new TLabel(form);
  label->SetParent(card);
  label->SetColor(clRed);
  label->SetTransparent(false);
  label->SetCaption("Hidden under the header");
  label->SetLeft(300);
  label->SetTop(150);
  ShowAndPump(form);
  ASSERT_GT(label->Width(), 10);
  EXPECT_EQ(Pixel(label->Left() + 2, label->Top() + 2), Bgr(RGB(0, 128, 0)));
  // Moved out of the header's rectangle it shows.
  label->SetTop(250);
  Pump();
  EXPECT_EQ(Pixel(label->Left() + 1, label->Top() + 1), Bgr(RGB(255, 0, 0)));
  EXPECT_EQ(header->Parent(), card);
}

TEST_F(PaintOrderTest, PaintToRendersWindowedAndWindowlessChildrenAtAnOffset) {
  TForm* form = NewForm(RECT{0, 0, 200, 100}, clWhite);
  new SolidSpot(form, form, RECT{10, 10, 60, 60}, clRed);
  new SolidBox(form, form, RECT{40, 40, 100, 90}, clGreen);
  ShowAndPump(form);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = gdi::CreateBitmap32(260, 160);
  ASSERT_NE(bitmap, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const base::Surface32* pixels = gdi::SurfaceOf(bitmap);
  ASSERT_NE(pixels, nullptr);
  const base::Bgra untouched = pixels->At(5, 5);
  form->PaintTo(dc, 30, 20);
  EXPECT_EQ(pixels->At(30 + 15, 20 + 15), Bgr(RGB(255, 0, 0)));    // the red spot
  EXPECT_EQ(pixels->At(30 + 50, 20 + 50), Bgr(RGB(0, 128, 0)));    // the box above it
  EXPECT_EQ(pixels->At(30 + 150, 20 + 80), Bgr(RGB(255, 255, 255)));  // the form's face
  EXPECT_EQ(pixels->At(5, 5), untouched);                            // outside
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST_F(PaintOrderTest, PrintClientPaintsTheControlAndItsWindowlessChildrenIntoTheGivenDC) {
  struct Case {
    const char* what;
    UINT msg;
    LPARAM flags;
    bool hidden;
    bool painted;
  };
  const Case cases[] = {
      {"WM_PRINTCLIENT", WM_PRINTCLIENT, PRF_CLIENT, false, true},
      {"WM_PRINT asking for the client", WM_PRINT, PRF_CLIENT, false, true},
      {"WM_PRINTCLIENT to a hidden control", WM_PRINTCLIENT, PRF_CLIENT, true, true},
      {"WM_PRINTCLIENT checking visibility, hidden", WM_PRINTCLIENT, PRF_CLIENT | PRF_CHECKVISIBLE, true, false},
      {"WM_PRINTCLIENT checking visibility, shown", WM_PRINTCLIENT, PRF_CLIENT | PRF_CHECKVISIBLE, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TForm* form = NewForm(RECT{0, 0, 200, 100}, clWhite);
    auto* box = new SolidBox(form, form, RECT{20, 10, 120, 90}, clGreen);
    new SolidSpot(form, box, RECT{10, 10, 30, 30}, clRed);
    ShowAndPump(form);
    if (c.hidden) box->Hide();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = gdi::CreateBitmap32(100, 80);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const base::Surface32* pixels = gdi::SurfaceOf(bitmap);
    ASSERT_NE(pixels, nullptr);
    const base::Bgra untouched = pixels->At(50, 50);
    ASSERT_NE(untouched, Bgr(RGB(0, 128, 0)));
    SendMessage(box->Handle(), c.msg, reinterpret_cast<WPARAM>(dc), c.flags);
    EXPECT_EQ(pixels->At(50, 50), c.painted ? Bgr(RGB(0, 128, 0)) : untouched);  // the box itself
    EXPECT_EQ(pixels->At(15, 15), c.painted ? Bgr(RGB(255, 0, 0)) : untouched);  // its windowless child
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    delete form;
  }
}

}  // namespace
}  // namespace fwtest
