#pragma once

#include <string_view>

namespace rp {

/// Opening web pages in the player's browser.
namespace WebOpener {

/// An http or https address of printable characters without spaces: anything else (a file, a
/// command, an address with a line break) is never handed to the system.
bool IsWebAddress(std::string_view address);

/// Opens `address` with the system's opener, which gets it as its one argument (no shell sees
/// it). A headless run opens nothing and logs the address instead. False, with a log line, for an
/// address that is not a web address or an opener that cannot start.
bool Open(std::string_view address);

}  // namespace WebOpener
}  // namespace rp
