#pragma once

#include <array>
#include <string>

#include "platform/scene/LayerMask.h"

namespace rp {

/// How the navigation mesh is voxelised and tiled, and who walks on it. One agent size is baked
/// into the mesh (the humans of the city); agents of other sizes still walk it.
struct NavMeshSettings {
    /// Kinds of ground the mesh tells apart. Ground no area volume marks is kDefaultArea; the
    /// ids from 1 to kDefaultArea - 1 are the caller's to give meaning to (0 is walked by nobody).
    static constexpr int kAreaCount = 64;
    static constexpr int kDefaultArea = 63;

    float cellSize = 0.3f;        ///< metres, horizontal voxel size
    float cellHeight = 0.2f;      ///< metres, vertical voxel size
    float agentHeight = 1.8f;     ///< metres of headroom the mesh needs
    float agentRadius = 0.4f;     ///< metres kept clear of walls
    float agentMaxClimb = 0.45f;  ///< metres, highest kerb or step walked over
    float agentMaxSlope = 45.0f;  ///< degrees
    int tileSizeCells = 64;       ///< cells along a tile's side
    /// Tiles loaded at once; a power of two (2..2^20). Polygon references are 32 bits: what the
    /// tiles do not take goes to polygons per tile (16384 tiles leave 256; city tiles hold ~25).
    int maxTiles = 16384;
    int buildThreads = 2;                   ///< background tile builders; 0 builds on the main thread
    int tilesGatheredPerFrame = 128;        ///< tiles whose triangles are copied out for the builders per frame
    int maxAgents = 128;                    ///< crowd slots to start with; the crowd grows past it
    float agentPlacementHorizontal = 1.0f;  ///< metres an agent or a destination may lie beside the mesh
    float agentPlacementVertical = 2.0f;    ///< metres it may lie above or below it
    float feedDistance = 40.0f;             ///< metres of a long route handed to the crowd at a time
    /// Metres from an obstacle (the player) within which walkers steer round each other finely;
    /// farther ones look ahead coarsely, at the others nearest them. Infinite: everyone is near.
    float nearAvoidanceDistance = 30.0f;
    /// Metres from every obstacle (the player) beyond which walkers take a step every other
    /// frame, and beyond `farStepDistance` every `farStepInterval` frames, each step covering the
    /// time they missed; infinite: all step every frame. Their pose is drawn as seldom from there
    /// (the animation's middle and far distances).
    float midStepDistance = 20.0f;
    float farStepDistance = 45.0f;
    int farStepInterval = 4;  ///< frames, 1..8
    /// Search nodes the agents' route searches may open per frame, in request order; a search
    /// across the city needs several thousand, and takes the frames it needs. Counted rather
    /// than timed so that the same frames give the same routes on every machine.
    int routeSearchNodesPerFrame = 1000;
    /// Box tops lying higher than this above the box's foot cannot be reached on foot (roofs);
    /// sloped tops that come down to the ground (ramps) can. Metres.
    float unreachableTopHeight = 2.0f;
    /// Read the static colliders of each scene as it loads; off, only AddGeometry shapes the mesh.
    bool collectSceneGeometry = true;
    /// Static colliders on these layers shape the mesh.
    LayerMask geometryLayers = LayerMask::Everything();

    /// Route cost per metre of each area, at least 1 each (below 1 the route search could miss the
    /// cheapest route). A route keeps off an area of cost 10 unless going round is ten times longer.
    std::array<float, kAreaCount> areaCosts = UnitCosts();

    /// Empty when usable; otherwise the first field at fault and why.
    std::string Validate() const;
    float tileWorldSize() const { return cellSize * static_cast<float>(tileSizeCells); }
    /// Polygons one tile may hold: 22 reference bits shared with the tiles, leaving Detour the 10
    /// salt bits it needs to notice stale references.
    int maxPolysPerTile() const {
        int bits = 0;
        while ((1 << bits) < maxTiles) ++bits;
        return 1 << (22 - bits);
    }
    static constexpr std::array<float, kAreaCount> UnitCosts() {
        std::array<float, kAreaCount> costs{};
        for (float& c : costs) c = 1.0f;
        return costs;
    }
};

}  // namespace rp
