#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

/// The flee destinations of the city: the children of this object, shared by every human and by
/// the phone missions, which draw their spots from the same list.
class RandomRunPoints : public Component {
public:
    /// The run points in child order, as the last RandomRunPoints to start found them.
    static std::vector<Ref<SceneObject>>& RunPoints();
    /// A run point drawn uniformly from the whole list; nullptr when the list is empty.
    static SceneObject* GetRandomRunPoint();

    void Start() override;
};

}  // namespace rp
