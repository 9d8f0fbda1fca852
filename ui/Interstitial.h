#pragma once

namespace rp {

/// Where the menus and the game flow ask for a full-screen advertisement: through the ads manager
/// when there is one; without one a request is skipped and the menus work without it.
namespace Interstitial {
/// Shows one when an ads manager is there; writes the request to the trace either way.
void Request(const char* reason);
}  // namespace Interstitial

}  // namespace rp
