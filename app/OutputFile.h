#pragma once

#include <string>

namespace rp {

/// Whether the run will be able to write `path` when it gets there (the log at start, the trace
/// as it goes, the screenshot at the end): its folder exists and takes new files, and the path is
/// not itself a folder. Nothing is created, so a refused run leaves nothing behind. False, with
/// one line in `error` that names `what` and the path, when it will not.
bool CanWriteFile(const std::string& path, const char* what, std::string& error);

}  // namespace rp
