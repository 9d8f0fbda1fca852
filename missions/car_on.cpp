/*
 * Activates the linked object 5 seconds after Start, unless it is gone by then.
 */
#include "missions/car_on.h"

#include "platform/scene/SceneObject.h"

namespace rp {

void car_on::Start() {
    Ref<SceneObject> car = car_.get();
    Invoke("CarOn", kDelay, [car] {
        if (SceneObject* c = car.get()) c->SetActive(true);
    });
}

}  // namespace rp
