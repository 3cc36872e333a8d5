/*
 * Declares factories for TForm1's controls that wrap native windows. Each factory creates a
 * control owned by `owner`, places it on `parent` and returns it. The type list also receives its
 * entries and its background colour.
 */
#pragma once
// The controls of TForm1 that wrap native windows, made with their layout settings.
#include <string>
#include <vector>

#include "platform/framework/graphics.h"
#include "skin/controls/panels/status_bar.h"

class TComboBox;
class TComponent;
class TEdit;
class TMemo;
class TTreeView;
class TWinControl;

skincontrols::TsStatusBar* CreateStatusBar(TComponent* owner, TWinControl* parent);
TTreeView* CreateTreeView(TComponent* owner, TWinControl* parent, const std::string& hint);
TComboBox* CreateTypeList(TComponent* owner, TWinControl* parent, const std::vector<std::string>& items, TColor background);
TEdit* CreateFragmentBox(TComponent* owner, TWinControl* parent);
TMemo* CreateSectionsMemo(TComponent* owner, TWinControl* parent);
