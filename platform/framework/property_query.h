#pragma once
// Published properties by name. The skin engine asks a control it does not know whether it has
// a property of a certain name and reads or writes it: "FocusColor" (a colour the engine saves,
// sets and puts back), "PanelBorder" (only whether it exists), "DisabledKind" (the disabled
// look). A class that has such properties implements IIntProperties; the free functions below
// ask any object, answering false for one that does not implement it or lacks the property.
//
// Values are integers: colours as TColor, Booleans as 0 / 1, enumerations by ordinal, sets as
// bit masks with bit n for the n-th value (so DisabledKind [dkBlended, dkGrayed] is 1 | 2).
// Names compare as Delphi's published names do: ASCII letters without regard to case
// (SamePropertyName).
#include <cstdint>
#include <string_view>

#include "platform/framework/component.h"

class IIntProperties {
 public:
  // False when there is no such property (value untouched).
  virtual bool GetIntProperty(std::string_view name, std::int64_t& value) const = 0;
  // False when there is no such property or it cannot be written.
  virtual bool SetIntProperty(std::string_view name, std::int64_t value) = 0;

 protected:
  ~IIntProperties() = default;
};

bool SamePropertyName(std::string_view a, std::string_view b);

bool HasIntProperty(const TObject* object, std::string_view name);
bool GetIntProperty(const TObject* object, std::string_view name, std::int64_t& value);
bool SetIntProperty(TObject* object, std::string_view name, std::int64_t value);
