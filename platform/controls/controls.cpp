/*
 * Runs the six control class registrars in one call, discarding their results.
 */
#include "platform/controls/controls.h"

void RegisterControlClasses() {
  controls::RegisterEditClass();
  controls::RegisterButtonClass();
  controls::RegisterStatusBarClass();
  controls::RegisterListBoxClasses();
  controls::RegisterComboBoxClass();
  controls::RegisterTreeViewClass();
}
