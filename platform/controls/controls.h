#pragma once
// Every native control of the platform layer in one include, and their registration.
#include "platform/controls/button.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/edit.h"
#include "platform/controls/list_box.h"
#include "platform/controls/status_bar.h"
#include "platform/controls/tree_view.h"

// Registers every native window class. Safe to call any number of times, before or after a
// session starts: classes live for the whole process.
void RegisterControlClasses();
