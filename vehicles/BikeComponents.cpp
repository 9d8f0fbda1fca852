/*
 * Keeps the AI rider on the seat while he rides and throws him once when riding ends. Each frame
 * Update consults the BikeControl found in Awake, then either moves the driver to sitPoint or lets
 * go of him.
 */
#include "vehicles/BikeComponents.h"

#include "packages/vehicles/BikeControl.h"
#include "platform/app/Debug.h"
#include "platform/scene/SceneObject.h"
#include "vehicles/ThrownRider.h"

namespace rp {

void BikeComponents::Activation(bool value) {
    Debug::Log("HOla");
    if (handleTrigger) handleTrigger->SetActive(value);
}

void BikeComponents::Awake() { control_ = GetComponent<BikeControl>(); }

void BikeComponents::Update() {
    if (!driver) return;
    // One way only: a control that is driving again does not set the flag back.
    if (control_ && !control_->driving) driving = false;
    if (driving) {
        if (sitPoint)
            driver->transform().SetPositionAndRotation(sitPoint->transform().position(),
                                                       sitPoint->transform().rotation());
        return;
    }
    // Taken first: the thrown rider leaves the bike, and the bike must not find it again.
    SceneObject& rider = *driver;
    driver = nullptr;
    ThrowRider(gameObject(), rider, deathSoundClips, "OnBike");
    if (dummy) dummy->SetActive(false);
}

}  // namespace rp
