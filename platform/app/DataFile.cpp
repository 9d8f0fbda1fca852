#include "platform/app/DataFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace rp::DataFile {

std::optional<std::string> Read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot be read", path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int LineOfByte(const std::string& text, std::size_t byte) {
    const std::size_t end = std::min(byte, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& sourceName, std::string& error) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The library's message starts with its own tag and position; ours names file and line.
        std::string why = e.what();
        const std::size_t colon = why.find(": ");
        if (colon != std::string::npos) why = why.substr(colon + 2);
        // The parser reports the byte after the one it stopped at.
        error = fmt::format("{}:{}: {}", sourceName, LineOfByte(text, e.byte == 0 ? 0 : e.byte - 1), why);
        return std::nullopt;
    }
}

}  // namespace rp::DataFile
