// Cursor shapes: the shape a window asks for is the one the server shows over it.
#include "tests/x11/x11_fixture.h"  // first: gtest, then Xlib

#include <X11/cursorfont.h>
#include <X11/extensions/Xfixes.h>

#include <vector>

namespace x11test {
namespace {

// Compared with the defaulted ==, so two pictures match only when size, hotspot and every pixel
// agree; a default picture (all zero, no pixels) is what Current returns when the server gives no
// image.
struct CursorPicture {
  int width = 0, height = 0, xhot = 0, yhot = 0;
  std::vector<unsigned long> pixels;
  friend bool operator==(const CursorPicture&, const CursorPicture&) = default;
};

class X11CursorTest : public X11Fixture {
 protected:
  static void SetUpTestSuite() { StartServer(false); }
  static void TearDownTestSuite() { StopServer(); }

  // XSync first so that every request already sent, including cursor changes and pointer moves, is
  // handled before the image is read; the vector copies width * height pixels and the server's
  // image is then freed.
  CursorPicture Current() {
    XSync(raw(), False);
    CursorPicture picture;
    XFixesCursorImage* image = XFixesGetCursorImage(raw());
    if (image == nullptr) return picture;
    picture = CursorPicture{image->width, image->height, image->xhot, image->yhot,
                            std::vector<unsigned long>(image->pixels, image->pixels + image->width * image->height)};
    XFree(image);
    return picture;
  }

  // What the server shows for a font cursor, on a window of the raw connection.
  CursorPicture Reference(unsigned glyph) {
    // The reference window sits at 900,700, clear of the windows the test shows, and is
    // override-redirect so nothing moves it; the pointer goes to its centre, 950,750, so its
    // cursor is the one shown.
    const ::Window window = XCreateSimpleWindow(raw(), DefaultRootWindow(raw()), 900, 700, 100, 100, 0, 0, 0);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    XChangeWindowAttributes(raw(), window, CWOverrideRedirect, &attributes);
    const Cursor cursor = XCreateFontCursor(raw(), glyph);
    XDefineCursor(raw(), window, cursor);
    XMapRaised(raw(), window);
    MovePointer(950, 750);
    const CursorPicture picture = Current();
    XDestroyWindow(raw(), window);
    XFreeCursor(raw(), cursor);
    return picture;
  }
};

TEST_F(X11CursorTest, WindowShowsTheCursorShapeItAskedFor) {
  int event_base = 0, error_base = 0;
  if (!XFixesQueryExtension(raw(), &event_base, &error_base)) GTEST_SKIP() << "no XFIXES to read the cursor";
  const CursorPicture ibeam = Reference(XC_xterm);
  const CursorPicture hand = Reference(XC_hand2);
  // If the two shapes looked the same, the test below could not tell them apart.
  ASSERT_FALSE(ibeam == hand);
  display::WindowSpec spec;
  spec.kind = display::WindowKind::kPopup;
  spec.bounds = RECT{100, 100, 300, 300};
  const display::WindowId id = ShowWindow(spec);
  // Inside the bounds 100..300, so the server shows this window's cursor.
  MovePointer(200, 200);
  display().SetCursor(id, display::CursorShape::kIBeam);
  display().Sync();
  EXPECT_EQ(Current(), ibeam);
  display().SetCursor(id, display::CursorShape::kHand);
  display().Sync();
  EXPECT_EQ(Current(), hand);
}

}  // namespace
}  // namespace x11test
