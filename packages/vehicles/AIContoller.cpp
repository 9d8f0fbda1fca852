/*
 * Registers the component as the shared traffic manager on waking and releases it on destruction.
 */
#include "packages/vehicles/AIContoller.h"

#include "core/SingleInstance.h"

namespace rp {

StaticRef<AIContoller> AIContoller::manager;

void AIContoller::Awake() {
    if (!ClaimInstance(manager, *this)) return;
}

void AIContoller::OnDestroy() { ReleaseInstance(manager, *this); }

}  // namespace rp
