#pragma once

#include <fstream>
#include <string>

namespace rp::bench {

/// The program's resident memory now, in megabytes (0 where /proc does not say).
inline double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

}  // namespace rp::bench
