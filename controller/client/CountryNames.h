#pragma once

#include <map>
#include <string>

namespace controller {

// English country names by ISO 3166-1 alpha-2 code, read from the system's
// iso-codes data. A code without a name reads as itself in upper case.
class CountryNames {
  public:
    // Reads the default iso-codes file; an unreadable file leaves the table empty.
    CountryNames();
    explicit CountryNames(const std::string& isoCodesJsonPath);

    std::string NameOf(const std::string& code) const;

  private:
    std::map<std::string, std::string> _names;  // lower-case code → name
};

}  // namespace controller
