#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace rp::test {

/// The lines of a --trace file, each parsed, in the order written; fields keep their order.
inline std::vector<nlohmann::ordered_json> ReadTraceLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

/// The lines of `type` only ("state", "scene_loaded", ...).
inline std::vector<nlohmann::ordered_json> TraceLinesOf(const std::filesystem::path& file, std::string_view type) {
    std::vector<nlohmann::ordered_json> lines;
    for (auto& line : ReadTraceLines(file))
        if (line["type"] == type) lines.push_back(std::move(line));
    return lines;
}

}  // namespace rp::test
