#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/app/EngineService.h"
#include "platform/math/Vector3.h"

namespace rp {

class Engine;

/// One named value of a trace line. It keeps the value as given and is only turned into text
/// when a trace is open, so a run without one pays for no formatting. Text and lists are
/// borrowed: a field lives for the one call that writes it.
class TraceField {
public:
    TraceField(std::string_view name, std::int64_t value) : name_(name), value_(value) {}
    TraceField(std::string_view name, std::int32_t value) : name_(name), value_(std::int64_t{value}) {}
    TraceField(std::string_view name, float value) : name_(name), value_(value) {}
    TraceField(std::string_view name, double value) : name_(name), value_(static_cast<float>(value)) {}
    TraceField(std::string_view name, bool value) : name_(name), value_(value) {}
    TraceField(std::string_view name, std::string_view text) : name_(name), value_(text) {}
    TraceField(std::string_view name, const char* text) : name_(name), value_(std::string_view(text)) {}
    TraceField(std::string_view name, const std::string& text) : name_(name), value_(std::string_view(text)) {}
    /// A value the game does not have here (no player, a feature still to come).
    TraceField(std::string_view name, std::nullptr_t) : name_(name), value_(nullptr) {}
    /// A point or a velocity, as [x, y, z].
    TraceField(std::string_view name, const Vector3& value) : name_(name), value_(value) {}
    /// Names in the order given, as a JSON array of strings.
    TraceField(std::string_view name, const std::vector<std::string>& texts) : name_(name), value_(&texts) {}

    /// Appends `"name":value` to `line`. The same value always gives the same text, so two runs
    /// that behave alike give byte-identical lines: integers as integers; reals in the shortest
    /// form that reads back as the same single-precision number, -0 as 0, and a value that is
    /// not finite as null; text as a JSON string.
    void AppendTo(std::string& line) const;

private:
    std::string_view name_;
    std::variant<std::nullptr_t, std::int64_t, float, bool, std::string_view, Vector3, const std::vector<std::string>*>
        value_;
};

/// The open --trace file of a run: one JSON object a line, in the order things happen. Every
/// line starts with "frame", "time" (scaled game seconds) and "type"; the caller's fields follow
/// in the order given. Lines reach the file at the end of each frame, so a run that dies still
/// leaves every frame before its last.
class TraceWriter : public EngineService {
public:
    /// Opens (truncating) `path` and adds the writer to `engine`; null, with one line in `error`,
    /// when the file cannot be opened.
    static TraceWriter* Open(Engine& engine, const std::string& path, std::string& error);
    explicit TraceWriter(std::FILE* file);
    ~TraceWriter() override;
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    void Write(std::string_view type, std::initializer_list<TraceField> fields);
    /// Writes what is still buffered and closes the file; false when any write failed.
    [[nodiscard]] bool Close();

    void EndOfFrame() override;

private:
    void Flush();

    std::FILE* file_;
    std::string pending_;
    bool failed_ = false;
};

/// Static face of the current engine's trace, for any layer. Without a trace open a call costs
/// one lookup.
namespace Trace {
bool IsOpen();
/// Writes one line of `type` ("damage", "scene_loaded") with `fields`, now.
void Event(std::string_view type, std::initializer_list<TraceField> fields);
}  // namespace Trace

}  // namespace rp
