#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rp {

/// The pages the main menu sends the player to (assets/data/links.json); each an http or https
/// address.
struct WebLinks {
    std::string privacyPolicy;
    std::string moreGames;  ///< the maker's store page, listing its other games
    std::string rateUs;     ///< the game's own store page
};

struct WebLinksLoad {
    std::optional<WebLinks> links;
    std::string error;  ///< "<file>:<line>: <problem>"
};

namespace WebLinksFile {
inline constexpr const char* kFileName = "links.json";
[[nodiscard]] WebLinksLoad Load(const std::string& path);
[[nodiscard]] WebLinksLoad Parse(std::string_view text, const std::string& source);
}  // namespace WebLinksFile

}  // namespace rp
