#pragma once

#include "platform/scene/Prefab.h"

namespace rp {

/// The objective tracker the missions place on their current objective: a world object whose
/// on-screen indicator points at it with its distance.
Prefab ObjectiveTrackerPrefab();

}  // namespace rp
