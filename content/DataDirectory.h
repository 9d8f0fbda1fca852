#pragma once

#include <string>

namespace rp {

/// Where a run reads the game's data files, and how that place was chosen.
struct DataDirectory {
    std::string path;
    /// For the log: "RIDGEPORT_DATA_DIR", "beside the program" or "the build's default".
    std::string origin;
};

/// The data folder of this run, the first of:
///  1. the RIDGEPORT_DATA_DIR environment variable, when set and not empty: a run pointed at
///     another copy; it is used as it is, so a wrong path is reported rather than passed over;
///  2. `data` beside the program (a game folder moved or unpacked as a whole), or
///     `../share/ridgeport/data` from it (an installed game), when that folder exists;
///  3. the source tree's assets/data that the build was made from.
[[nodiscard]] DataDirectory FindDataDirectory();

}  // namespace rp
