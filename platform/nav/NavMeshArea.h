#pragma once

#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/scene/Component.h"

namespace rp {

/// Marks the ground inside a box as one area of the navigation mesh (NavMeshSettings::areaCosts
/// says what walking it costs). It is read with the scenery when its scene's mesh is built, so
/// moving or changing it later changes nothing until then.
class NavMeshArea : public Component {
public:
    NavMeshArea() { receivesFrameCalls_ = false; }

    /// Box in the object's local space, metres.
    Vector3 center;
    Vector3 size{1.0f, 1.0f, 1.0f};
    /// 1 to NavMeshSettings::kDefaultArea; other ids mark nothing.
    int area = NavMeshSettings::kDefaultArea;
};

}  // namespace rp
