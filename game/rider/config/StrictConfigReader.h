#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/ConfigReader.h"

namespace game {

// Reads the members of one JSON object like engine::ConfigReader and remembers their
// names, so that Finish() can report every member nobody asked for. A tuning file with
// a misspelt field would otherwise load quietly with the default in its place.
// "comment" members are always allowed.
//
//   StrictConfigReader fields(reader);
//   fields.Require("duration", trick.duration).Read("color", trick.color);
//   fields.Finish();   // data/Rider/Tricks/Backflip.json: field 'trickData.durration': unknown field
class StrictConfigReader {
  public:
    explicit StrictConfigReader(engine::ConfigReader& reader) : _reader(reader) {}

    engine::ConfigReader& Reader() const { return _reader; }

    template <class T>
    StrictConfigReader& Read(std::string_view field, T& value) {
        _known.push_back(field);
        _reader.Read(field, value);
        return *this;
    }
    template <class T>
    StrictConfigReader& Require(std::string_view field, T& value) {
        _known.push_back(field);
        _reader.Require(field, value);
        return *this;
    }
    template <class E>
    StrictConfigReader& ReadEnum(std::string_view field, E& value,
                                 std::initializer_list<std::pair<std::string_view, E>> names) {
        _known.push_back(field);
        _reader.ReadEnum(field, value, names);
        return *this;
    }
    // Records "missing" when the member is absent (for values read by hand).
    StrictConfigReader& Require(std::string_view field);

    // Reports each member of the object that was not read.
    void Finish() const;

  private:
    engine::ConfigReader& _reader;
    std::vector<std::string_view> _known;
};

// Value checks that report on the field of the reader's object (also when the field is
// missing and its default is out of range).
void CheckAbove(const engine::ConfigReader& reader, std::string_view field, float value, float low);
void CheckBelow(const engine::ConfigReader& reader, std::string_view field, float value, float high);
void CheckAtLeast(const engine::ConfigReader& reader, std::string_view field, float value, float low);
void CheckAtMost(const engine::ConfigReader& reader, std::string_view field, float value, float high);
// A rich-text colour code "#rrggbb" or "#rrggbbaa" (empty allowed when optional).
void CheckTextColor(const engine::ConfigReader& reader, std::string_view field, const std::string& value);

}  // namespace game
