/*
 * Name matching and the free property functions: each casts the object to IIntProperties and
 * forwards, so a null object or one without the interface reads as having no property.
 */
#include "platform/framework/property_query.h"

namespace {

// Only ASCII letters are folded, so any other byte must match exactly.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

bool SamePropertyName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

bool HasIntProperty(const TObject* object, std::string_view name) {
  std::int64_t ignored = 0;
  return GetIntProperty(object, name, ignored);
}

bool GetIntProperty(const TObject* object, std::string_view name, std::int64_t& value) {
  const auto* properties = dynamic_cast<const IIntProperties*>(object);
  return properties && properties->GetIntProperty(name, value);
}

bool SetIntProperty(TObject* object, std::string_view name, std::int64_t value) {
  auto* properties = dynamic_cast<IIntProperties*>(object);
  return properties && properties->SetIntProperty(name, value);
}
