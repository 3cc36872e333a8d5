#pragma once
// The part of a form's skin provider that the manager reads and sets while it repaints forms.
// A provider answers AC_GETPROVIDER with a pointer to it (0 when the form has none).
#include "platform/framework/form.h"

namespace skindata {

class TsSkinManager;

struct FormProviderState {
  TsSkinManager* manager = nullptr;  // the manager the form is drawn with
  bool locked = false;               // redrawing suspended by the manager
  bool animating = false;            // the skin change is being shown on this form
  bool region_changed = false;       // the window region must be built again
};

// The provider state of a form, asked without making its window; nullptr when none.
FormProviderState* ProviderOf(TCustomForm* form);

}  // namespace skindata
