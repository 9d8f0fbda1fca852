#include "core/LayerIndex.h"

#include "platform/scene/LayerMask.h"

namespace rp {

void LayerIndex::RegisterLayerNames() {
    LayerMask::SetLayerName(WaterLayer, "Water");
    LayerMask::SetLayerName(CharacterLayer, "Character");
    LayerMask::SetLayerName(GroundLayer, "Ground");
    LayerMask::SetLayerName(PickableLayer, "Pickable");
    LayerMask::SetLayerName(VehicleHitLayer, "VehicleHit");
    LayerMask::SetLayerName(AIDetection, "AIDetection");
}

}  // namespace rp
