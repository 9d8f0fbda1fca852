#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class SceneDetector;

/// Streams in every district within `reach` of the player, on foot or in the car he drives, as if
/// its trigger volume reached that far: the streets around him always run on to their junctions,
/// so traffic finds no dead end at the edge of the loaded city. Leaving the ring on foot starts the
/// district's count-down as walking out of its volume does; driving out of it does not.
///
/// A distance test a few times a second stands in for wider volumes: a volume this size would
/// overlap every car in the city and cost a contact test per car, volume and physics step.
class StreamingRing : public Component {
public:
    /// One district's ground, in metres on the road plane, and the detector that streams it.
    struct District {
        Ref<SceneDetector> detector;
        float minX = 0.0f;
        float minZ = 0.0f;
        float maxX = 0.0f;
        float maxZ = 0.0f;
    };

    std::vector<District> districts;
    /// Metres from the player to a district's edge within which it is streamed in.
    float reach = 250.0f;

    /// Seconds between looks: at driving speed the ring moves a few metres between them.
    static constexpr float kCheckPeriod = 0.25f;

    StreamingRing() { receivesFrameCalls_ = false; }
    void OnEnable() override;
    void OnDisable() override;
    /// One look, as the repeating check runs it.
    void Check();

private:
    std::vector<bool> inside_;
};

}  // namespace rp
