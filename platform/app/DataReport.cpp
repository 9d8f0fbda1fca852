/*
 * Keeps the first problem only, with its source in front; both Fail forms return false for callers
 * to pass on.
 */
#include "platform/app/DataReport.h"

#include <fmt/format.h>

namespace rp {

bool DataReport::Fail(int line, std::string_view problem) {
    if (error_.empty()) error_ = fmt::format("{}:{}: {}", source_, line, problem);
    return false;
}

bool DataReport::Fail(std::string_view problem) {
    if (error_.empty()) error_ = fmt::format("{}: {}", source_, problem);
    return false;
}

}  // namespace rp
