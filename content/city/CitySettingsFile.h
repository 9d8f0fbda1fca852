#pragma once

#include <optional>
#include <string>

#include "content/city/CitySettings.h"

namespace rp {

/// The outcome of reading city settings: the settings, or one line naming the file, the line and
/// the problem ("assets/data/city.json:4: laneWidth must be between 2.5 and 5 (got 9)").
struct CitySettingsLoad {
    std::optional<CitySettings> settings;
    std::string error;
};

/// City settings in a JSON file: one object whose keys are the fields of CitySettings. Keys left
/// out keep their defaults; an unknown key is an error, so a misspelt field is never silently ignored.
class CitySettingsFile {
public:
    [[nodiscard]] static CitySettingsLoad Load(const std::string& path);
    /// Reads `text`; `sourceName` is the file name errors mention.
    [[nodiscard]] static CitySettingsLoad Parse(const std::string& text, const std::string& sourceName);
};

}  // namespace rp
