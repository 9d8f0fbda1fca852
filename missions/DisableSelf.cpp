#include "missions/DisableSelf.h"

#include "platform/scene/SceneObject.h"

namespace rp {

void DisableSelf::OnEnable() {
    Invoke("Disable", static_cast<float>(time), [this] { gameObject().SetActive(false); });
}

}  // namespace rp
