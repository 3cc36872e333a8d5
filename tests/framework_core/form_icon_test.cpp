// Icons: a form's icon read back through WM_GETICON and drawn with DrawIconEx.
#include <string>
#include <vector>

#include "platform/framework/icon.h"
#include "platform/user/icons.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

// Opaque black and white; as mask pixels, black keeps the colour pixel and white makes it
// transparent.
constexpr base::Bgra kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};

// An icon from its colour pixels and mask (white: transparent), both width x height.
HICON MakeIcon(int width, const std::vector<base::Bgra>& colour, const std::vector<base::Bgra>& mask) {
  // The height is the pixel count over the width, e.g. 4 pixels at width 2 give 2x2; mask is read
  // at the same indices, so it needs at least as many pixels as colour.
  const int height = int(colour.size()) / width;
  base::Surface32 c(width, height), m(width, height);
  for (int i = 0; i < int(colour.size()); ++i) {
    c.Set(i % width, i / width, colour[std::size_t(i)]);
    m.Set(i % width, i / width, mask[std::size_t(i)]);
  }
  HBITMAP cb = gdi::CreateBitmapFromSurface(std::move(c));
  HBITMAP mb = gdi::CreateBitmapFromSurface(std::move(m));
  ICONINFO info;
  info.hbmColor = cb;
  info.hbmMask = mb;
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect keeps its own copies of both bitmaps, as in Win32, so these can be deleted
  // at once.
  DeleteObject(cb);
  DeleteObject(mb);
  return icon;
}

// A memory DC over a 32-bit bitmap filled with one colour.
class Target {
 public:
  Target(int width, int height, base::Bgra background)
      : dc_(CreateCompatibleDC(nullptr)), bitmap_(gdi::CreateBitmap32(width, height)) {
    // The old object is kept so the destructor can select it back before deleting the bitmap,
    // which must not be deleted while it is still selected in the DC.
    old_ = SelectObject(dc_, bitmap_);
    gdi::SurfaceOf(bitmap_)->Fill(background);
  }
  ~Target() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  // Reads straight from the bitmap's surface, with no DC call in between.
  base::Bgra At(int x, int y) const { return gdi::SurfaceOf(bitmap_)->At(x, y); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

using FormIconTest = FrameworkTest;

TEST_F(FormIconTest, TheFormsIconComesBackThroughWmGetIconAndDrawsAsItWasMade) {
  // The icon is 2x2 and drawn at 4x4, so each source pixel covers a 2x2 block: columns 0 and 1
  // red, columns 2 and 3 the blue background showing through.
  const base::Bgra red{0, 0, 255, 255}, key{0, 255, 0, 255}, blue{255, 0, 0, 255};
  // Left column red and shown, right column masked out: once as an icon handle, once as
  // pixels whose alpha is 0 there.
  const struct {
    const char* how;
    bool from_handle;
  } cases[] = {{"given a handle", true}, {"given pixels", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    TForm* form = NewForm(RECT{100, 100, 300, 250});
    ShowAndPump(form);
    HICON given = nullptr;
    if (c.from_handle) {
      given = MakeIcon(2, {red, key, red, key}, {kBlack, kWhite, kBlack, kWhite});
      form->Icon().SetHandle(given);
    } else {
      base::Surface32 pixels(2, 2);
      // Green with alpha 0: this case has no mask, so the transparent right column comes from
      // alpha alone.
      pixels.Fill(base::Bgra{0, 255, 0, 0});
      pixels.Set(0, 0, red);
      pixels.Set(0, 1, red);
      form->Icon().SetSurface(std::move(pixels));
    }
    EXPECT_EQ(form->Icon().Width(), 2);
    for (WPARAM size : {ICON_BIG, ICON_SMALL}) {
      // Big and small are asked in turn; both must answer the icon's own handle, and for a given
      // handle that very handle rather than a copy.
      HICON answered = reinterpret_cast<HICON>(SendMessage(form->Handle(), WM_GETICON, size, 0));
      ASSERT_NE(answered, nullptr);
      ASSERT_EQ(answered, form->Icon().Handle());
      if (given) {
        EXPECT_EQ(answered, given);
      }
      Target target(4, 4, blue);
      ASSERT_TRUE(DrawIconEx(target.dc(), 0, 0, answered, 4, 4, 0, nullptr, DI_NORMAL));  // scaled twice
      for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(target.At(0, y), red);
        EXPECT_EQ(target.At(1, y), red);
        EXPECT_EQ(target.At(2, y), blue);
        EXPECT_EQ(target.At(3, y), blue);
      }
    }
    // The task bar got the picture too.
    const display::HeadlessWindow* window = display_.Window(user::BackendWindow(form->Handle()));
    // The backend received one picture for the window, 2 pixels wide.
    ASSERT_EQ(window->icon_sizes.size(), 1u);
    EXPECT_EQ(window->icon_sizes[0].cx, 2);
    // Each pass deletes its form, so the second starts on a new window.
    delete form;
  }
}

TEST_F(FormIconTest, WmGetIconFallsBackToTheApplicationsIcon) {
  const base::Bgra red{0, 0, 255, 255};
  app_->Icon().SetHandle(MakeIcon(1, {red}, {kBlack}));
  TForm* form = NewForm(RECT{100, 100, 300, 250});
  HWND h = form->Handle();
  // With no icon on the form, both the form and the application window answer the application's
  // icon.
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(h, WM_GETICON, ICON_BIG, 0)), app_->Icon().Handle());
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(app_->Handle(), WM_GETICON, ICON_BIG, 0)), app_->Icon().Handle());
  // An icon given by WM_SETICON comes first, and the call answers the one it replaced.
  HICON own = MakeIcon(1, {red}, {kBlack});
  // WM_SETICON answers the icon it replaced for that size; there was none yet, so 0.
  EXPECT_EQ(SendMessage(h, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(own)), 0);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(h, WM_GETICON, ICON_SMALL, 0)), own);
  // With no big icon set on the window, ICON_BIG answers the small one before any fallback.
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(h, WM_GETICON, ICON_BIG, 0)), own);
  // Setting 0 clears the small icon and answers own; ICON_SMALL then falls back to the
  // application's icon again.
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(h, WM_SETICON, ICON_SMALL, 0)), own);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(h, WM_GETICON, ICON_SMALL, 0)), app_->Icon().Handle());
  // The window no longer holds own, so the test destroys it.
  DestroyIcon(own);
}

TEST_F(FormIconTest, DrawIconExComposesByItsFlags) {
  const base::Bgra dest{255, 0, 0, 255};  // blue background
  const base::Bgra c0{0, 0, 200, 255}, c1{0, 255, 0, 255};
  const base::Bgra half{0, 0, 200, 128};  // red 200 at alpha 128
  // For the mask-only row the destination is ANDed byte by byte: b 255 & 0x0F = 0x0F, g 0 & 0xF0 =
  // 0, r 0 & 0x3C = 0, giving {0x0F, 0, 0, 255}.
  const base::Bgra grey_mask{0x0F, 0xF0, 0x3C, 255};
  const struct {
    const char* name;
    std::vector<base::Bgra> colour, mask;
    UINT flags;
    bool brush;  // over a green brush instead of the destination
    base::Bgra p0, p1;
  } cases[] = {
      {"normal", {c0, c1}, {kBlack, kWhite}, DI_NORMAL, false, c0, dest},
      {"image only: the masked pixel too", {c0, c1}, {kBlack, kWhite}, DI_IMAGE, false, c0, c1},
      {"mask only: destination AND mask", {c0, c1}, {grey_mask, kWhite}, DI_MASK, false, {0x0F, 0, 0, 255}, dest},
      // (200 * 128 + 0 * 127 + 127) / 255 = 100, (0 * 128 + 255 * 127 + 127) / 255 = 127.
      {"alpha blended", {half, base::Bgra{0, 255, 0, 0}}, {kBlack, kWhite}, DI_NORMAL, false, {127, 0, 100, 255}, dest},
      {"over the brush", {c0, c1}, {kBlack, kWhite}, DI_NORMAL, true, c0, {0, 128, 0, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HICON icon = MakeIcon(2, c.colour, c.mask);
    Target target(2, 1, dest);
    // The green brush, RGB(0, 128, 0), fills behind the icon instead of the target's blue, so the
    // masked pixel reads {0, 128, 0, 255}.
    HBRUSH brush = c.brush ? CreateSolidBrush(RGB(0, 128, 0)) : nullptr;
    // Width and height 0 draw the icon at its own size, 2x1 here, so each case covers the target
    // exactly.
    EXPECT_TRUE(DrawIconEx(target.dc(), 0, 0, icon, 0, 0, 0, brush, c.flags));
    EXPECT_EQ(target.At(0, 0), c.p0);
    EXPECT_EQ(target.At(1, 0), c.p1);
    if (brush) DeleteObject(brush);
    DestroyIcon(icon);
  }
}

TEST_F(FormIconTest, DrawIconExRefusesWhatItCannotDraw) {
  HICON icon = MakeIcon(1, {kBlack}, {kBlack});
  Target target(40, 40, kWhite);
  // Each of these calls returns false: the stock application icon, a negative width, flags with
  // neither DI_IMAGE nor DI_MASK, and a null DC.
  EXPECT_FALSE(DrawIconEx(target.dc(), 0, 0, LoadIcon(nullptr, IDI_APPLICATION), 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_FALSE(DrawIconEx(target.dc(), 0, 0, icon, -1, 4, 0, nullptr, DI_NORMAL));
  EXPECT_FALSE(DrawIconEx(target.dc(), 0, 0, icon, 4, 4, 0, nullptr, 0));
  EXPECT_FALSE(DrawIconEx(nullptr, 0, 0, icon, 4, 4, 0, nullptr, DI_NORMAL));
  // None of the refused calls changed a pixel.
  EXPECT_EQ(target.At(0, 0), kWhite);
  // The default size is the system's icon size.
  EXPECT_TRUE(DrawIconEx(target.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE));
  // The 1x1 black icon is stretched to a square of this side, the same side taken for the height;
  // the last pixel inside is black and the next one on the diagonal is still white.
  const int side = GetSystemMetrics(SM_CXICON);
  EXPECT_EQ(target.At(side - 1, side - 1), kBlack);
  EXPECT_EQ(target.At(side, side), kWhite);
  DestroyIcon(icon);
}

TEST_F(FormIconTest, AnIconsHandleFollowsItsPixels) {
  const base::Bgra red{0, 0, 255, 255};
  TIcon a, b;
  a.SetHandle(MakeIcon(1, {red}, {kBlack}));
  b.Assign(a);
  // Assign gives b a handle of its own, so clearing a below leaves b drawable.
  EXPECT_NE(b.Handle(), a.Handle());
  a.SetHandle(nullptr);
  Target target(1, 1, kWhite);
  EXPECT_TRUE(DrawIconEx(target.dc(), 0, 0, b.Handle(), 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(target.At(0, 0), red);
  // New pixels make a new handle: the old one would show the old picture.
  const base::Bgra blue{255, 0, 0, 255};
  base::Surface32 pixels(1, 1);
  pixels.Fill(blue);
  b.SetSurface(std::move(pixels));
  EXPECT_TRUE(DrawIconEx(target.dc(), 0, 0, b.Handle(), 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(target.At(0, 0), blue);
  // Given up, the handle is the caller's and the icon is empty.
  HICON released = b.ReleaseHandle();
  EXPECT_TRUE(b.Empty());
  EXPECT_EQ(b.Handle(), nullptr);
  // DestroyIcon succeeding shows that the released handle is still alive and is now the caller's
  // to free.
  EXPECT_TRUE(DestroyIcon(released));
}

}  // namespace
}  // namespace fwtest
