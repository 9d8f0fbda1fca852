/*
 * Routes every log line through one spdlog logger whose sinks are chosen at construction, and
 * keeps a copy in memory when capture is on. Debug::Write is the way in from anywhere: it uses the
 * current engine's log, or plain standard error when there is no engine. Contains searches the
 * kept copies alone, so it finds nothing without capture.
 */
#include "platform/app/DebugLog.h"

#include <cstdio>

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "platform/app/Engine.h"

namespace rp {

DebugLog::DebugLog(const DebugLogSettings& settings) : capture_(settings.capture) {
    std::vector<spdlog::sink_ptr> sinks;
    if (settings.toConsole) {
        // The _st sinks take no lock, so lines must come from one thread at a time.
        auto console = std::make_shared<spdlog::sinks::stderr_sink_st>();
        console->set_pattern("[%l] %v");
        sinks.push_back(console);
    }
    if (!settings.filePath.empty()) {
        try {
            auto file = std::make_shared<spdlog::sinks::basic_file_sink_st>(settings.filePath, true);
            file->set_pattern("%H:%M:%S.%e [%l] %v");
            sinks.push_back(file);
        } catch (const spdlog::spdlog_ex&) {
            fileOpen_ = false;
        }
    }
    logger_ = std::make_shared<spdlog::logger>("ridgeport", sinks.begin(), sinks.end());
    logger_->set_level(spdlog::level::info);
    // Info is the lowest level written here, so each line is flushed as it is logged.
    logger_->flush_on(spdlog::level::info);
}

DebugLog::~DebugLog() = default;

void DebugLog::Write(LogLevel level, std::string_view line) {
    switch (level) {
        case LogLevel::Info:
            logger_->info("{}", line);
            break;
        case LogLevel::Warning:
            logger_->warn("{}", line);
            break;
        case LogLevel::Error:
            logger_->error("{}", line);
            break;
    }
    if (capture_) captured_.emplace_back(line);
}

bool DebugLog::Contains(std::string_view fragment) const {
    for (const auto& l : captured_) {
        if (l.find(fragment) != std::string::npos) return true;
    }
    return false;
}

namespace Debug {
void Write(LogLevel level, std::string_view line) {
    if (Engine* e = Engine::TryCurrent()) {
        e->log().Write(level, line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}
}  // namespace Debug

}  // namespace rp
