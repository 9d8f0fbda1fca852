#pragma once

#include <string>
#include <string_view>

namespace rp {

/// The first problem found in one data file, as one line: "<file>:<line>: <problem>". Readers
/// stop at the first problem, so later ones never hide or reword it.
class DataReport {
public:
    explicit DataReport(std::string source) : source_(std::move(source)) {}

    /// Records the problem unless one is already there; false, so a reader may return it.
    bool Fail(int line, std::string_view problem);
    /// A problem of the whole file, before any line (it cannot be read).
    bool Fail(std::string_view problem);

    const std::string& source() const { return source_; }
    const std::string& error() const { return error_; }

private:
    std::string source_;
    std::string error_;
};

}  // namespace rp
