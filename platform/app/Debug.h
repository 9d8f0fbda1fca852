#pragma once

#include <string_view>
#include <utility>

#include <fmt/core.h>

namespace rp {

enum class LogLevel { Info, Warning, Error };

/// The game's debug log: short diagnostic lines, to the console, to --log FILE, and to tests.
namespace Debug {
void Write(LogLevel level, std::string_view line);

template <class... Args>
void Log(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}
}  // namespace Debug

}  // namespace rp
