#pragma once
// TIcon: an icon file decoded into a 32-bit bitmap with straight alpha, registered as the
// picture class for "ico". It draws with its alpha (Transparent is on from the start).
//
// Of the file's images the one closest to the cover size is taken (the largest without one;
// platform/codecs/ico_decoder.h states the order). Images stored as PNG are decoded by the
// picture class registered for "png" when there is one, and passed over when there is none:
// the platform has no PNG decoder of its own.
#include "platform/framework/bitmap.h"

class TIcon : public TBitmap {
 public:
  TIcon() { SetTransparent(true); }
  void LoadFromStream(TStream& stream) override;
  // The icon size wanted; {0, 0} (the default) asks for the largest image.
  void SetCoverSize(SIZE size) override { size_ = size; }

 private:
  SIZE size_{};
};
