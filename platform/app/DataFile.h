#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/DataReport.h"
#include "platform/app/DataValue.h"

namespace rp {

/// Reading the game's data files: JSON text, parsed into values that know their lines so that
/// every later complaint can point at the file and line. Nothing here throws, and the cost grows
/// with the size of the file only, whatever it holds.
namespace DataFile {

/// Arrays and objects inside each other deeper than this are refused: no data file of the game
/// needs a tenth of it, and a hostile one learns early that it is wrong.
inline constexpr int kMaxDepth = 64;

/// The whole text of the file at `path`, or nothing with `error` saying why ("it is a directory",
/// the system's reason).
std::optional<std::string> Read(const std::string& path, std::string& error);
/// The bytes a UTF-8 byte-order mark takes at the start of `text` (editors on some systems write
/// one): 3, or 0 when there is none.
std::size_t ByteOrderMarkLength(std::string_view text);
/// `text` parsed, or nothing with the problem in `report`. A UTF-8 byte-order mark is skipped.
std::optional<DataValue> Parse(std::string_view text, DataReport& report);
/// The file at `report.source()` read and parsed.
std::optional<DataValue> Load(DataReport& report);

}  // namespace DataFile
}  // namespace rp
