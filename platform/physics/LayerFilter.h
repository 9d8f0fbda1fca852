#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace rp {

/// Which pairs of collision objects the broadphase keeps: the layer groups and masks (the
/// collision matrix), then only pairs that can move or report anything.
class LayerFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

}  // namespace rp
