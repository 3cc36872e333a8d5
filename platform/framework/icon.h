#pragma once
// TIcon: an icon: a 32-bit picture with straight alpha, decoded from an icon file (registered
// as the picture class for "ico") or taken from an icon handle of the window layer, and the
// icon handle windows are given (WM_SETICON, DrawIconEx). It draws with its alpha (Transparent
// is on from the start).
//
// Of an icon file's images the one closest to the cover size is taken (the largest without
// one; platform/codecs/ico_decoder.h states the order). Images stored as PNG are decoded by the
// picture class registered for "png" when there is one, and passed over when there is none:
// the platform has no PNG decoder of its own.
//
// Handle() is the icon handle: the one given to SetHandle, or one made from the pixels on first
// use (masked where alpha is 0, and nowhere for a picture whose format is not pf32bit). The
// TIcon owns it: it is destroyed when the pixels change through SetSurface, LoadFromStream or
// Assign, by SetHandle, and with the TIcon (DestroyIcon leaves the window layer's stock icons
// alone). Drawing into the pixels through ScanLine or Canvas does not remake a handle already
// made. TBitmap::Handle() still names the bitmap.
#include "platform/framework/bitmap.h"
#include "platform/user/types.h"

class TIcon : public TBitmap {
 public:
  TIcon() { SetTransparent(true); }
  ~TIcon() override;

  void LoadFromStream(TStream& stream) override;
  // The icon size wanted; {0, 0} (the default) asks for the largest image.
  void SetCoverSize(SIZE size) override { size_ = size; }

  // The icon handle (see above); NULL for an empty picture without one.
  HICON Handle();
  // Takes the icon; the pixels become its picture: alpha 0 where its mask is white, elsewhere
  // the colour's own alpha when the colour has any (255 when it has none). A stock icon leaves
  // the picture empty and serves as the handle. NULL empties the icon. OnChange runs.
  void SetHandle(HICON icon);
  // Gives the handle (made now when need be) up to the caller; the icon is empty afterwards.
  HICON ReleaseHandle();

 protected:
  void Changed() override;

 private:
  void DestroyHandle();

  SIZE size_{};
  HICON icon_ = nullptr;
  bool adopting_ = false;  // SetHandle is putting the given icon's pixels in place
};
