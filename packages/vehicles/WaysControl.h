#pragma once

#include <vector>

#include "packages/vehicles/TrafficMode.h"
#include "platform/scene/Component.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Ref.h"

namespace rp {

class Node;

/// A junction of the way network: the street ends that meet here and the one signal cycle they
/// share. Streets along x (phase 0) and along z (phase 1) take turns: green, amber, then a short
/// all-red so a car that ran the amber is clear before the crossing street moves.
class WaysControl : public Component {
public:
    float greenTime = 10.0f;  ///< seconds
    float amberTime = 3.0f;   ///< seconds
    float clearTime = 1.0f;   ///< seconds all-red after each amber
    /// Seconds into the cycle at game time 0, so neighbouring junctions do not switch in step.
    float cycleOffset = 0.0f;

    /// Metres from the centre within which it links street ends that were built before it.
    float reach = 12.0f;
    /// Layers street-end nodes are found on.
    LayerMask nodeMask = LayerMask::Everything();

    /// Registered by each street end when it links here.
    void AddEnd(Node& end);
    const std::vector<Ref<Node>>& ends() const { return ends_; }

    float CycleLength() const { return 2.0f * (greenTime + amberTime + clearTime); }
    /// The signal of `phase` (0 or 1) at game time `time`.
    TrafficMode SignalAt(int phase, float time) const;
    /// 0 for a street end arriving along x, 1 along z.
    int PhaseOf(const Node& end) const;
    /// Where a car arriving at `arriving` goes on: any other street end, drawn from the game's
    /// seeded random; null when there is none.
    Node* PickExit(const Node& arriving) const;

    /// Links the street ends of districts built before this junction's.
    void Start() override;
    /// Writes each end's signal into its node, where the cars read it.
    void Update() override;

private:
    std::vector<Ref<Node>> ends_;
};

}  // namespace rp
