#pragma once

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/assets/AssetResult.h"
#include "engine/assets/ConfigReader.h"
#include "engine/assets/DataFolder.h"

namespace engine {

// Reading whole JSON data files. Nothing here throws: a missing file, a syntax
// error or a field of the wrong kind comes back as an AssetError whose text names
// the file (and the line or the field), e.g.
//     data/Config/rider.json: field 'maxSpeed': expected number
class ConfigFile {
  public:
    // Parses JSON text; fileName only names it in errors.
    static AssetResult<nlohmann::json> Parse(std::string_view text, std::string_view fileName);
    // Reads and parses a file of the data folder.
    static AssetResult<nlohmann::json> LoadJson(const DataFolder& folder, std::string_view path);

    // Reads a parsed document into a struct that has a ReadConfig(ConfigReader&, T&).
    // Fields missing from the document keep the struct's defaults.
    template <class T>
    static AssetResult<T> Read(const nlohmann::json& document, std::string_view fileName) {
        ConfigErrors errors{std::string(fileName)};
        T value{};
        try {
            ConfigReader reader(document, errors);
            reader.ReadValue(value);
        } catch (const std::exception& error) {
            errors.Add({}, error.what());
        }
        if (!errors.Empty()) {
            return AssetError{errors.Text()};
        }
        return value;
    }

    // Loads a typed config from the data folder: ConfigFile::Load<RiderConfig>(data, "Config/rider.json").
    template <class T>
    static AssetResult<T> Load(const DataFolder& folder, std::string_view path) {
        AssetResult<nlohmann::json> document = LoadJson(folder, path);
        if (!document) {
            return AssetError{document.Error()};
        }
        return Read<T>(*document, DataFolder::DisplayName(path));
    }
    // JSON text into a struct; fileName only names it in errors.
    template <class T>
    static AssetResult<T> ReadText(std::string_view text, std::string_view fileName) {
        AssetResult<nlohmann::json> document = Parse(text, fileName);
        if (!document) {
            return AssetError{document.Error()};
        }
        return Read<T>(*document, fileName);
    }

    // The same, for assets shared by many users (animation controllers, timelines).
    template <class T>
    static AssetResult<std::shared_ptr<const T>> LoadShared(const DataFolder& folder, std::string_view path) {
        return Share(Load<T>(folder, path));
    }
    template <class T>
    static AssetResult<std::shared_ptr<const T>> ReadTextShared(std::string_view text,
                                                                std::string_view fileName) {
        return Share(ReadText<T>(text, fileName));
    }

    // A field that names another data file of the main data folder ("Animation/rider.json"):
    // the file is loaded, and checked, while the file naming it is read; its
    // problems are reported under the field.
    template <class T>
    static void ReadLinked(ConfigReader& reader, std::shared_ptr<const T>& value) {
        if (!reader.Json().is_string()) {
            reader.Fail("expected the path of a data file");
            return;
        }
        const std::string& path = reader.Json().template get_ref<const std::string&>();
        const DataFolder* folder = DataFolder::Main();
        if (!folder) {
            reader.Fail("no data folder to read \"" + path + "\" from");
            return;
        }
        AssetResult<std::shared_ptr<const T>> loaded = LoadShared<T>(*folder, path);
        if (!loaded) {
            reader.Fail(loaded.Error());
            return;
        }
        value = *loaded;
    }

  private:
    template <class T>
    static AssetResult<std::shared_ptr<const T>> Share(AssetResult<T> result) {
        if (!result) {
            return AssetError{result.Error()};
        }
        return std::shared_ptr<const T>(std::make_shared<T>(std::move(*result)));
    }
};

}  // namespace engine
