/*
 * Keeps property values as name and value pairs in the order first stored, found by a linear
 * search that ignores letter case. Each reader returns its default when the name is absent and the
 * value when the stored alternative fits, with integers and truths converting into each other.
 * When the stored alternative does not fit, the reader returns nothing. Writers drop an entry
 * whose value equals the given default, so the set holds only non-default values. The two-argument
 * WriteFont stores its font in every case.
 */
#include "platform/PropertySet.h"

#include <algorithm>

#include "platform/Text.h"

namespace platform {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  // Names of different length skip the lower-casing.
  return a.size() == b.size() && LowerCaseAnsi(a) == LowerCaseAnsi(b);
}

}  // namespace

// A name repeated in the list keeps its first position and spelling and takes the later value.
PropertySet::PropertySet(std::initializer_list<std::pair<std::string_view, PropertyValue>> values) {
  for (const auto& [name, value] : values) Store(name, value);
}

const PropertyValue* PropertySet::Find(std::string_view name) const {
  const auto found = Entry(name);
  return found == values_.end() ? nullptr : &found->second;
}

PropertySet::Entries::const_iterator PropertySet::Entry(std::string_view name) const {
  return std::find_if(values_.begin(), values_.end(),
                      [&](const auto& entry) { return SameName(entry.first, name); });
}

void PropertySet::Store(std::string_view name, PropertyValue value) {
  const auto found = Entry(name);
  if (found != values_.end()) {
    // Entry gives a const iterator, so the entry is changed through its index; the stored name
    // keeps its original spelling.
    values_[static_cast<size_t>(found - values_.begin())].second = std::move(value);
  } else {
    values_.emplace_back(std::string(name), std::move(value));
  }
}

std::optional<int32_t> PropertySet::ReadInteger(std::string_view name, int32_t defaultValue) const {
  const PropertyValue* stored = Find(name);
  if (!stored) return defaultValue;
  if (const auto* number = std::get_if<int32_t>(stored)) return *number;
  // True reads as -1, false as 0.
  if (const auto* truth = std::get_if<bool>(stored)) return *truth ? -1 : 0;
  return std::nullopt;
}

std::optional<Color> PropertySet::ReadColor(std::string_view name, Color defaultValue) const {
  // A colour goes through ReadInteger, so a stored truth reads as colour -1 or 0.
  const auto number = ReadInteger(name, static_cast<int32_t>(defaultValue));
  if (!number) return std::nullopt;
  return static_cast<Color>(*number);
}

std::optional<bool> PropertySet::ReadTruth(std::string_view name, bool defaultValue) const {
  const PropertyValue* stored = Find(name);
  if (!stored) return defaultValue;
  if (const auto* truth = std::get_if<bool>(stored)) return *truth;
  // Any non-zero integer reads as true.
  if (const auto* number = std::get_if<int32_t>(stored)) return *number != 0;
  return std::nullopt;
}

std::optional<std::string> PropertySet::ReadText(std::string_view name,
                                                 std::string_view defaultValue) const {
  const PropertyValue* stored = Find(name);
  if (!stored) return std::string(defaultValue);
  // Numbers are not turned into text; a stored integer or truth gives nothing here.
  if (const auto* text = std::get_if<std::string>(stored)) return *text;
  return std::nullopt;
}

std::optional<Font> PropertySet::ReadFont(std::string_view name, const Font& defaultValue) const {
  const PropertyValue* stored = Find(name);
  if (!stored) return defaultValue;
  if (const auto* font = std::get_if<Font>(stored)) return *font;
  return std::nullopt;
}

std::optional<Picture> PropertySet::ReadPicture(std::string_view name,
                                                const Picture& defaultValue) const {
  const PropertyValue* stored = Find(name);
  if (!stored) return defaultValue;
  if (const auto* picture = std::get_if<Picture>(stored)) return *picture;
  return std::nullopt;
}

void PropertySet::Write(std::string_view name, PropertyValue value,
                        const PropertyValue& defaultValue) {
  // A value equal to its default erases the entry, so WriteInteger("Left", 0, 0) removes a stored
  // Left and later reads give the default. Pictures are equal only when they share one bitmap.
  if (value == defaultValue) {
    const auto found = Entry(name);
    if (found != values_.end()) values_.erase(found);
  } else {
    Store(name, std::move(value));
  }
}

void PropertySet::WriteInteger(std::string_view name, int32_t value, int32_t defaultValue) {
  Write(name, value, defaultValue);
}

void PropertySet::WriteColor(std::string_view name, Color value, Color defaultValue) {
  // Colours are kept as 32-bit integers, which ReadColor and ReadInteger both read.
  Write(name, static_cast<int32_t>(value), static_cast<int32_t>(defaultValue));
}

void PropertySet::WriteTruth(std::string_view name, bool value, bool defaultValue) {
  Write(name, value, defaultValue);
}

void PropertySet::WriteText(std::string_view name, std::string_view value,
                            std::string_view defaultValue) {
  // Both sides become strings so that the comparison in Write sets text against text.
  Write(name, std::string(value), std::string(defaultValue));
}

void PropertySet::WriteFont(std::string_view name, const Font& value, const Font& defaultValue) {
  Write(name, value, defaultValue);
}

void PropertySet::WritePicture(std::string_view name, const Picture& value,
                               const Picture& defaultValue) {
  Write(name, value, defaultValue);
}

// Stored even when equal to a default, so the entry stays in the set.
void PropertySet::WriteFont(std::string_view name, const Font& value) { Store(name, value); }

}  // namespace platform
