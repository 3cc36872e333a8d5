// The skinned frame of a form on the headless screen: the hit code of every part, the painted
// frame and client background, the window region's corners, the caption's ellipsis.
#include "tests/forms/forms_fixture.h"

#include "platform/user/icons.h"
#include "skin/forms/frame_region.h"

namespace formstest {
namespace {

using namespace skinforms;

// One probe of the frame's hit test: the name is streamed into the failure message, the point is
// resolved against the window size, and the hit code is what WM_NCHITTEST must answer there.
struct HitCase {
  const char* name;
  POINT p;  // window coordinates; negative values count from the right / bottom edge
  LRESULT hit;
};

// Negative coordinates count back from the far edge. With a 400 x 300 window, {-1, 0} becomes
// {399, 0} and {-2, -2} becomes {398, 298}. Zero and positive values pass unchanged, so {0, 0}
// stays the top-left pixel.
POINT Resolve(POINT p, SIZE size) { return POINT{p.x < 0 ? size.cx + p.x : p.x, p.y < 0 ? size.cy + p.y : p.y}; }

TEST_F(FormsTest, ToolWindowHitCodes) {
  MakeForm(bsToolWindow, RECT{100, 100, 500, 400});
  ShowAndPump();
  ASSERT_TRUE(provider_->Skinned());
  const RECT close = provider_->Buttons().close.rect;
  // The form is 400 px wide. The close button sits 9 px in from the right edge, is 16 px wide and
  // spans rows 4 to 20, which gives {375, 4, 391, 20}.
  EXPECT_EQ(close, (RECT{400 - 9 - 16, 4, 400 - 9, 20}));
  // A tool window's edges answer HTBORDER rather than sizing codes. The corner pixels cut by the
  // region answer HTNOWHERE. The close.left - 1 and close.left/top cases pin the button's edges:
  // its left and top pixels are inside it, and the column just left of it is caption. {3, 26} is
  // the client origin checked in the paint test.
  const HitCase cases[] = {
      {"cut top-left corner", {0, 0}, HTNOWHERE},
      {"cut top-right corner", {-1, 0}, HTNOWHERE},
      {"cut bottom-left corner", {0, -1}, HTNOWHERE},
      {"top-left corner, kept", {2, 2}, HTBORDER},
      {"bottom-right corner, kept", {-2, -2}, HTBORDER},
      {"top border", {200, 1}, HTBORDER},
      {"left border", {1, 150}, HTBORDER},
      {"right border", {-2, 150}, HTBORDER},
      {"bottom border", {200, -2}, HTBORDER},
      {"caption", {200, 12}, HTCAPTION},
      {"caption left of close", {close.left - 1, 12}, HTCAPTION},
      {"close", {close.left + 8, 12}, HTCLOSE},
      {"close, top-left pixel", {close.left, close.top}, HTCLOSE},
      {"client", {200, 150}, HTCLIENT},
      {"client, first pixel", {3, 26}, HTCLIENT},
  };
  // This must equal the window size given by the bounds (500 - 100, 400 - 100), or negative
  // offsets land off the right and bottom edges.
  const SIZE size{400, 300};
  for (const HitCase& c : cases) EXPECT_EQ(HitAt(Resolve(c.p, size)), c.hit) << c.name;
}

TEST_F(FormsTest, SizeableWindowWithEveryButtonHitCodes) {
  MakeForm(bsSizeable, RECT{50, 50, 550, 450}, {biSystemMenu, biMinimize, biMaximize, biHelp});
  ShowAndPump();
  ASSERT_TRUE(provider_->Skinned());
  // The layout depends on the display's frame and caption metrics, so the expected positions are
  // derived from them rather than fixed.
  const int f = GetSystemMetrics(SM_CXFRAME);
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  const TitleLayout& l = provider_->Buttons();
  // The close button's right edge is 3 px plus the larger of 4 and the frame width in from the 500
  // px edge. With f = 4: close ends at 493, maximise at 475, minimise at 457, and help at 433,
  // since it sits a further 6 px in.
  const int x0 = 500 - 3 - std::max(4, f);
  EXPECT_EQ(l.close.rect.right, x0);
  EXPECT_EQ(l.max.rect.right, x0 - 18);
  EXPECT_EQ(l.min.rect.right, x0 - 36);
  // The extra 6 px leaves a gap between help and minimise; the case at help.right + 3 probes it
  // and expects caption.
  EXPECT_EQ(l.help.rect.right, x0 - 54 - 6);
  const RECT icon = provider_->IconRect();
  ASSERT_GT(icon.Width(), 0);
  EXPECT_EQ(icon.left, f + 2);
  // Integer halves, so {375, 4, 391, 20} gives (383, 12).
  const auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
  // The caption band's vertical middle below the top frame; with f = 4 and a 19 px caption it is
  // row 13.
  const int band = f + caption / 2;
  // A sizeable frame answers directional sizing codes. {-3, -2} resolves to (497, 398) and still
  // sizes, while the extreme pixel (499, 399) is cut by the region.
  const HitCase cases[] = {
      {"close", centre(l.close.rect), HTCLOSE},
      {"maximise", centre(l.max.rect), HTMAXBUTTON},
      {"minimise", centre(l.min.rect), HTMINBUTTON},
      {"help", centre(l.help.rect), HTHELP},
      {"gap between help and minimise", {l.help.rect.right + 3, band}, HTCAPTION},
      {"icon", centre(icon), HTSYSMENU},
      {"caption", {250, band}, HTCAPTION},
      {"top-left, kept", {2, 2}, HTTOPLEFT},
      {"top", {250, 1}, HTTOP},
      {"left", {1, 200}, HTLEFT},
      {"right", {-2, 200}, HTRIGHT},
      {"bottom", {250, -2}, HTBOTTOM},
      {"bottom-right, kept", {-3, -2}, HTBOTTOMRIGHT},
      {"cut bottom-right", {-1, -1}, HTNOWHERE},
      {"client", {250, 200}, HTCLIENT},
  };
  const SIZE size{500, 400};
  for (const HitCase& c : cases) EXPECT_EQ(HitAt(Resolve(c.p, size)), c.hit) << c.name;
}

TEST_F(FormsTest, PaintsTheFrameTheTitleAndTheClientFromTheCache) {
  MakeForm(bsToolWindow, RECT{100, 100, 500, 400});
  ShowAndPump();
  // The client pixel at (200, 150) is read straight from this cache further down, so it must
  // exist.
  ASSERT_NE(provider_->Cache(), nullptr);
  // Border mask on the left border, the active title in the band, the glyph at the close
  // button, the FORM colour in the client area, the desktop through the cut corner.
  EXPECT_EQ(ScreenPixel({1, 150}), kFrameColour);
  EXPECT_EQ(ScreenPixel({60, 6}), Bgr(kTitleActive));
  const RECT close = provider_->Buttons().close.rect;
  EXPECT_EQ(ScreenPixel({close.left + 2, close.top + 2}), kGlyph[0]);
  EXPECT_EQ(provider_->Cache()->At(200, 150), Bgr(kFormColour));
  EXPECT_EQ(ScreenPixel({200, 150}), Bgr(kFormColour));
  // Sampled at screen (10, 10), which is outside the form at (100, 100). The cut corner at window
  // (0, 0) must show the same colour, so the region lets the desktop through there.
  const base::Bgra desktop = display_.Screenshot().At(10, 10);
  EXPECT_EQ(ScreenPixel({0, 0}), desktop);
  // The client area's origin is where the frame's header ends.
  const FrameMetrics m = provider_->Metrics();
  // The same origin is the first client pixel in the hit test and the offset the provider reports
  // to children.
  EXPECT_EQ(m.OffsetX(), 3);
  EXPECT_EQ(m.OffsetY(), 26);
  // The header ends exactly where the client begins: no row lies between them.
  EXPECT_EQ(m.HeaderBottom(), m.OffsetY());
}

TEST_F(FormsTest, InactiveFrameTakesTheInactiveTitle) {
  MakeForm(bsToolWindow, RECT{100, 100, 500, 400});
  ShowAndPump();
  // Deactivate, then reactivate, checking the title after each, so a frame stuck on either look
  // fails.
  SendMessage(form_->Handle(), WM_NCACTIVATE, FALSE, 0);
  Pump();
  EXPECT_EQ(ScreenPixel({60, 6}), Bgr(kTitleInactive));
  SendMessage(form_->Handle(), WM_NCACTIVATE, TRUE, 0);
  Pump();
  EXPECT_EQ(ScreenPixel({60, 6}), Bgr(kTitleActive));
}

TEST_F(FormsTest, RegionCutsTheMagentaCornerPixelsOfTheBorderMask) {
  MakeForm(bsToolWindow, RECT{100, 100, 500, 400});
  ShowAndPump();
  const skindata::Skin& skin = *manager_->CurrentSkin();
  // The cut-outs of the FORM section's border mask for a 400 x 300 window; the vector comparison
  // also fixes their order.
  const std::vector<RECT> cuts = FrameCutOuts(skin, skin.GetSkinIndex("FORM"), -1, SIZE{400, 300});
  // Top rows: (0..1, 0), (10..11, 0 -> 398..399), (0, 1), (11, 1 -> 399); bottom row 11 -> 299.
  const std::vector<RECT> expected{{0, 0, 2, 1},     {398, 0, 400, 1},     {0, 1, 1, 2},
                                   {399, 1, 400, 2}, {0, 299, 1, 300},     {399, 299, 400, 300}};
  EXPECT_EQ(cuts, expected);
  // The top-left pixel of each cut must lie outside the region.
  for (const RECT& r : expected) EXPECT_EQ(HitAt(POINT{r.left, r.top}), HTNOWHERE);
  // The neighbours right of the first two cuts stay in the window, so the cuts are no wider than
  // the magenta pixels.
  EXPECT_EQ(HitAt(POINT{2, 0}), HTBORDER);
  EXPECT_EQ(HitAt(POINT{1, 1}), HTBORDER);
}

TEST(FrameRegion, OddMasksNeverReadOutsideTheirPicture) {
  skindata::Skin skin;
  auto master = std::make_shared<base::Surface32>(8, 8);
  // Every pixel of the 8 x 8 picture has the same colour, so whatever the mask reads is a corner
  // colour.
  master->Fill(base::Bgra{0xFF, 0x00, 0xFF, 0x00});
  skin.MasterBitmap = master;
  skindata::TsMaskData mask;
  mask.R = RECT{4, 4, 40, 40};  // reaches far past the picture
  mask.Width = 36;
  mask.Height = 36;
  mask.WL = mask.WT = mask.WR = mask.WB = 100;  // wider than the image
  skin.ma.push_back(mask);
  std::vector<RECT> cuts;
  // Mask index 0 is the only entry pushed into ma above.
  AddCornerCutOuts(cuts, skin, 0, SIZE{50, 50}, true, true);
  // Only the 4 x 4 corner of the picture that the rectangle covers is magenta.
  ASSERT_FALSE(cuts.empty());
  // However far the mask's rectangle and widths reach, each cut must stay within the 50 px window.
  for (const RECT& r : cuts) {
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.right, 50);
  }
  // Index 5 is past the one entry in ma; nothing is asserted, so the call only has to return.
  AddCornerCutOuts(cuts, skin, 5, SIZE{50, 50}, true, true);  // no such mask: nothing
}

TEST_F(FormsTest, LongCaptionEndsWithAnEllipsisBeforeTheButtons) {
  MakeForm(bsToolWindow, RECT{100, 100, 400, 300});
  // 200 wide characters are far more than a 300 px caption can hold, which forces truncation.
  form_->SetCaption(std::string(200, 'W'));
  ShowAndPump();
  const RECT close = provider_->Buttons().close.rect;
  const base::Surface32 shot = display_.Screenshot();
  // The screenshot is in screen coordinates, so each window-relative column and row is offset by
  // the window's origin.
  const RECT wr = WindowRect();
  // Between the text's room and the close button the title shows nothing but its colour.
  const int room_right = 300 - (close.Width() + 3) - 12;
  for (int x = room_right; x < close.left; ++x)
    for (int y = close.top; y < close.bottom; ++y)
      ASSERT_EQ(shot.At(wr.left + x, wr.top + y), Bgr(kTitleActive)) << x << "," << y;
  // The text runs up to the room's end, where the ellipsis sits, and no further.
  int rightmost = -1;
  // Starts at column 7 to skip the border and margin, and keeps the last column holding any
  // non-title pixel.
  for (int x = 7; x < close.left; ++x)
    for (int y = close.top; y < close.bottom; ++y)
      if (shot.At(wr.left + x, wr.top + y) != Bgr(kTitleActive)) rightmost = x;
  // In the worked numbers the text must end between columns 260 and 268.
  EXPECT_GT(rightmost, room_right - 10);
  EXPECT_LT(rightmost, room_right);
}

}  // namespace
}  // namespace formstest

namespace formstest {
namespace {

TEST_F(FormsTest, SizeGripAnswersBottomRight) {
  MakeForm(bsSizeable, RECT{100, 100, 500, 400});
  // The mode is set before showing, so the first layout already includes the grip.
  provider_->GripMode = skinforms::TGripMode::gmRightBottom;
  ShowAndPump();
  const int f = GetSystemMetrics(SM_CXFRAME);
  // The grip glyph is 10 x 10, one pixel inside the frame's corner.
  const POINT inside_grip{400 - f - 1 - 5, 300 - f - 1 - 5};
  EXPECT_EQ(HitAt(inside_grip), HTBOTTOMRIGHT);
  // 15 px in from the corner is past the glyph, so the point belongs to the client.
  EXPECT_EQ(HitAt(POINT{400 - f - 1 - 15, 300 - f - 1 - 15}), HTCLIENT);
  provider_->GripMode = skinforms::TGripMode::gmNone;
  // After the mode is cleared, this message is sent before the same point is probed again; the
  // probe then expects the client.
  SendMessage(form_->Handle(), skindata::SM_ALPHACMD, skindata::AC_SETBGCHANGED_HI, 0);
  EXPECT_EQ(HitAt(inside_grip), HTCLIENT);
}

TEST_F(FormsTest, PaintToRendersTheSkinnedWindow) {
  MakeForm(bsToolWindow, RECT{100, 100, 500, 400});
  ShowAndPump();
  base::Surface32 picture(400, 300);
  // Filled with a colour none of the checks expect, so any pixel PaintTo leaves untouched fails.
  picture.Fill(base::Bgra{1, 2, 3, 255});
  HBITMAP bitmap = gdi::CreateBitmapFromSurface(std::move(picture));
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  form_->PaintTo(dc, 0, 0);
  // The original object goes back into the DC before the DC is deleted, so the bitmap is not left
  // selected.
  SelectObject(dc, old);
  DeleteDC(dc);
  const base::Surface32& out = *gdi::SurfaceOf(bitmap);
  // These are the same points as the on-screen paint test, so PaintTo must give the frame, title
  // and client the same colours the screen shows.
  EXPECT_EQ(out.At(1, 150), kFrameColour);
  EXPECT_EQ(out.At(60, 6), Bgr(kTitleActive));
  EXPECT_EQ(out.At(200, 150), Bgr(kFormColour));
  DeleteObject(bitmap);
}

TEST_F(FormsTest, NestedRedrawLocksHoldTheFrameUntilTheLastUnlock) {
  MakeForm(bsToolWindow, RECT{100, 100, 500, 400});
  ShowAndPump();
  HWND h = form_->Handle();
  // Two locks; the frame must stay as it is until both are released.
  SendMessage(h, WM_SETREDRAW, FALSE, 0);
  SendMessage(h, WM_SETREDRAW, FALSE, 0);
  // The deactivation and the forced frame paint arrive while the frame is locked.
  SendMessage(h, WM_NCACTIVATE, FALSE, 0);
  SendMessage(h, WM_NCPAINT, 1, 0);
  Pump();
  // Still the active title: the locked frame was not repainted.
  EXPECT_EQ(ScreenPixel({60, 6}), Bgr(kTitleActive));
  SendMessage(h, WM_SETREDRAW, TRUE, 0);
  SendMessage(h, WM_NCPAINT, 1, 0);
  Pump();
  // One lock remains, so the inactive look is still held back.
  EXPECT_EQ(ScreenPixel({60, 6}), Bgr(kTitleActive));
  SendMessage(h, WM_SETREDRAW, TRUE, 0);
  SendMessage(h, WM_NCPAINT, 1, 0);
  Pump();
  // The last unlock lets the pending inactive look through.
  EXPECT_EQ(ScreenPixel({60, 6}), Bgr(kTitleInactive));
}

}  // namespace
}  // namespace formstest

namespace formstest {
namespace {

TEST_F(FormsTest, TheIconOfASizeableWindowSitsInItsRect) {
  MakeForm(bsSizeable, RECT{100, 100, 500, 400});
  ShowAndPump();
  const RECT icon = provider_->IconRect();
  // The checks below rely on a 16 px slot for the small icon.
  ASSERT_EQ(icon.Width(), 16);
  base::Surface32 colour(16, 16), mask(16, 16);
  // An opaque green colour image with an all-black mask, so the icon's centre should show pure
  // green.
  colour.Fill(base::Bgra{0x00, 0xFF, 0x00, 0xFF});
  mask.Fill(base::Bgra{0, 0, 0, 0xFF});
  ICONINFO info;
  info.hbmColor = gdi::CreateBitmapFromSurface(std::move(colour));
  info.hbmMask = gdi::CreateBitmapFromSurface(std::move(mask));
  HICON handle = CreateIconIndirect(&info);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  ASSERT_NE(handle, nullptr);
  const POINT centre{(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2};
  // The centre is not green before the icon is set, so the later match shows the new icon was
  // drawn.
  EXPECT_NE(ScreenPixel(centre), (base::Bgra{0x00, 0xFF, 0x00, 0xFF}));
  SendMessage(form_->Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(handle));
  Pump();
  EXPECT_EQ(ScreenPixel(centre), (base::Bgra{0x00, 0xFF, 0x00, 0xFF}));
  EXPECT_EQ(HitAt(centre), HTSYSMENU);
  // The icon is cleared from the form before its handle is destroyed.
  SendMessage(form_->Handle(), WM_SETICON, ICON_SMALL, 0);
  DestroyIcon(handle);
}

}  // namespace
}  // namespace formstest

namespace formstest {
namespace {

TEST_F(FormsTest, WithoutTitleSectionsTheCaptionTakesTheFormsColours) {
  MakeForm(bsToolWindow, RECT{100, 100, 500, 400});
  // The skin is chosen before showing, so the first frame is already drawn from it.
  manager_->SetSkinName("Bare");
  ShowAndPump();
  ASSERT_TRUE(provider_->Skinned());
  // The band is the FORM section's; the caption is written on it in the section's black.
  int dark = 0;
  // Counts pixels whose three channels are all below 0x40 in the caption's rows; more than 20
  // means text was written in a dark colour.
  for (int y = 4; y < 22; ++y)
    for (int x = 7; x < 200; ++x) {
      const base::Bgra p = ScreenPixel({x, y});
      if (p.r < 0x40 && p.g < 0x40 && p.b < 0x40) ++dark;
    }
  EXPECT_GT(dark, 20);
  // A spot right of the text, near the band's bottom, shows the FORM colour.
  EXPECT_EQ(ScreenPixel({300, 24}), Bgr(kFormColour));
}

}  // namespace
}  // namespace formstest

namespace formstest {
namespace {

TEST_F(FormsTest, ADisabledFormIsCoveredOnlyWhenAskedFor) {
  MakeForm(bsToolWindow, RECT{100, 100, 500, 400});
  ShowAndPump();
  form_->SetEnabled(false);
  Pump();
  // With the default blend value no cover is made.
  EXPECT_EQ(provider_->Cover(), nullptr);  // 255: no cover
  form_->SetEnabled(true);
  // The cover's alpha is 255 minus this value.
  provider_->DisabledBlendValue = 55;  // the cover's alpha is 200
  provider_->DisabledBlendColor = clBlack;
  form_->SetEnabled(false);
  Pump();
  ASSERT_NE(provider_->Cover(), nullptr);
  // C0 under black at 200 / 255: 0xC0 * 55 / 255 = 41 (within rounding).
  const base::Bgra p = ScreenPixel({200, 150});
  // A tolerance of 2 absorbs rounding in the blend.
  EXPECT_NEAR(p.r, 41, 2);
  EXPECT_NEAR(p.g, 41, 2);
  form_->SetEnabled(true);
  Pump();
  // Re-enabling removes the cover and restores the plain client colour.
  EXPECT_EQ(provider_->Cover(), nullptr);
  EXPECT_EQ(ScreenPixel({200, 150}), Bgr(kFormColour));
}

}  // namespace
}  // namespace formstest
