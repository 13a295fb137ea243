/*
 * Tracks which members of a JSON object were asked for, so that leftovers can be reported, and
 * provides range checks that report on a named field. The checks leave values of the wrong kind
 * alone to avoid a second message about the same field.
 */
#include "game/rider/config/StrictConfigReader.h"

#include <algorithm>

#include "engine/core/Color.h"

namespace game {

namespace {

// Shortens a limit for messages: 90 becomes "90.000000", then "90.", then "90", while 0.5 stays
// "0.5". The decimal point stops the trimming, so zeros of the whole part survive.
std::string Number(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// A value of the wrong kind has already been reported by the reader.
bool WrongKind(const engine::ConfigReader& reader, std::string_view field) {
    // A missing field does not count as the wrong kind, so its default is still range-checked.
    return reader.Has(field) && !reader.Member(field).Json().is_number();
}

}  // namespace

StrictConfigReader& StrictConfigReader::Require(std::string_view field) {
    // Only a view is kept, so the name must outlive this reader; string literals do.
    _known.push_back(field);
    if (!_reader.Has(field) && _reader.IsObject()) {
        _reader.Member(field).Fail("missing");
    }
    return *this;
}

void StrictConfigReader::Finish() const {
    if (!_reader.IsObject()) {
        return;
    }
    // Only direct members are compared. A nested object needs a StrictConfigReader of its own.
    for (const auto& [name, value] : _reader.Json().items()) {
        if (name == "comment" || std::find(_known.begin(), _known.end(), name) != _known.end()) {
            continue;
        }
        _reader.Member(name).Fail("unknown field");
    }
}

// The negated comparison, used in all four checks, makes NaN fail as well.
void CheckAbove(const engine::ConfigReader& reader, std::string_view field, float value, float low) {
    if (!WrongKind(reader, field) && !(value > low)) {
        reader.Member(field).Fail("must be above " + Number(low));
    }
}

void CheckBelow(const engine::ConfigReader& reader, std::string_view field, float value, float high) {
    if (!WrongKind(reader, field) && !(value < high)) {
        reader.Member(field).Fail("must be below " + Number(high));
    }
}

// Accepts the bound itself: with low at 0, a value of 0 passes here but fails CheckAbove.
void CheckAtLeast(const engine::ConfigReader& reader, std::string_view field, float value, float low) {
    if (!WrongKind(reader, field) && !(value >= low)) {
        reader.Member(field).Fail("must be at least " + Number(low));
    }
}

void CheckAtMost(const engine::ConfigReader& reader, std::string_view field, float value, float high) {
    if (!WrongKind(reader, field) && !(value <= high)) {
        reader.Member(field).Fail("must be at most " + Number(high));
    }
}

void CheckTextColor(const engine::ConfigReader& reader, std::string_view field, const std::string& value) {
    // The empty test comes first, so value[0] is read only when there is a character.
    if (value.empty() || (value[0] == '#' && engine::Color::FromHex(value))) {
        return;
    }
    reader.Member(field).Fail("expected a colour code \"#rrggbb\" or \"#rrggbbaa\"");
}

}  // namespace game
