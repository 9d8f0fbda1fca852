/*
 * Traces the request before making it; "shown" says that an ads service exists, not that an
 * advertisement appeared.
 */
#include "ui/Interstitial.h"

#include "platform/app/Trace.h"
#include "ui/AdsService.h"

namespace rp {

void Interstitial::Request(const char* reason) {
    AdsService* ads = AdsService::Instance.get();
    Trace::Event("interstitial_request", {{"reason", reason}, {"shown", ads != nullptr}});
    if (ads) ads->ShowInterstitial();
}

}  // namespace rp
