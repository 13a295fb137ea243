#pragma once

#include <string>
#include <utility>
#include <variant>

namespace engine {

// Why reading an asset failed; the text names the file and, for configs, the field.
struct AssetError {
    std::string message;
};

// The outcome of reading an asset: the value, or an AssetError. Loaders never
// throw; callers test Ok() and log Error() when they skip the asset.
template <class T>
class AssetResult {
  public:
    AssetResult(T value) : _state(std::in_place_index<1>, std::move(value)) {}
    AssetResult(AssetError error) : _state(std::in_place_index<0>, std::move(error)) {}

    bool Ok() const { return _state.index() == 1; }
    explicit operator bool() const { return Ok(); }

    T& Value() { return std::get<1>(_state); }
    const T& Value() const { return std::get<1>(_state); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() { return Value(); }
    const T& operator*() const { return Value(); }

    // Empty when the result holds a value.
    const std::string& Error() const {
        static const std::string none;
        return Ok() ? none : std::get<0>(_state).message;
    }

  private:
    std::variant<AssetError, T> _state;
};

}  // namespace engine
