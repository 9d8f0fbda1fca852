/*
 * Builds each event as a JSON line, appends it to a file when one is open and keeps it in memory.
 * Initialize attaches the service to the current engine; the static event methods look it up
 * through Current and pass their fields to Write. Before Initialize, or with no engine, they do
 * nothing.
 */
#include "packages/analytics/Analytics.h"

#include "platform/app/Debug.h"
#include "platform/app/Engine.h"
#include "platform/time/Clock.h"

namespace rp {

namespace {
std::filesystem::path FileBesidePreferences(Engine& engine) {
    const std::filesystem::path& prefs = engine.prefs().path();
    // An empty path makes the constructor skip opening a file, so events stay in memory.
    if (prefs.empty() || prefs == ":memory:") return {};
    return prefs.parent_path() / Analytics::kFileName;
}
}  // namespace

Analytics::Analytics(std::filesystem::path file) : path_(std::move(file)) {
    if (path_.empty()) return;
    // Append mode keeps the lines of earlier runs.
    file_ = std::fopen(path_.c_str(), "ab");
    // Analytics never stops the game: without its file the events are kept for this run only.
    if (!file_) Debug::LogWarning("Analytics: cannot write '{}'; events are not kept", path_.string());
}

Analytics::~Analytics() {
    if (file_) std::fclose(file_);
}

void Analytics::Initialize(const AnalyticsSettings& settings) {
    Engine& engine = Engine::Current();
    Analytics* a = engine.GetService<Analytics>();
    // An existing service is reused, so its open file and collected lines survive a second
    // Initialize.
    if (!a) a = &engine.AddService<Analytics>(FileBesidePreferences(engine));
    // Must precede the Write below, so that the "initialize" line already carries the new install
    // identifier, or none.
    a->settings_ = settings;
    a->Write("initialize", {});
}

Analytics* Analytics::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetService<Analytics>() : nullptr;
}

void Analytics::Write(std::string_view name, std::initializer_list<TraceField> values) {
    std::string line = "{";
    TraceField("time", static_cast<double>(Time::realtimeSinceStartup())).AppendTo(line);
    line += ',';
    TraceField("name", name).AppendTo(line);
    if (!settings_.installId.empty()) {
        line += ',';
        TraceField("install", settings_.installId).AppendTo(line);
    }
    line += ",\"values\":{";
    // Commas go before every value but the first, so no values gives an empty object and two
    // values give one comma.
    bool first = true;
    for (const TraceField& v : values) {
        if (!first) line += ',';
        first = false;
        v.AppendTo(line);
    }
    line += "}}";
    if (file_) {
        std::fputs(line.c_str(), file_);
        std::fputc('\n', file_);
        // Flushed per event, so a written line does not wait in the stream's buffer if the process
        // dies.
        std::fflush(file_);
    }
    // Moved last, because the file output above still reads the string.
    lines_.push_back(std::move(line));
}

void Analytics::Progression(std::string_view status, std::string_view mode, std::string_view level) {
    if (Analytics* a = Current()) a->Write(status, {{"mode", mode}, {"level", level}});
}

void Analytics::AdEvent(std::string_view action, std::string_view adType, std::string_view network,
                        std::string_view unitId) {
    if (Analytics* a = Current()) {
        a->Write("ad_event", {{"action", action}, {"ad_type", adType}, {"network", network}, {"unit", unitId}});
    }
}

void Analytics::AdRevenue(std::string_view unitId, std::string_view currency, double value) {
    if (Analytics* a = Current()) {
        a->Write("ad_revenue", {{"unit", unitId}, {"currency", currency}, {"value", value}});
    }
}

}  // namespace rp
