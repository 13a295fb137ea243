#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// An ordered list of shared assets that gives each a one-byte number: the first is 1,
// the 255th is 255, and 0 means none. Ghost recordings store these numbers, so the
// order of a shipped list must never change (new entries go at the end).
// Each entry also keeps its asset name (the file stem), by which track data finds it.
template <class T>
class NumberedCollection {
  public:
    static constexpr size_t c_maxEntries = 255;

    struct Entry {
        std::string name;
        std::shared_ptr<const T> asset;
    };

    NumberedCollection() = default;
    // Entries past the 255th get no number (loading refuses such lists).
    explicit NumberedCollection(std::vector<Entry> entries) : _entries(std::move(entries)) {
        for (size_t i = 0; i < _entries.size() && i < c_maxEntries; ++i) {
            if (_entries[i].asset) {
                _table.emplace(_entries[i].asset.get(), static_cast<std::uint8_t>(i + 1));
            }
        }
    }

    // 0 for none or for an asset not in the list, else its number. An asset listed
    // twice answers its first number.
    std::uint8_t GetId(const T* asset) const {
        if (asset == nullptr) {
            return 0;
        }
        auto found = _table.find(asset);
        return found == _table.end() ? 0 : found->second;
    }
    // The asset numbered id, or null for 0 and for numbers beyond the list.
    const T* GetFromId(std::uint8_t id) const {
        if (id == 0 || id > _entries.size()) {
            return nullptr;
        }
        return _entries[id - 1].asset.get();
    }
    // The asset of that name, or null.
    const T* Find(std::string_view name) const {
        for (const Entry& entry : _entries) {
            if (entry.name == name) {
                return entry.asset.get();
            }
        }
        return nullptr;
    }

    size_t Count() const { return _entries.size(); }
    const std::vector<Entry>& Entries() const { return _entries; }

  private:
    std::vector<Entry> _entries;
    std::unordered_map<const T*, std::uint8_t> _table;  // built once, with the list
};

}  // namespace game
