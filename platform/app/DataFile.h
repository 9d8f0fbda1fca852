#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace rp {

/// Reading the game's data files. Every failure comes back as one line that names the file and,
/// where it can, the line ("assets/data/city.json:4: ..."); nothing here throws.
namespace DataFile {

/// The whole text of `path`, or nothing with `error` set.
std::optional<std::string> Read(const std::string& path, std::string& error);
/// The 1-based line holding byte `byte` of `text`.
int LineOfByte(const std::string& text, std::size_t byte);
/// `text` parsed as JSON, or nothing with `error` naming `sourceName` and the line of the fault.
std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& sourceName, std::string& error);

}  // namespace DataFile
}  // namespace rp
