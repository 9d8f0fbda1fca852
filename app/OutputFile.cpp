/*
 * Predicts whether an output path can be written by asking the file system, with the folder tested
 * before the file.
 */
#include "app/OutputFile.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>
#include <unistd.h>

namespace rp {

bool CanWriteFile(const std::string& path, const char* what, std::string& error) {
    namespace fs = std::filesystem;
    fs::path file(path);
    // A bare name such as "shot.png" has no parent path, so the current folder is tested.
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = fmt::format("cannot write the {} '{}': '{}' {}", what, path, folder.string(),
                            fs::exists(folder, ec) ? "is not a folder" : "does not exist");
        return false;
    }
    if (fs::is_directory(file, ec)) {
        error = fmt::format("cannot write the {} '{}': it is a folder", what, path);
        return false;
    }
    bool exists = fs::exists(file, ec);
    // An existing file needs its own write permission; a new one needs that of its folder.
    if (access(exists ? file.c_str() : folder.c_str(), W_OK) != 0) {
        error =
            fmt::format("cannot write the {} '{}': {} is not writable", what, path, exists ? "the file" : "its folder");
        return false;
    }
    return true;
}

}  // namespace rp
