#include "core/LayerIndex.h"

#include <string>

#include "platform/physics/Physics.h"

namespace rp {

// A row leaves out what its layer must not meet; the pair is parted for both layers, so a
// layer that meets few others says so in its own row alone.
CollisionMatrix LayerIndex::Matrix() {
    CollisionMatrix matrix;
    for (const Row& row : kTable) {
        for (int other = 0; other < 32; ++other) {
            if (!row.meets.Contains(other)) matrix.Set(row.layer, other, false);
        }
    }
    return matrix;
}

void LayerIndex::SetUp() {
    for (const Row& row : kTable) LayerMask::SetLayerName(row.layer, std::string(row.name));
    Physics::SetCollisionMatrix(Matrix());
}

}  // namespace rp
