/*
 * Connects the skinned controls to this folder's scroll handlers. LinkControlScrollHandlers
 * registers a lambda with SetScrollAttacher. Each time the lambda is called, it picks a skin
 * manager, fills HandlerParams, attaches a handler of the mapped kind, and wraps the result in
 * HandlerLink. Returning null, when no manager exists or the attach fails, leaves the control
 * without a handler.
 */
#include <memory>
#include <utility>

#include "skin/scroll/control_link.h"
#include "skin/controls/common/common_data.h"
#include "skin/controls/text/scroll_link.h"
#include "skin/scroll/window_handlers.h"

namespace {

class HandlerLink final : public skincontrols::TacScrollHandlerLink {
 public:
  explicit HandlerLink(std::unique_ptr<skinscroll::TacScrollWnd> handler) : handler_(std::move(handler)) {}

 private:
  // The link owns the handler, so the handler lives exactly as long as the link the control holds.
  std::unique_ptr<skinscroll::TacScrollWnd> handler_;
};

// Any kind other than tree and list is attached as an edit handler.
skinscroll::HandlerKind KindOf(skincontrols::TScrollHandlerKind kind) {
  switch (kind) {
    case skincontrols::TScrollHandlerKind::shTree: return skinscroll::HandlerKind::kTreeView;
    case skincontrols::TScrollHandlerKind::shList: return skinscroll::HandlerKind::kComboList;
    default: return skinscroll::HandlerKind::kEdit;
  }
}

}  // namespace

namespace skinscroll {

void LinkControlScrollHandlers() {
  skincontrols::SetScrollAttacher([](skincontrols::TScrollHandlerKind kind, HWND hwnd, skincontrols::TsCommonData* data)
                                      -> std::unique_ptr<skincontrols::TacScrollHandlerLink> {
    skinscroll::HandlerParams params;
    // Without common data the default manager is used; if that is null as well, no handler is
    // attached.
    params.manager = data ? data->GetSkinManager() : skindata::TsSkinManager::DefaultManager();
    if (!params.manager) return nullptr;
    // The memo's and the tree's colours are their skin data's business; a custom one stays.
    if (data && kind == skincontrols::TScrollHandlerKind::shTree) {
      // Only the tree overrides these flags; other kinds keep HandlerParams' defaults.
      params.use_skin_color = !data->CustomColor();
      params.use_skin_font_color = !data->CustomFont();
    }
    auto handler = skinscroll::AttachScrollHandler(hwnd, KindOf(kind), params);
    if (!handler) return nullptr;
    return std::make_unique<HandlerLink>(std::move(handler));
  });
}

}  // namespace skinscroll
