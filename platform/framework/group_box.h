#pragma once
// TGroupBox: an etched frame with its caption on the top edge. The frame's top runs through
// the middle of the caption's line; aligned children share the inside, below the caption line.
#include "platform/framework/win_control.h"

class TCustomGroupBox : public TCustomControl {
 public:
  explicit TCustomGroupBox(TComponent* owner);
  std::string_view ClassName() const override { return "TCustomGroupBox"; }

  void AdjustClientRect(RECT& rect) const override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
  void Dispatch(TMessage& message) override;

 private:
  int CaptionHeight() const;
  void SelectFirst();
};

class TGroupBox : public TCustomGroupBox {
 public:
  explicit TGroupBox(TComponent* owner) : TCustomGroupBox(owner) {}
  std::string_view ClassName() const override { return "TGroupBox"; }
};
