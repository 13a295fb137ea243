#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Curve.h"

namespace engine {

class ConfigReader;

// How a value of type T is read from the JSON value under a reader. Specialise it
// for a new value type; a struct instead gets a free function
//     void ReadConfig(ConfigReader& reader, MyConfig& config);
// next to it (found by argument-dependent lookup) that reads its fields.
template <class T, class Enable = void>
struct ConfigValue;

// The errors found while reading one data file.
class ConfigErrors {
  public:
    explicit ConfigErrors(std::string fileName) : _fileName(std::move(fileName)) {}

    const std::string& FileName() const { return _fileName; }
    // "data/Config/rider.json: field 'maxSpeed': expected number"
    void Add(std::string_view fieldPath, std::string_view problem);
    bool Empty() const { return _messages.empty(); }
    const std::vector<std::string>& Messages() const { return _messages; }
    // Every message, one per line.
    std::string Text() const;

  private:
    std::string _fileName;
    std::vector<std::string> _messages;
};

// One JSON value of a data file being read into a plain struct, with the path of
// fields that led to it ("camera.offset", "gates[2].width"). Optional fields that
// are missing keep the struct's default; a value of the wrong kind records an
// error naming the file and the field and leaves the target as it was.
class ConfigReader {
  public:
    ConfigReader(const nlohmann::json& value, ConfigErrors& errors, std::string path = {})
        : _value(&value), _errors(&errors), _path(std::move(path)) {}

    const nlohmann::json& Json() const { return *_value; }
    const std::string& Path() const { return _path; }
    ConfigErrors& Errors() const { return *_errors; }

    bool IsObject() const { return _value->is_object(); }
    bool Has(std::string_view field) const;

    // Reads the member when present.
    template <class T>
    ConfigReader& Read(std::string_view field, T& value) {
        if (Has(field)) {
            Member(field).ReadValue(value);
        }
        return *this;
    }
    // Reads the member; records an error when it is missing.
    template <class T>
    ConfigReader& Require(std::string_view field, T& value) {
        if (Has(field)) {
            Member(field).ReadValue(value);
        } else if (ExpectObject()) {
            _errors->Add(Join(field), "missing");
        }
        return *this;
    }
    // True when the member is present; records "missing" when it is not (for
    // members read by hand).
    bool RequirePresent(std::string_view field) const {
        if (Has(field)) {
            return true;
        }
        if (ExpectObject()) {
            _errors->Add(Join(field), "missing");
        }
        return false;
    }
    // A colour: "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] with 0..1 parts.
    template <class Color>
    ConfigReader& ReadColor(std::string_view field, Color& color) {
        if (Has(field)) {
            Member(field).ReadColorValue(color);
        }
        return *this;
    }
    // A name out of a fixed list: {{"Free", UnlockType::Free}, {"Loot", UnlockType::Loot}}.
    template <class E>
    ConfigReader& ReadEnum(std::string_view field, E& value,
                           std::initializer_list<std::pair<std::string_view, E>> names) {
        if (!Has(field)) {
            return *this;
        }
        ConfigReader member = Member(field);
        if (member.Json().is_string()) {
            for (const auto& [text, option] : names) {
                if (text == member.Json().template get_ref<const std::string&>()) {
                    value = option;
                    return *this;
                }
            }
        }
        std::string list;
        for (const auto& entry : names) {
            list += (list.empty() ? "\"" : ", \"") + std::string(entry.first) + "\"";
        }
        member.Fail("expected one of " + list);
        return *this;
    }

    // The value itself, through ConfigValue<T>.
    template <class T>
    void ReadValue(T& value) {
        ConfigValue<T>::Read(*this, value);
    }
    template <class Color>
    void ReadColorValue(Color& color) {
        float parts[4] = {color[0], color[1], color[2], color[3]};
        if (ParseColor(parts)) {
            for (int i = 0; i < 4; ++i) {
                color[i] = parts[i];
            }
        }
    }

    // A member (for an object) or an element (for an array) as its own reader.
    ConfigReader Member(std::string_view field) const;
    ConfigReader Element(size_t index) const;

    // Records a problem with this value: "expected number".
    void Fail(std::string_view problem) const { _errors->Add(_path, problem); }
    // Records "expected object" unless the value is one.
    bool ExpectObject() const;
    // Records "unknown field" for every member not in the list (and not "comment",
    // which every data file may carry).
    void AllowOnly(std::initializer_list<std::string_view> fields) const;
    // The same with the fields gathered from several readers (shared settings and a mode's own).
    void AllowOnly(const std::vector<std::string_view>& fields) const;

    // Building blocks for ConfigValue specialisations.
    bool ReadNumber(double& value) const;
    bool ReadInteger(std::int64_t& value, std::int64_t low, std::int64_t high) const;
    bool ReadUnsigned(std::uint64_t& value, std::uint64_t high) const;
    bool ReadFloats(float* values, size_t count) const;  // an array of exactly count numbers
    bool ParseColor(float (&rgba)[4]) const;

  private:
    std::string Join(std::string_view field) const;

    const nlohmann::json* _value;
    ConfigErrors* _errors;
    std::string _path;
};

// ---------------------------------------------------------------------------
// Value types every config reads the same way.

template <>
struct ConfigValue<bool> {
    static void Read(ConfigReader& reader, bool& value) {
        if (reader.Json().is_boolean()) {
            value = reader.Json().get<bool>();
        } else {
            reader.Fail("expected true or false");
        }
    }
};

template <class T>
struct ConfigValue<T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>>> {
    static void Read(ConfigReader& reader, T& value) {
        std::int64_t number = 0;
        if (reader.ReadInteger(number, std::numeric_limits<T>::min(), std::numeric_limits<T>::max())) {
            value = static_cast<T>(number);
        }
    }
};

template <class T>
struct ConfigValue<
    T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(ConfigReader& reader, T& value) {
        std::uint64_t number = 0;
        if (reader.ReadUnsigned(number, std::numeric_limits<T>::max())) {
            value = static_cast<T>(number);
        }
    }
};

template <class T>
struct ConfigValue<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(ConfigReader& reader, T& value) {
        double number = 0;
        if (reader.ReadNumber(number)) {
            value = static_cast<T>(number);
        }
    }
};

template <>
struct ConfigValue<std::string> {
    static void Read(ConfigReader& reader, std::string& value) {
        if (reader.Json().is_string()) {
            value = reader.Json().get<std::string>();
        } else {
            reader.Fail("expected text");
        }
    }
};

template <class T>
struct ConfigValue<std::optional<T>> {
    static void Read(ConfigReader& reader, std::optional<T>& value) {
        T item = value.value_or(T{});
        ConfigErrors& errors = reader.Errors();
        size_t before = errors.Messages().size();
        reader.ReadValue(item);
        if (errors.Messages().size() == before) {
            value = std::move(item);
        }
    }
};

template <class T>
struct ConfigValue<std::vector<T>> {
    static void Read(ConfigReader& reader, std::vector<T>& value) {
        if (!reader.Json().is_array()) {
            reader.Fail("expected array");
            return;
        }
        std::vector<T> items(reader.Json().size());
        for (size_t i = 0; i < items.size(); ++i) {
            reader.Element(i).ReadValue(items[i]);
        }
        value = std::move(items);
    }
};

template <class T>
struct ConfigValue<std::map<std::string, T>> {
    static void Read(ConfigReader& reader, std::map<std::string, T>& value) {
        if (!reader.ExpectObject()) {
            return;
        }
        std::map<std::string, T> items;
        for (const auto& [key, item] : reader.Json().items()) {
            reader.Member(key).ReadValue(items[key]);
        }
        value = std::move(items);
    }
};

// Vectors: an array of exactly N numbers, [x, y, z].
template <glm::length_t N>
struct ConfigValue<glm::vec<N, float, glm::defaultp>> {
    static void Read(ConfigReader& reader, glm::vec<N, float, glm::defaultp>& value) {
        float parts[N];
        if (reader.ReadFloats(parts, N)) {
            for (glm::length_t i = 0; i < N; ++i) {
                value[i] = parts[i];
            }
        }
    }
};

// Rotations: Euler angles in degrees [x, y, z], or a quaternion [x, y, z, w].
template <>
struct ConfigValue<glm::quat> {
    static void Read(ConfigReader& reader, glm::quat& value);
};

// Colours: "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] with parts 0..1.
template <>
struct ConfigValue<Color> {
    static void Read(ConfigReader& reader, Color& value);
};

// Curves: keys in time order, each {"time": t, "value": v} with optional
// "inTangent" / "outTangent", or the short form [t, v] / [t, v, in, out]. A
// tangent left out follows the straight line to the neighbouring key, so keys
// alone give a piecewise linear curve.
template <>
struct ConfigValue<Curve> {
    static void Read(ConfigReader& reader, Curve& value);
};

// Structs: an object read by the struct's ReadConfig(ConfigReader&, T&).
template <class T>
concept ConfigStruct = requires(ConfigReader& reader, T& value) {
    ReadConfig(reader, value);
};

template <ConfigStruct T>
struct ConfigValue<T> {
    static void Read(ConfigReader& reader, T& value) {
        if (reader.ExpectObject()) {
            ReadConfig(reader, value);
        }
    }
};

}  // namespace engine
