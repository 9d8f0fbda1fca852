/*
 * Works down a list of places, from the environment to the build's own path, and returns the first
 * that fits with a label of where it came from.
 */
#include "content/DataDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace rp {

namespace fs = std::filesystem;

DataDirectory FindDataDirectory() {
    if (const char* chosen = std::getenv("RIDGEPORT_DATA_DIR"); chosen && *chosen) {
        return {chosen, "RIDGEPORT_DATA_DIR"};
    }
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (const fs::path& beside :
             {program.parent_path() / "data", program.parent_path() / ".." / "share" / "ridgeport" / "data"}) {
            // Normalising folds the `..` away: /usr/bin/../share/ridgeport/data becomes
            // /usr/share/ridgeport/data.
            if (fs::is_directory(beside, ec)) return {beside.lexically_normal().string(), "beside the program"};
        }
    }
    return {RIDGEPORT_BUILD_DATA_DIR, "the build's default"};
}

}  // namespace rp
