#pragma once

#include <functional>

namespace rp {

/// Where the menus ask for a full-screen advertisement. The ads manager connects itself while
/// it lives; with nothing connected a request is skipped and the menus work without one.
namespace Interstitial {
/// `show` runs on each request until Disconnect; a later Connect replaces it.
void Connect(std::function<void()> show);
void Disconnect();
bool Connected();
/// Shows one when something is connected; writes the request to the trace either way.
void Request(const char* reason);
}  // namespace Interstitial

}  // namespace rp
