#pragma once

#include <array>
#include <string_view>

#include "platform/physics/CollisionMatrix.h"
#include "platform/scene/LayerMask.h"

namespace rp {

/// The game's physics layers and which of them collide, in one table. Layers the table does not
/// name keep their built-in names and meet every layer; pedestrians and props stay on those, off
/// the character and vehicle layers, so the district streaming volumes never see them.
struct LayerIndex {
    static constexpr int WaterLayer = 4;
    /// The player's character.
    static constexpr int CharacterLayer = 8;
    static constexpr int GroundLayer = 9;
    static constexpr int PickableLayer = 11;
    /// Vehicles sit on this layer; a human hit by a body on it knows a car ran it over.
    static constexpr int VehicleHitLayer = 12;
    /// The AI spawn trigger around the player.
    static constexpr int AIDetection = 16;
    /// Pedestrian waypoints: the spawn trigger on AIDetection must collide with this layer.
    static constexpr int WaypointLayer = 17;
    static constexpr int TrafficNodeLayer = 18;
    /// The junction volumes traffic nodes find their junction controller by.
    static constexpr int JunctionLayer = 19;
    /// The districts' streaming volumes: only what can stream a district in (the player on foot
    /// and the vehicles he drives) meets them, so the crowd around him costs them nothing.
    static constexpr int StreamingVolumeLayer = 20;
    /// A story level's start areas and hostage detectors: only the player, on foot or driving,
    /// is asked to take a mission or frees a hostage; a passer-by walking through is not.
    static constexpr int LevelTriggerLayer = 23;

    struct Row {
        int layer;
        std::string_view name;
        /// The layers this one may meet; a pair meets when neither row leaves the other out.
        LayerMask meets;
    };
    // clang-format off
    static constexpr std::array<Row, 11> kTable = {{
        {WaterLayer,           "Water",           LayerMask::Everything()},
        {CharacterLayer,       "Character",       LayerMask::Everything()},
        {GroundLayer,          "Ground",          LayerMask::Everything()},
        {PickableLayer,        "Pickable",        LayerMask::Everything()},
        {VehicleHitLayer,      "VehicleHit",      LayerMask::Everything()},
        // Only spawn points may raise the spawn trigger: a pedestrian walking through it would
        // have a pooled human brought out where he stands, patrolling the pool as its group.
        {AIDetection,          "AIDetection",     LayerMask::Of(WaypointLayer)},
        // The waypoints at the crossings lie in the road: a car's hull tested against each one
        // it drives over would buy nothing, since only the spawn trigger listens to them.
        {WaypointLayer,        "Waypoint",        LayerMask::Of(AIDetection)},
        // Traffic nodes and junction volumes are only ever looked up by queries; met by bodies,
        // every car crossing a node or a junction would have its hull tested against it each step.
        {TrafficNodeLayer,     "TrafficNode",     LayerMask::Nothing()},
        {JunctionLayer,        "Junction",        LayerMask::Nothing()},
        {StreamingVolumeLayer, "StreamingVolume", LayerMask::Of(CharacterLayer) | LayerMask::Of(VehicleHitLayer)},
        {LevelTriggerLayer,    "LevelTrigger",    LayerMask::Of(CharacterLayer) | LayerMask::Of(VehicleHitLayer)},
    }};
    // clang-format on

    /// The collision matrix the table describes.
    static CollisionMatrix Matrix();
    /// Names the layers, so masks can be built by name, and gives the physics world the matrix.
    static void SetUp();
};

}  // namespace rp
