#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// The JSON summary of one run (written with --report FILE). The executable puts
// in "frames", "sim_seconds" and "wall_seconds"; other systems add their own
// members (races run, results, ...) through Main(). Member names are snake_case;
// a name that is not is refused with a logged error so the report stays uniform.
class RunReport {
  public:
    // The report of the running game; null when none is kept (tests, tools).
    static RunReport* Main();
    static void SetMain(RunReport* report);

    static bool IsSnakeCase(std::string_view name);

    // Sets a top-level member, replacing an earlier value. False when refused.
    bool Set(std::string_view name, nlohmann::json value);
    // A top-level object member to fill in place (created empty when missing);
    // null when the name is refused.
    nlohmann::json* Section(std::string_view name);
    const nlohmann::json& Json() const { return _document; }

    // Writes the document (pretty-printed) through a temporary file so a reader
    // never sees half a report. False with the reason in error when it cannot.
    bool WriteFile(const std::filesystem::path& path, std::string& error) const;

  private:
    bool Accept(std::string_view name) const;

    nlohmann::json _document = nlohmann::json::object();
};

}  // namespace engine
