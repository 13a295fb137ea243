/*
 * Converts parsed JSON values into plain numbers, colours, rotations and curves, and collects
 * messages about values that do not fit instead of stopping at the first. Member and Element step
 * down into the document; the readers they return share the parent's error list and carry a longer
 * path, so a message can name the exact field. Readers hold plain pointers, so the document and
 * the ConfigErrors must outlive them. The number and colour helpers return false only after
 * recording the problem, which lets a caller skip its assignment without reporting again.
 */
#include "engine/assets/ConfigReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

// An empty fieldPath stands for the document itself, or for a problem with no field to name, and
// gives just the file name and the problem.
void ConfigErrors::Add(std::string_view fieldPath, std::string_view problem) {
    std::string message = _fileName + ": ";
    if (!fieldPath.empty()) {
        message += "field '" + std::string(fieldPath) + "': ";
    }
    message += problem;
    _messages.push_back(std::move(message));
}

std::string ConfigErrors::Text() const {
    std::string text;
    for (const std::string& message : _messages) {
        text += text.empty() ? "" : "\n";
        text += message;
    }
    return text;
}

bool ConfigReader::Has(std::string_view field) const {
    return _value->is_object() && _value->contains(field);
}

// Has to work on a value that is not an object and on a field that is absent: both give a reader
// over a shared null value. Its path still includes the field, so a later Fail names what was
// looked for. The null is static because the returned reader keeps a pointer to it.
ConfigReader ConfigReader::Member(std::string_view field) const {
    static const nlohmann::json missing;
    auto found = _value->is_object() ? _value->find(field) : _value->end();
    const nlohmann::json& member = (_value->is_object() && found != _value->end()) ? *found : missing;
    return ConfigReader(member, *_errors, Join(field));
}

// An index past the end, or a value that is not an array, gives a reader over null rather than an
// out-of-range access. Indexes count from 0, so the third entry of "gates" has the path
// "gates[2]".
ConfigReader ConfigReader::Element(size_t index) const {
    static const nlohmann::json missing;
    const nlohmann::json& element =
        (_value->is_array() && index < _value->size()) ? (*_value)[index] : missing;
    return ConfigReader(element, *_errors, _path + "[" + std::to_string(index) + "]");
}

std::string ConfigReader::Join(std::string_view field) const {
    return _path.empty() ? std::string(field) : _path + "." + std::string(field);
}

bool ConfigReader::ExpectObject() const {
    if (_value->is_object()) {
        return true;
    }
    Fail("expected object");
    return false;
}

void ConfigReader::AllowOnly(std::initializer_list<std::string_view> fields) const {
    AllowOnly(std::vector<std::string_view>(fields));
}

// A value that is not an object is passed over silently; reporting that is left to ExpectObject.
// Unknown fields are only recorded, so reading goes on and one pass can list several mistakes.
void ConfigReader::AllowOnly(const std::vector<std::string_view>& fields) const {
    if (!_value->is_object()) {
        return;
    }
    for (const auto& [key, member] : _value->items()) {
        if (key != "comment" && std::find(fields.begin(), fields.end(), key) == fields.end()) {
            _errors->Add(Join(key), "unknown field");
        }
    }
}

// The target is written only after both checks pass, which is how a default survives a bad value.
bool ConfigReader::ReadNumber(double& value) const {
    if (!_value->is_number()) {
        Fail("expected number");
        return false;
    }
    double number = _value->get<double>();
    if (!std::isfinite(number)) {
        Fail("expected a finite number");
        return false;
    }
    value = number;
    return true;
}

// The JSON library keeps integers as unsigned, signed or floating point, and each form needs its
// own path to int64. Both bounds are inclusive. ConfigValue passes the limits of the target type,
// so its later narrowing cast fits: for an int8_t the range is -128 to 127, and 200 is refused.
bool ConfigReader::ReadInteger(std::int64_t& value, std::int64_t low, std::int64_t high) const {
    std::string expected =
        "expected whole number from " + std::to_string(low) + " to " + std::to_string(high);
    std::int64_t number = 0;
    // This test must come before is_number_integer, which is also true for unsigned values.
    // Without it, a number above the int64 maximum would turn negative on conversion and could
    // slip into the range.
    if (_value->is_number_unsigned()) {
        std::uint64_t raw = _value->get<std::uint64_t>();
        if (raw > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            Fail(expected);
            return false;
        }
        number = static_cast<std::int64_t>(raw);
    } else if (_value->is_number_integer()) {
        number = _value->get<std::int64_t>();
    } else if (_value->is_number_float()) {
        // 3.0 is a whole number too; 3.5 is not.
        double raw = _value->get<double>();
        // Written as a negated conjunction so that NaN, which fails every comparison, is refused;
        // infinity equals its own truncation but fails the range test.
        if (!(std::trunc(raw) == raw && raw >= static_cast<double>(low) &&
              raw <= static_cast<double>(high))) {
            Fail(expected);
            return false;
        }
        number = static_cast<std::int64_t>(raw);
    } else {
        Fail(expected);
        return false;
    }
    if (number < low || number > high) {
        Fail(expected);
        return false;
    }
    value = number;
    return true;
}

// Relies on the parser storing non-negative integers as unsigned, so the signed form needs no
// branch of its own. For a uint8_t the limit is 255: 255.0 is accepted, 256 is refused.
bool ConfigReader::ReadUnsigned(std::uint64_t& value, std::uint64_t high) const {
    std::string expected = "expected whole number from 0 to " + std::to_string(high);
    std::uint64_t number = 0;
    if (_value->is_number_unsigned()) {
        number = _value->get<std::uint64_t>();
    } else if (_value->is_number_float()) {
        double raw = _value->get<double>();
        if (!(std::trunc(raw) == raw && raw >= 0 && raw <= static_cast<double>(high))) {
            Fail(expected);
            return false;
        }
        number = static_cast<std::uint64_t>(raw);
    } else {
        Fail(expected);  // negative integers land here too
        return false;
    }
    if (number > high) {
        Fail(expected);
        return false;
    }
    value = number;
    return true;
}

// Fills values as it goes, so a bad third element leaves the first two already written. Callers
// therefore pass a local array and copy it over only on success. The caller must provide room for
// count floats.
bool ConfigReader::ReadFloats(float* values, size_t count) const {
    std::string expected = "expected array of " + std::to_string(count) + " numbers";
    if (!_value->is_array() || _value->size() != count) {
        Fail(expected);
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        const nlohmann::json& part = (*_value)[i];
        if (!part.is_number() || !std::isfinite(part.get<double>())) {
            Fail(expected);
            return false;
        }
        values[i] = part.get<float>();
    }
    return true;
}

// On success all four parts are set, with alpha 1 when the text or array gives only three; on
// failure rgba is unchanged.
bool ConfigReader::ParseColor(float (&rgba)[4]) const {
    static const char* const expected = "expected colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]";
    if (_value->is_string()) {
        const std::string& text = _value->get_ref<const std::string&>();
        // The whole text is checked before any conversion, because std::stoi throws when it finds
        // no digits and accepts text that merely starts with some.
        bool shape = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                     text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!shape) {
            Fail(expected);
            return false;
        }
        size_t parts = (text.size() - 1) / 2;
        for (size_t i = 0; i < parts; ++i) {
            // Pair i starts at character 1 + 2 * i. For "#ff8000" the pairs are ff, 80 and 00,
            // giving 1.0, 128 / 255 (about 0.502) and 0.0.
            rgba[i] = static_cast<float>(std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f;
        }
        if (parts == 3) {
            rgba[3] = 1.0f;
        }
        return true;
    }
    if (_value->is_array() && (_value->size() == 3 || _value->size() == 4)) {
        // Collected locally first, since a later part may still be out of range.
        float parts[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < _value->size(); ++i) {
            const nlohmann::json& part = (*_value)[i];
            if (!part.is_number() || part.get<double>() < 0.0 || part.get<double>() > 1.0) {
                Fail(expected);
                return false;
            }
            parts[i] = part.get<float>();
        }
        std::copy(std::begin(parts), std::end(parts), std::begin(rgba));
        return true;
    }
    Fail(expected);
    return false;
}

void ConfigValue<glm::quat>::Read(ConfigReader& reader, glm::quat& value) {
    const nlohmann::json& json = reader.Json();
    if (json.is_array() && json.size() == 3) {
        float degrees[3];
        if (reader.ReadFloats(degrees, 3)) {
            // Applied Z, then X, then Y, as Transform::SetLocalEulerAngles does.
            value = glm::angleAxis(glm::radians(degrees[1]), glm::vec3(0, 1, 0)) *
                    glm::angleAxis(glm::radians(degrees[0]), glm::vec3(1, 0, 0)) *
                    glm::angleAxis(glm::radians(degrees[2]), glm::vec3(0, 0, 1));
        }
        return;
    }
    if (json.is_array() && json.size() == 4) {
        float parts[4];
        if (reader.ReadFloats(parts, 4)) {
            // The file lists x, y, z, w, but this constructor takes w first.
            glm::quat rotation(parts[3], parts[0], parts[1], parts[2]);
            float length = glm::length(rotation);
            // A quaternion of almost no length has no direction to normalise, and the division
            // below would blow up. Other lengths are accepted and scaled: [0, 0, 0, 2] becomes the
            // identity.
            if (length < 1e-6f) {
                reader.Fail("expected a rotation: the quaternion has zero length");
                return;
            }
            value = rotation / length;
        }
        return;
    }
    reader.Fail("expected rotation: Euler degrees [x, y, z] or quaternion [x, y, z, w]");
}

void ConfigValue<Color>::Read(ConfigReader& reader, Color& value) {
    float parts[4] = {value.r, value.g, value.b, value.a};
    if (reader.ParseColor(parts)) {
        value = Color{parts[0], parts[1], parts[2], parts[3]};
    }
}

// Works in two passes: the first reads and checks the keys, the second fills in tangents that were
// left out, which needs both neighbours. An empty array gives a curve without keys.
void ConfigValue<Curve>::Read(ConfigReader& reader, Curve& value) {
    if (!reader.Json().is_array()) {
        reader.Fail("expected array of curve keys");
        return;
    }
    struct Key {
        Keyframe frame;
        bool hasIn = false;
        bool hasOut = false;
    };
    std::vector<Key> keys;
    ConfigErrors& errors = reader.Errors();
    // The list may already hold errors from other fields, so only growth beyond this count means
    // that this curve is bad.
    const size_t before = errors.Messages().size();
    for (size_t i = 0; i < reader.Json().size(); ++i) {
        ConfigReader element = reader.Element(i);
        Key key;
        if (element.Json().is_array()) {
            const size_t size = element.Json().size();
            float parts[4] = {0, 0, 0, 0};
            // The size test comes first because parts has room for four floats and ReadFloats
            // writes as many as it is told to. It also decides who reports: a wrong size is
            // reported here, a bad number by ReadFloats.
            if ((size != 2 && size != 4) || !element.ReadFloats(parts, size)) {
                if (size != 2 && size != 4) {
                    element.Fail("expected [time, value] or [time, value, inTangent, outTangent]");
                }
                continue;
            }
            key.frame = {parts[0], parts[1], parts[2], parts[3]};
            key.hasIn = key.hasOut = size == 4;
        } else if (element.ExpectObject()) {
            element.AllowOnly({"time", "value", "inTangent", "outTangent"});
            element.Require("time", key.frame.time)
                .Require("value", key.frame.value)
                .Read("inTangent", key.frame.inTangent)
                .Read("outTangent", key.frame.outTangent);
            key.hasIn = element.Has("inTangent");
            key.hasOut = element.Has("outTangent");
        } else {
            continue;
        }
        // Equal times are allowed, so two keys can share a time to make a jump in value.
        if (!keys.empty() && key.frame.time < keys.back().frame.time) {
            element.Fail("key times must not decrease");
        }
        keys.push_back(key);
    }
    // One bad key rejects the whole curve, and the previous value stays.
    if (errors.Messages().size() != before) {
        return;
    }
    std::vector<Keyframe> frames;
    for (size_t i = 0; i < keys.size(); ++i) {
        Keyframe frame = keys[i].frame;
        // Slope of the straight line between two keys: from (0, 0) to (2, 4) it is 4 / 2 = 2, used
        // as the out tangent of the first key and the in tangent of the second. Keys at the same
        // time would divide by zero, so they get 0.
        auto slope = [&](size_t a, size_t b) {
            float span = keys[b].frame.time - keys[a].frame.time;
            return span > 0.0f ? (keys[b].frame.value - keys[a].frame.value) / span : 0.0f;
        };
        // The first key has no neighbour before it and the last none after it, so those outer
        // tangents keep the value they were read or initialised with.
        if (!keys[i].hasIn && i > 0) {
            frame.inTangent = slope(i - 1, i);
        }
        if (!keys[i].hasOut && i + 1 < keys.size()) {
            frame.outTangent = slope(i, i + 1);
        }
        frames.push_back(frame);
    }
    value = Curve(std::move(frames));
}

}  // namespace engine
