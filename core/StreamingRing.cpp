#include "core/StreamingRing.h"

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "core/SceneDetector.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {
float DistanceTo(const StreamingRing::District& d, const Vector3& p) {
    const float dx = std::max({d.minX - p.x, 0.0f, p.x - d.maxX});
    const float dz = std::max({d.minZ - p.z, 0.0f, p.z - d.maxZ});
    return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

// The first look waits a period: the district the player starts in streams in through its own
// volume, and whoever sets up the scene has a moment to set the reach.
void StreamingRing::OnEnable() {
    InvokeRepeating("Check", kCheckPeriod, kCheckPeriod, [this] { Check(); });
}

void StreamingRing::OnDisable() { CancelInvoke("Check"); }

void StreamingRing::Check() {
    const SceneObject* player = GameController::GetPlayer();
    if (!player) return;
    // Seated, the player rides on the car's seat: his position is the car's, and his capsule is off.
    const Vector3 at = player->transform().position();
    const CharacterController* capsule = player->GetComponent<CharacterController>();
    const bool onFoot = capsule && capsule->enabled();
    inside_.resize(districts.size(), false);
    for (std::size_t i = 0; i < districts.size(); ++i) {
        SceneDetector* detector = districts[i].detector.get();
        if (!detector) continue;
        if (DistanceTo(districts[i], at) <= reach) {
            inside_[i] = true;
            detector->LoadScene();
        } else if (inside_[i] && onFoot) {
            inside_[i] = false;
            detector->PlayerLeft();
        }
    }
}

}  // namespace rp
