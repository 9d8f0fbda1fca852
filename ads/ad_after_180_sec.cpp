/*
 * Runs a repeating countdown whose steps are separate timers set together, ending in AdStep.
 * check_ads marks a round whose interstitial the cross has already asked for, so AdStep doesn't
 * ask twice.
 */
#include "ads/ad_after_180_sec.h"

#include "ads/AdsManager.h"
#include "platform/app/Debug.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {
void SetActive(const Ref<SceneObject>& o, bool active) {
    if (SceneObject* obj = o.get()) obj->SetActive(active);
}
}  // namespace

void ad_after_180_sec::Start() {
    check_ads = false;
    Invoke("Arm", kFirstArmSeconds, [this] { Arm(); });
}

void ad_after_180_sec::Arm() {
    Invoke("Countdown", kPeriodSeconds, [this] { Countdown(); });
    check_ads = false;
}

void ad_after_180_sec::Countdown() {
    Debug::Log("ads_loading_180sec");
    // Re-arming first clears check_ads for this round and measures the period from the start of
    // the countdown, not from its end.
    Arm();
    SetActive(panel_ads, true);
    SetActive(f1f, false);
    Invoke("Three", 1.0f, [this] {
        ShowOnly(f3f);
        Debug::Log("33333333333");
    });
    Invoke("Two", 2.0f, [this] {
        ShowOnly(f2f);
        Debug::Log("2222222222");
    });
    Invoke("One", 3.0f, [this] {
        ShowOnly(f1f);
        Debug::Log("11111111");
    });
    Invoke("AdStep", 4.0f, [this] { AdStep(); });
}

void ad_after_180_sec::ShowOnly(const Ref<SceneObject>& figure) {
    // Figures are told apart by address, so the argument must be one of the three members; a copy
    // would hide them all.
    for (const Ref<SceneObject>* f : {&f3f, &f2f, &f1f}) SetActive(*f, f == &figure);
}

void ad_after_180_sec::AdStep() {
    if (check_ads) return;
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowInterstitial();
    SetActive(panel_ads, false);
}

void ad_after_180_sec::cross_btn() {
    SetActive(panel_ads, false);
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowInterstitial();
    check_ads = true;
}

}  // namespace rp
