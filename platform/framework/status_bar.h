#pragma once
// TStatusBar over the native "msctls_statusbar32" class: a row of Panels, or one simple panel.
//
// Each panel has a Width in pixels (the last one reaches the right edge), a Text and an
// Alignment, pushed to the window whenever they change. With AutoHint the application's hint
// (Application.Hint, updated when the queue runs idle) is shown in the simple panel when
// SimplePanel is set or there are no panels, else in panel 0.
//
// A panel of Style psOwnerDraw shows nothing of its own: the window asks for it (SBT_OWNERDRAW,
// WM_DRAWITEM reflected as CN_DRAWITEM) and OnDrawPanel draws it on Canvas, whose DC is the
// painted one (the screen's, or a print's) while the handler runs. Its Text is still kept.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/win_control.h"

class TStatusBar;

enum class TStatusPanelBevel : std::uint8_t { pbNone, pbLowered, pbRaised };
inline constexpr TStatusPanelBevel pbNone = TStatusPanelBevel::pbNone;
inline constexpr TStatusPanelBevel pbLowered = TStatusPanelBevel::pbLowered;
inline constexpr TStatusPanelBevel pbRaised = TStatusPanelBevel::pbRaised;

enum class TStatusPanelStyle : std::uint8_t { psText, psOwnerDraw };
inline constexpr TStatusPanelStyle psText = TStatusPanelStyle::psText;
inline constexpr TStatusPanelStyle psOwnerDraw = TStatusPanelStyle::psOwnerDraw;

class TStatusPanel {
 public:
  explicit TStatusPanel(TStatusBar& bar) : bar_(bar) {}
  TStatusPanel(const TStatusPanel&) = delete;
  TStatusPanel& operator=(const TStatusPanel&) = delete;

  int Width() const { return width_; }
  void SetWidth(int width);
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  TStatusPanelBevel Bevel() const { return bevel_; }
  void SetBevel(TStatusPanelBevel bevel);
  TStatusPanelStyle Style() const { return style_; }
  void SetStyle(TStatusPanelStyle style);
  int Index() const;

 private:
  TStatusBar& bar_;
  int width_ = 50;
  std::string text_;
  TAlignment alignment_ = taLeftJustify;
  TStatusPanelBevel bevel_ = pbLowered;
  TStatusPanelStyle style_ = psText;
};

class TCanvas;
// rect: the panel's inside, in the bar's client coordinates.
using TDrawPanelEvent = std::function<void(TStatusBar* bar, TStatusPanel* panel, const RECT& rect)>;

class TStatusPanels {
 public:
  explicit TStatusPanels(TStatusBar& bar) : bar_(bar) {}
  TStatusPanels(const TStatusPanels&) = delete;
  TStatusPanels& operator=(const TStatusPanels&) = delete;

  int Count() const { return int(panels_.size()); }
  // Panel index; EInvalidOperation("List index out of bounds (%d)") outside.
  TStatusPanel& Items(int index) const;
  TStatusPanel& operator[](int index) const { return Items(index); }
  TStatusPanel& Add();
  void Delete(int index);
  void Clear();
  int IndexOf(const TStatusPanel* panel) const;

 private:
  TStatusBar& bar_;
  std::vector<std::unique_ptr<TStatusPanel>> panels_;
};

class TStatusBar : public TWinControl {
 public:
  explicit TStatusBar(TComponent* owner);
  ~TStatusBar() override;
  std::string_view ClassName() const override { return "TStatusBar"; }

  TStatusPanels& Panels() { return panels_; }
  bool SimplePanel() const { return simple_panel_; }
  void SetSimplePanel(bool simple);
  const std::string& SimpleText() const { return simple_text_; }
  void SetSimpleText(const std::string& text);
  bool AutoHint() const { return auto_hint_; }
  void SetAutoHint(bool auto_hint);
  bool SizeGrip() const { return size_grip_; }
  void SetSizeGrip(bool size_grip);

  // Shows a hint as AutoHint does; false when there is nowhere to show it.
  bool ExecuteHint(const std::string& hint);

  // The canvas of OnDrawPanel (its DC is set only while the handler runs).
  TCanvas& Canvas() { return *canvas_; }
  TDrawPanelEvent OnDrawPanel;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void Dispatch(TMessage& message) override;
  // Draws an owner-drawn panel: OnDrawPanel, or nothing without one.
  virtual void DrawPanel(TStatusPanel* panel, const RECT& rect);

 private:
  friend class TStatusPanel;
  friend class TStatusPanels;
  void UpdateParts();
  void UpdatePanelText(int index);
  void UpdateAll();

  TStatusPanels panels_;
  bool simple_panel_ = false;
  std::string simple_text_;
  bool auto_hint_ = false;
  bool size_grip_ = true;
  int hint_token_ = 0;
  std::unique_ptr<TCanvas> canvas_;
};
