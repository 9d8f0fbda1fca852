#include "ui/Interstitial.h"

#include "core/GameStatics.h"
#include "platform/app/Trace.h"

namespace rp {

namespace {
std::function<void()>& Shower() {
    static std::function<void()> show;
    static bool registered = RegisterGameStaticReset([] { show = nullptr; });
    (void)registered;
    return show;
}
}  // namespace

void Interstitial::Connect(std::function<void()> show) { Shower() = std::move(show); }
void Interstitial::Disconnect() { Shower() = nullptr; }
bool Interstitial::Connected() { return static_cast<bool>(Shower()); }

void Interstitial::Request(const char* reason) {
    bool shown = Connected();
    Trace::Event("interstitial_request", {{"reason", reason}, {"shown", shown}});
    if (shown) Shower()();
}

}  // namespace rp
