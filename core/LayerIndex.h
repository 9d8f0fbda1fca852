#pragma once

namespace rp {

/// Physics layers the game's code names.
struct LayerIndex {
    static constexpr int WaterLayer = 4;
    static constexpr int CharacterLayer = 8;
    static constexpr int GroundLayer = 9;
    static constexpr int PickableLayer = 11;
    /// Humans hit by a vehicle sit on this layer.
    static constexpr int VehicleHitLayer = 12;
    static constexpr int AIDetection = 16;

    /// Gives the layers their names, so masks can be built by name.
    static void RegisterLayerNames();
};

}  // namespace rp
