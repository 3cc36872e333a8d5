// The tree's image list: room kept beside every text, rows at least as tall as the images,
// the item's image (its selected image while selected) drawn there, hit testing on it, and
// the item pre-paint answer that leaves the image to its owner.
#include <cstring>

#include "platform/controls/image_list.h"
#include "platform/gdi/gdi.h"
#include "tests/controls_lists/lists_test_support.h"

namespace liststest {
namespace {

// base::Bgra fields run blue, green, red, alpha, so kRed sets only its third channel and kBlue
// only its first.
constexpr base::Bgra kRed{0, 0, 255, 255};
constexpr base::Bgra kBlue{255, 0, 0, 255};
constexpr base::Bgra kWhite{255, 255, 255, 255};

// Fixture holding a bordered tree and a two-image list that the tests attach to it.
class TreeImages : public ListsTest {
 public:
  void SetUp() override {
    tree_ = Control(kTreeViewClass, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | WS_BORDER, RECT{10, 10, 250, 210});
    // Images are 20 by 20, with room for two and growth by two.
    images_ = ImageList_Create(20, 20, ILC_COLOR32, 2, 2);
    // Image 0 red, image 1 blue.
    HBITMAP strip = gdi::CreateBitmap32(40, 20);
    // The strip's left half is red and its right half blue; ImageList_Add cuts the 40-pixel strip
    // into two 20-pixel images, so index 0 is red and index 1 blue.
    base::Surface32& s = *gdi::SurfaceOf(strip);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x) s.row(y)[x] = x < 20 ? kRed : kBlue;
    ImageList_Add(images_, strip, nullptr);
    DeleteObject(strip);
  }
  void TearDown() override { ImageList_Destroy(images_); }
  // Adds a root with both its normal and its selected image index, passed through unchecked so
  // out-of-range indexes reach the tree.
  HTREEITEM Add(const char* text, int image, int selected_image) {
    TVINSERTSTRUCT in;
    in.hParent = TVI_ROOT;
    in.hInsertAfter = TVI_LAST;
    in.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    in.item.pszText = const_cast<char*>(text);
    in.item.iImage = image;
    in.item.iSelectedImage = selected_image;
    return reinterpret_cast<HTREEITEM>(SendMessage(tree_, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&in)));
  }
  // The handle goes into the RECT's first bytes as TVM_GETITEMRECT expects; a refused request
  // gives an empty RECT.
  RECT ItemRect(HTREEITEM item, bool text_only) const {
    RECT r{};
    std::memcpy(static_cast<void*>(&r), &item, sizeof item);
    if (!SendMessage(tree_, TVM_GETITEMRECT, text_only, reinterpret_cast<LPARAM>(&r))) return RECT{};
    return r;
  }
  // The screen pixel at the middle of the image room of an item.
  base::Bgra ImagePixel(HTREEITEM item) {
    // The image ends two pixels before the text and is 20 wide, so its middle lies 12 pixels left
    // of the text: with the text at x 60, the image spans 38 to 57 and the pixel read is at 48.
    const RECT text = ItemRect(item, true);
    const RECT row = ItemRect(item, false);
    const base::Surface32 shot = ClientOnScreen(tree_);
    return shot.At(text.left - 2 - 10, (row.top + row.bottom) / 2);
  }

  HWND tree_ = nullptr;
  HIMAGELIST images_ = nullptr;
};

TEST_F(TreeImages, TheListMakesRoomBesideTheTextAndRowsTallEnough) {
  HTREEITEM a = Add("Музей", 0, 1);
  const RECT before = ItemRect(a, true);
  const int height_before = int(SendMessage(tree_, TVM_GETITEMHEIGHT, 0, 0));
  // TVM_SETIMAGELIST answers the list it replaces, and none was set before, so 0.
  EXPECT_EQ(SendMessage(tree_, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images_)), 0);
  EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessage(tree_, TVM_GETIMAGELIST, TVSIL_NORMAL, 0)), images_);
  const RECT after = ItemRect(a, true);
  // The shift is the image width of 20 plus a two-pixel gap; the label width stays the same, so
  // only its position moves.
  EXPECT_EQ(after.left - before.left, 22);  // the image and two pixels
  EXPECT_EQ(after.Width(), before.Width());
  // Rows grow to hold the 20-pixel images but never shrink below their height without images.
  EXPECT_GE(int(SendMessage(tree_, TVM_GETITEMHEIGHT, 0, 0)), 20);
  EXPECT_GE(int(SendMessage(tree_, TVM_GETITEMHEIGHT, 0, 0)), height_before);
  // Taken away again, the text goes back.
  EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessage(tree_, TVM_SETIMAGELIST, TVSIL_NORMAL, 0)), images_);
  EXPECT_EQ(ItemRect(a, true).left, before.left);
  EXPECT_EQ(int(SendMessage(tree_, TVM_GETITEMHEIGHT, 0, 0)), height_before);
}

TEST_F(TreeImages, EachItemShowsItsImageAndItsSelectedImageWhileSelected) {
  SendMessage(tree_, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images_));
  struct Case {
    const char* what;
    int image;
    int selected_image;
    bool select;
    base::Bgra expected;
  };
  // Out-of-range and negative indexes, like I_IMAGENONE, leave the image room unpainted, so its
  // middle is white background.
  const Case cases[] = {
      {"image 0", 0, 1, false, kRed},
      {"selected: its selected image", 0, 1, true, kBlue},
      {"image 1", 1, 0, false, kBlue},
      {"no image", I_IMAGENONE, I_IMAGENONE, false, kWhite},
      {"an index past the list", 7, 7, false, kWhite},
      {"a negative index", -5, -5, true, kWhite},
  };
  for (const Case& c : cases) {
    HTREEITEM item = Add(c.what, c.image, c.selected_image);
    // Null clears the caret, so a case that does not select shows the item's normal image.
    SendMessage(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(c.select ? item : nullptr));
    EXPECT_EQ(ImagePixel(item), c.expected) << c.what;
    TVITEM got;
    got.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    got.hItem = item;
    // The tree hands back both indexes exactly as given, even the ones it cannot draw.
    ASSERT_TRUE(SendMessage(tree_, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&got)));
    EXPECT_EQ(got.iImage, c.image) << c.what;
    EXPECT_EQ(got.iSelectedImage, c.selected_image) << c.what;
    // Each case's item is deleted, so the next one is again the only root.
    SendMessage(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
  }
  // TVM_SETITEM changes the image in place.
  HTREEITEM item = Add("Архив", 0, 0);
  TVITEM change;
  change.mask = TVIF_IMAGE;
  change.hItem = item;
  change.iImage = 1;
  // Only TVIF_IMAGE is in the mask, so the selected image stays 0; the item is not selected, so
  // its image room turns blue.
  SendMessage(tree_, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&change));
  EXPECT_EQ(ImagePixel(item), kBlue);
}

TEST_F(TreeImages, APressOnTheImageHitsTheIconAndSelects) {
  SendMessage(tree_, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images_));
  Add("Первый", 0, 0);
  HTREEITEM second = Add("Второй", 0, 0);
  const RECT text = ItemRect(second, true);
  const RECT row = ItemRect(second, false);
  // The same point ImagePixel reads: 12 pixels left of the text is the middle of the image.
  const POINT on_image{text.left - 12, (row.top + row.bottom) / 2};
  TVHITTESTINFO hit;
  hit.pt = on_image;
  EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessage(tree_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))), second);
  EXPECT_EQ(hit.flags, TVHT_ONITEMICON);
  // text.left - 31 is nine pixels left of the image's left edge at text.left - 22, so it falls in
  // the indent.
  hit.pt = POINT{text.left - 12 - 20 + 1, on_image.y};
  SendMessage(tree_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  EXPECT_EQ(hit.flags, TVHT_ONITEMINDENT);
  Click(tree_, on_image);
  EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessage(tree_, TVM_GETNEXTITEM, TVGN_CARET, 0)), second);
}

TEST_F(TreeImages, AnOwnerThatDrawsTheImagesItselfGetsTheRoomEmpty) {
  SendMessage(tree_, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images_));
  HTREEITEM item = Add("Музей", 0, 0);
  TheForm().handler = [&](HWND, UINT msg, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
    if (msg != WM_NOTIFY) return std::nullopt;
    auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(lparam);
    if (cd->nmcd.hdr.code != NM_CUSTOMDRAW) return std::nullopt;
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    // TVCDRF_NOIMAGES from the item pre-paint tells the tree to leave the image room to the owner;
    // this handler draws nothing there, so it stays white.
    if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) return TVCDRF_NOIMAGES;
    return 0;
  };
  InvalidateRect(tree_, nullptr, TRUE);
  EXPECT_EQ(ImagePixel(item), kWhite);
  const RECT text = ItemRect(item, true);
  const base::Surface32 shot = ClientOnScreen(tree_);
  // Counts non-white pixels in the label to show the text was still painted.
  int ink = 0;  // the text is still drawn
  for (int y = text.top; y < text.bottom; ++y)
    for (int x = text.left; x < text.right; ++x) ink += shot.At(x, y) != kWhite;
  EXPECT_GT(ink, 0);
  TheForm().handler = nullptr;
}

}  // namespace
}  // namespace liststest
