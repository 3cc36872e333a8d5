// Scope-bound paints, DCs, saved states, selections and GDI objects: what a handler took goes
// back when it throws.
#include <stdexcept>

#include "platform/user/scoped.h"
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

// A distinct type lets EXPECT_THROW and the catch blocks match only this throw.
struct HandlerFailed : std::runtime_error {
  HandlerFailed() : std::runtime_error("handler failed") {}
};

class Scoped : public UserTest {};

TEST_F(Scoped, APaintThatThrowsStillEndsAndValidates) {
  HWND w = TopLevel({10, 10, 110, 110});
  user::PumpMessages();
  HDC painted = nullptr;
  // Only w's WM_PAINT is taken over; every other message returns nullopt and goes on as usual.
  TheLog().handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (h != w || m != WM_PAINT) return std::nullopt;
    user::ScopedPaint paint(h);
    painted = paint.dc();
    EXPECT_TRUE(paint);
    EXPECT_EQ(paint.rect(), (RECT{0, 0, 20, 20}));
    throw HandlerFailed();
  };
  const RECT dirty{0, 0, 20, 20};
  InvalidateRect(w, &dirty, TRUE);
  // UpdateWindow sends WM_PAINT directly, so the throw leaves through UpdateWindow. ScopedPaint's
  // destructor runs during unwinding.
  EXPECT_THROW(UpdateWindow(w), HandlerFailed);
  RECT update{};
  EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));  // BeginPaint validated, EndPaint ran
  EXPECT_EQ(GetObjectType(painted), 0u);             // the paint DC was given back
}

TEST_F(Scoped, WindowDCsAreReleasedOnAThrowAndAfterAMove) {
  HWND w = TopLevel({10, 10, 110, 110});
  HDC client = nullptr, frame = nullptr;
  try {
    auto a = user::ScopedWindowDC::ForClient(w);
    auto b = user::ScopedWindowDC::ForWindow(w);
    client = a.get();
    frame = b.get();
    ASSERT_TRUE(a && b);
    throw HandlerFailed();
  } catch (const HandlerFailed&) {
  }
  // A GetObjectType of 0 means the handle no longer names a live DC.
  EXPECT_EQ(GetObjectType(client), 0u);
  EXPECT_EQ(GetObjectType(frame), 0u);

  // This default-constructed owner starts empty and receives the DC from source.
  user::ScopedWindowDC moved;
  {
    auto source = user::ScopedWindowDC::ForClient(w);
    client = source.get();
    moved = std::move(source);
    EXPECT_FALSE(source);  // NOLINT: a moved-from owner is empty by contract
  }
  EXPECT_NE(GetObjectType(client), 0u);  // the moved-to owner still holds it
  EXPECT_EQ(moved.window(), w);
  // Release hands the DC back now rather than at scope end, and reports 1.
  EXPECT_EQ(moved.Release(), 1);
  EXPECT_EQ(GetObjectType(client), 0u);
}

TEST_F(Scoped, SavedStateAndSelectionsComeBackInReverseOrder) {
  user::ScopedMemoryDC memory(nullptr);
  ASSERT_TRUE(memory);
  HDC dc = memory.get();
  const HGDIOBJ original_brush = GetCurrentObject(dc, OBJ_BRUSH);
  SetTextColor(dc, RGB(1, 2, 3));
  HBRUSH brush_handle = nullptr;
  try {
    // Declaration order sets the undo order. The selection goes first, restoring the original
    // brush; RestoreDC brings back the text colour; the brush is deleted last, once nothing
    // selects it.
    user::ScopedBrush brush(CreateSolidBrush(RGB(200, 0, 0)));
    brush_handle = brush.get();
    user::ScopedSaveDC saved(dc);
    ASSERT_TRUE(saved);
    user::ScopedSelectObject select(dc, brush.get());
    EXPECT_EQ(select.previous(), original_brush);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush.get());
    SetTextColor(dc, RGB(9, 9, 9));
    throw HandlerFailed();
  } catch (const HandlerFailed&) {
  }
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), original_brush);
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
  EXPECT_EQ(GetObjectType(brush_handle), 0u);  // deleted after it was deselected
}

TEST_F(Scoped, AMeasuringDCHoldsItsFontUntilItGoesEvenOnAThrow) {
  // A negative height asks for a character height of 20 logical units. The font outlives the
  // measuring DC, which only selects it.
  user::ScopedFont font(CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Tahoma"));
  ASSERT_TRUE(font);
  HDC measured = nullptr;
  TEXTMETRIC large{};
  try {
    user::ScopedMeasuringDC dc(font.get());
    measured = dc.get();
    ASSERT_TRUE(dc);
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_FONT), font.get());
    EXPECT_TRUE(GetTextMetrics(dc.get(), &large));
    throw HandlerFailed();
  } catch (const HandlerFailed&) {
  }
  EXPECT_EQ(GetObjectType(measured), 0u);  // the screen DC was given back
  user::ScopedMeasuringDC plain(nullptr);  // no font: the DC's own stays
  ASSERT_TRUE(plain);
  EXPECT_NE(GetCurrentObject(plain.get(), OBJ_FONT), font.get());
  TEXTMETRIC own{};
  EXPECT_TRUE(GetTextMetrics(plain.get(), &own));
  EXPECT_GT(large.tmHeight, own.tmHeight);
}

// Each owner below fails to acquire. Leaving the block must then release, restore or delete
// nothing.
TEST_F(Scoped, FailedAcquisitionsReleaseNothing) {
  HWND gone = TopLevel({0, 0, 10, 10});
  DestroyWindow(gone);
  {
    user::ScopedPaint paint(gone);
    EXPECT_FALSE(paint);
    auto dc = user::ScopedWindowDC::ForClient(gone);
    EXPECT_FALSE(dc);
    user::ScopedSaveDC saved(nullptr);
    EXPECT_FALSE(saved);
    user::ScopedSelectObject select(nullptr, GetStockObject(WHITE_BRUSH));
    EXPECT_FALSE(select);
  }
  user::ScopedRegion region(CreateRectRgn(0, 0, 4, 4));
  // release() gives up ownership, so the region outlives its owner.
  HRGN kept = region.release();
  EXPECT_FALSE(region);
  EXPECT_EQ(GetObjectType(kept), OBJ_REGION);  // released ownership: not deleted
  // reset(kept) takes the region back. The next reset deletes it before holding the new one.
  region.reset(kept);
  region.reset(CreateRectRgn(0, 0, 1, 1));
  EXPECT_EQ(GetObjectType(kept), 0u);  // replaced: deleted
}

}  // namespace
}  // namespace usertest
