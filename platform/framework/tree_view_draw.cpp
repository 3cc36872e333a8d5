// TTreeView's custom draw: the window's NM_CUSTOMDRAW stages turned into the tree's events,
// with the canvas on the painted DC, and the node images drawn through the image list.
#include "platform/framework/image_list.h"
#include "platform/framework/tree_view.h"
#include "platform/user/user.h"

// Translates bit by bit, and bits outside the table are dropped. For example, CDIS_SELECTED |
// CDIS_FOCUS gives {cdsSelected, cdsFocused}.
TCustomDrawState CustomDrawStateOf(UINT cdis) {
  TCustomDrawState state;
  constexpr std::pair<UINT, TCustomDrawStateFlag> kBits[] = {
      {CDIS_SELECTED, cdsSelected}, {CDIS_GRAYED, cdsGrayed},   {CDIS_DISABLED, cdsDisabled},
      {CDIS_CHECKED, cdsChecked},   {CDIS_FOCUS, cdsFocused},   {CDIS_DEFAULT, cdsDefault},
      {CDIS_HOT, cdsHot},           {CDIS_MARKED, cdsMarked},   {CDIS_INDETERMINATE, cdsIndeterminate},
  };
  for (const auto& [bit, flag] : kBits)
    if (cdis & bit) state.Include(flag);
  return state;
}

bool TTreeView::IsCustomDrawn(TCustomDrawTarget target, TCustomDrawStage stage) const {
  const bool item_handlers = OnCustomDrawItem || OnAdvancedCustomDrawItem;
  if (stage == cdPrePaint) {
    if (target == dtItem) return item_handlers;
    // Any item handler also needs the control's pre-paint, because that stage's reply is what asks
    // the window for the item stages.
    return OnCustomDraw || OnAdvancedCustomDraw || item_handlers;
  }
  if (target == dtItem) return bool(OnAdvancedCustomDrawItem);
  return OnAdvancedCustomDraw || OnAdvancedCustomDrawItem;
}

bool TTreeView::CustomDraw(const RECT& rect, TCustomDrawStage stage) {
  bool default_draw = true;
  // The plain handler runs only at pre-paint, before the advanced one. Both share default_draw, so
  // the advanced handler sees the plain one's choice and may override it.
  if (stage == cdPrePaint && OnCustomDraw) OnCustomDraw(this, rect, default_draw);
  if (OnAdvancedCustomDraw) OnAdvancedCustomDraw(this, rect, stage, default_draw);
  return default_draw;
}

bool TTreeView::CustomDrawItem(TTreeNode* node, TCustomDrawState state, TCustomDrawStage stage, bool& paint_images) {
  bool default_draw = true;
  // paint_images is reset to true on every call, so a refusal never carries over to the next item.
  paint_images = true;
  if (stage == cdPrePaint && OnCustomDrawItem) OnCustomDrawItem(this, node, state, default_draw);
  if (OnAdvancedCustomDrawItem) OnAdvancedCustomDrawItem(this, node, state, stage, paint_images, default_draw);
  return default_draw;
}

void TTreeView::DrawNodeImage(TTreeNode* node, const NMTVCUSTOMDRAW& draw) {
  if (!images_ || !node) return;
  // The selected image is used while the item is selected. There is no image without a list or
  // node, for a negative index, or when the text rect is empty.
  const int index = (draw.nmcd.uItemState & CDIS_SELECTED) ? node->SelectedIndex() : node->ImageIndex();
  const RECT text = node->DisplayRect(true);
  if (index < 0 || text.IsEmpty()) return;
  // Where the window keeps the image's room: two pixels left of the text, centred in the row.
  const int x = text.left - 2 - images_->Width();
  // For example, with text.left 40 and a 16-pixel image, x = 22; with a row top of 100, a row
  // height of 20 and an image height of 16, y = 102.
  const int y = draw.nmcd.rc.top + (draw.nmcd.rc.Height() - images_->Height()) / 2;
  TCanvasOn on(canvas_, draw.nmcd.hdc);
  images_->Draw(canvas_, x, y, index, (draw.nmcd.uItemState & CDIS_DISABLED) == 0);
}

LRESULT TTreeView::NotifyCustomDraw(NMTVCUSTOMDRAW& draw) {
  NMCUSTOMDRAW& cd = draw.nmcd;
  const RECT client = ClientRect();
  switch (cd.dwDrawStage) {
    case CDDS_PREPAINT: {
      // Cleared at each paint pass, so an item left pending by an earlier pass can never match.
      image_pending_ = nullptr;
      if (IsCustomDrawn(dtControl, cdPrePaint)) {
        bool default_draw = true;
        {
          TCanvasOn on(canvas_, cd.hdc);
          canvas_.Font().Assign(Font());
          canvas_.Brush().SetColor(Color());
          default_draw = CustomDraw(client, cdPrePaint);
        }
        // Skipping the default here suppresses the whole tree's drawing and all item stages.
        if (!default_draw) return CDRF_SKIPDEFAULT;
      }
      LRESULT result = CDRF_DODEFAULT;
      // Images drawn here need every item's stages.
      if (images_ || IsCustomDrawn(dtItem, cdPrePaint)) result |= CDRF_NOTIFYITEMDRAW;
      if (IsCustomDrawn(dtControl, cdPostPaint)) result |= CDRF_NOTIFYPOSTPAINT;
      return result;
    }
    case CDDS_POSTPAINT:
      if (IsCustomDrawn(dtControl, cdPostPaint)) {
        TCanvasOn on(canvas_, cd.hdc);
        CustomDraw(client, cdPostPaint);
      }
      return CDRF_DODEFAULT;
    case CDDS_ITEMPREPAINT: {
      // Cleared per item, so the pending id only ever names the item whose pre-paint ran last.
      image_pending_ = nullptr;
      TTreeNode* node = items_->FindNode(reinterpret_cast<HTREEITEM>(cd.dwItemSpec));
      if (!node) return CDRF_DODEFAULT;
      LRESULT result = CDRF_DODEFAULT;
      bool paint_images = true;
      bool default_draw = true;
      if (IsCustomDrawn(dtItem, cdPrePaint)) {
        TCanvasOn on(canvas_, cd.hdc);
        canvas_.Font().Assign(Font());
        canvas_.Font().SetColor(TColor(draw.clrText));
        canvas_.Brush().SetColor(TColor(draw.clrTextBk));
        // Snapshots are taken after seeding the window's colours, so only a colour the handler
        // actually changed is written back, and the highlight colours stay otherwise.
        const TColor font_before = canvas_.Font().Color();
        const TColor brush_before = canvas_.Brush().Color();
        default_draw = CustomDrawItem(node, CustomDrawStateOf(cd.uItemState), cdPrePaint, paint_images);
        if (canvas_.Font().Color() != font_before) draw.clrText = ColorToRGB(canvas_.Font().Color());
        if (canvas_.Brush().Color() != brush_before) draw.clrTextBk = ColorToRGB(canvas_.Brush().Color());
      }
      if (!default_draw) result |= CDRF_SKIPDEFAULT;
      if (images_) {
        // The window draws no image of its own: the list draws it, after the default drawing.
        result |= TVCDRF_NOIMAGES;
        // The image is deferred to this item's post-paint, remembered by item id, and only when
        // the window draws the item and the handler left paint_images set.
        if (default_draw && paint_images) {
          image_pending_ = node->ItemId();
          result |= CDRF_NOTIFYPOSTPAINT;
        }
      }
      if (IsCustomDrawn(dtItem, cdPostPaint)) result |= CDRF_NOTIFYPOSTPAINT;
      return result;
    }
    case CDDS_ITEMPOSTPAINT: {
      const auto item = reinterpret_cast<HTREEITEM>(cd.dwItemSpec);
      TTreeNode* node = items_->FindNode(item);
      if (!node) return CDRF_DODEFAULT;
      // The id match draws the image only for the item that asked at its pre-paint, and before the
      // advanced post-paint handler runs.
      if (image_pending_ == item) {
        image_pending_ = nullptr;
        DrawNodeImage(node, draw);
      }
      if (IsCustomDrawn(dtItem, cdPostPaint)) {
        TCanvasOn on(canvas_, cd.hdc);
        bool paint_images = true;
        CustomDrawItem(node, CustomDrawStateOf(cd.uItemState), cdPostPaint, paint_images);
      }
      return CDRF_DODEFAULT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}
