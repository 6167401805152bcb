#pragma once
// The stored property set of a self-drawn control: the values its host keeps for it in the
// host's design data, by property name. A name that is not stored reads as the default the
// reader gives, and writing a value equal to its default stores nothing, so a set holds only
// what differs from the defaults. Names are matched without regard to letter case.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Picture.h"
#include "platform/Units.h"

namespace platform {

// A stored value: a 32-bit number (integers and colours alike), a truth value, a text, a font or
// a picture.
using PropertyValue = std::variant<int32_t, bool, std::string, Font, Picture>;

class PropertySet {
 public:
  PropertySet() = default;
  // The values a host's design data give, by name.
  PropertySet(std::initializer_list<std::pair<std::string_view, PropertyValue>> values);

  bool empty() const { return values_.empty(); }
  size_t size() const { return values_.size(); }
  // The stored value of `name`; null when the name is not stored.
  const PropertyValue* Find(std::string_view name) const;

  // The stored value taken as the kind asked for, or `defaultValue` when the name is not stored.
  // Nothing when the stored value cannot be taken as that kind: a number reads as a truth value
  // (any number but 0 is true) and a truth value as a number (-1 and 0); nothing else converts.
  std::optional<int32_t> ReadInteger(std::string_view name, int32_t defaultValue) const;
  std::optional<Color> ReadColor(std::string_view name, Color defaultValue) const;
  std::optional<bool> ReadTruth(std::string_view name, bool defaultValue) const;
  std::optional<std::string> ReadText(std::string_view name, std::string_view defaultValue) const;
  std::optional<Font> ReadFont(std::string_view name, const Font& defaultValue) const;
  std::optional<Picture> ReadPicture(std::string_view name, const Picture& defaultValue) const;

  // Stores `value` under `name`, or, when it equals `defaultValue`, leaves the name unstored.
  void WriteInteger(std::string_view name, int32_t value, int32_t defaultValue);
  void WriteColor(std::string_view name, Color value, Color defaultValue);
  void WriteTruth(std::string_view name, bool value, bool defaultValue);
  void WriteText(std::string_view name, std::string_view value, std::string_view defaultValue);
  void WriteFont(std::string_view name, const Font& value, const Font& defaultValue);
  void WritePicture(std::string_view name, const Picture& value, const Picture& defaultValue);
  // Stores `value` under `name` whatever it is: a font that has no default.
  void WriteFont(std::string_view name, const Font& value);

 private:
  using Entries = std::vector<std::pair<std::string, PropertyValue>>;
  Entries::const_iterator Entry(std::string_view name) const;
  // Replaces the stored value of `name`, or adds the name at the end.
  void Store(std::string_view name, PropertyValue value);
  void Write(std::string_view name, PropertyValue value, const PropertyValue& defaultValue);
  Entries values_;  // in the order first stored
};

}  // namespace platform
