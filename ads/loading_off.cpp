/*
 * Switches its object off once; enabling it again starts no new timer.
 */
#include "ads/loading_off.h"

#include "platform/scene/SceneObject.h"

namespace rp {

void loading_off::Start() {
    Invoke("Off", kSeconds, [this] { gameObject().SetActive(false); });
}

}  // namespace rp
