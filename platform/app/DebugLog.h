#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/Debug.h"

namespace spdlog {
class logger;
}

namespace rp {

struct DebugLogSettings {
    bool toConsole = true;  ///< info lines to standard error
    std::string filePath;   ///< every line also to this file when set
    bool capture = false;   ///< keep lines in memory for tests
};

/// Where Debug::Log lines go for one engine.
class DebugLog {
public:
    explicit DebugLog(const DebugLogSettings& settings);
    ~DebugLog();

    void Write(LogLevel level, std::string_view line);
    const std::vector<std::string>& captured() const { return captured_; }
    /// True when a captured line contains `fragment`.
    bool Contains(std::string_view fragment) const;
    /// False when --log named a file that could not be opened.
    bool fileOpen() const { return fileOpen_; }

private:
    std::shared_ptr<spdlog::logger> logger_;
    std::vector<std::string> captured_;
    bool capture_;
    bool fileOpen_ = true;
};

}  // namespace rp
