/*
 * Writes trace events as JSON lines. Trace::Event looks up the current engine's TraceWriter and
 * does nothing without one. Write formats into pending_, and Flush hands that buffer to the file
 * at the end of each frame and once more on Close. A failed write or close is remembered in
 * failed_ and surfaces as the result of Close.
 */
#include "platform/app/Trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <iterator>

#include <fmt/format.h>

#include "platform/app/Engine.h"

namespace rp {

namespace {

void AppendReal(std::string& out, float value) {
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (value == 0.0f) value = 0.0f;  // -0 and 0 are one value: one text
    fmt::format_to(std::back_inserter(out), "{}", value);
}

void AppendString(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The cast matters where char is signed: UTF-8 bytes from 0x80 up would otherwise
                // be negative and be escaped as control characters.
                if (static_cast<unsigned char>(c) < 0x20) {
                    fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned>(c));
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// One overload for each type a TraceField can hold. The pointer overload has to stay: without it a
// list would convert to bool and print as true.
struct ValueText {
    std::string& out;
    void operator()(std::nullptr_t) const { out += "null"; }
    void operator()(std::int64_t v) const { fmt::format_to(std::back_inserter(out), "{}", v); }
    void operator()(float v) const { AppendReal(out, v); }
    void operator()(bool v) const { out += v ? "true" : "false"; }
    void operator()(std::string_view v) const { AppendString(out, v); }
    void operator()(const Vector3& v) const {
        out += '[';
        AppendReal(out, v.x);
        out += ',';
        AppendReal(out, v.y);
        out += ',';
        AppendReal(out, v.z);
        out += ']';
    }
    void operator()(const std::vector<std::string>* texts) const {
        out += '[';
        for (std::size_t i = 0; i < texts->size(); ++i) {
            if (i) out += ',';
            AppendString(out, (*texts)[i]);
        }
        out += ']';
    }
};

}  // namespace

void TraceField::AppendTo(std::string& line) const {
    AppendString(line, name_);
    line += ':';
    std::visit(ValueText{line}, value_);
}

TraceWriter* TraceWriter::Open(Engine& engine, const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = fmt::format("cannot write the trace file '{}': {}", path, std::strerror(errno));
        return nullptr;
    }
    // The engine owns the writer and the writer owns the file, which Close or the destructor
    // closes.
    return &engine.AddService<TraceWriter>(file);
}

TraceWriter::TraceWriter(std::FILE* file) : file_(file) {}

TraceWriter::~TraceWriter() {
    if (file_) (void)Close();
}

// Needs a current engine, whose clock supplies the frame and time. A "damage" event without fields
// becomes {"frame":3,"time":0.5,"type":"damage"} plus a line break.
void TraceWriter::Write(std::string_view type, std::initializer_list<TraceField> fields) {
    const Clock& clock = Engine::Current().clock();
    pending_ += '{';
    TraceField("frame", clock.frameCount).AppendTo(pending_);
    pending_ += ',';
    TraceField("time", clock.time).AppendTo(pending_);
    pending_ += ',';
    TraceField("type", type).AppendTo(pending_);
    for (const TraceField& f : fields) {
        pending_ += ',';
        f.AppendTo(pending_);
    }
    pending_ += "}\n";
}

void TraceWriter::Flush() {
    if (!file_ || pending_.empty()) return;
    // fwrite may only fill the C library's buffer, so fflush is needed to pass the frame on to the
    // system and to notice an error there.
    if (std::fwrite(pending_.data(), 1, pending_.size(), file_) != pending_.size() || std::fflush(file_) != 0)
        failed_ = true;
    // Cleared after a failure too: lines are not retried, so a partly written buffer is never
    // repeated.
    pending_.clear();
}

void TraceWriter::EndOfFrame() { Flush(); }

bool TraceWriter::Close() {
    if (!file_) return !failed_;
    Flush();
    if (std::fclose(file_) != 0) failed_ = true;
    // Null makes a second Close return the same result and keeps the destructor from closing the
    // file again.
    file_ = nullptr;
    return !failed_;
}

namespace Trace {

namespace {
TraceWriter* CurrentWriter() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetService<TraceWriter>() : nullptr;
}
}  // namespace

bool IsOpen() { return CurrentWriter() != nullptr; }

void Event(std::string_view type, std::initializer_list<TraceField> fields) {
    if (TraceWriter* writer = CurrentWriter()) writer->Write(type, fields);
}

}  // namespace Trace

}  // namespace rp
