/*
 * Checks the settings one by one and returns a message for the first that fails, or an empty
 * string when all pass. Order matters where one check leans on another, as the far step distance
 * does on the middle one.
 */
#include "platform/nav/NavMeshSettings.h"

#include <cmath>

namespace rp {

std::string NavMeshSettings::Validate() const {
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    if (!positive(cellSize)) return "cellSize must be a positive number of metres";
    if (!positive(cellHeight)) return "cellHeight must be a positive number of metres";
    if (!positive(agentHeight)) return "agentHeight must be a positive number of metres";
    if (!positive(agentRadius)) return "agentRadius must be a positive number of metres";
    if (!std::isfinite(agentMaxClimb) || agentMaxClimb < 0.0f) return "agentMaxClimb must be 0 or more metres";
    if (!std::isfinite(agentMaxSlope) || agentMaxSlope <= 0.0f || agentMaxSlope >= 90.0f)
        return "agentMaxSlope must lie between 0 and 90 degrees";
    if (tileSizeCells < 16 || tileSizeCells > 1024) return "tileSizeCells must lie between 16 and 1024";
    // A power of two shares no bits with the number below it: 16 & 15 is 0, but 12 & 11 is 8. At
    // the upper limit of 2^20 tiles, maxPolysPerTile still leaves 2 bits, or 4 polygons per tile.
    if (maxTiles < 2 || maxTiles > (1 << 20) || (maxTiles & (maxTiles - 1)) != 0)
        return "maxTiles must be a power of two between 2 and 1048576";
    if (buildThreads < 0 || buildThreads > 64) return "buildThreads must lie between 0 and 64";
    if (tilesGatheredPerFrame < 1) return "tilesGatheredPerFrame must be at least 1";
    if (maxAgents < 1) return "maxAgents must be at least 1";
    if (!positive(agentPlacementHorizontal) || !positive(agentPlacementVertical))
        return "agent placement distances must be positive numbers of metres";
    if (routeSearchNodesPerFrame < 1) return "routeSearchNodesPerFrame must be at least 1";
    if (!positive(feedDistance)) return "feedDistance must be a positive number of metres";
    // Negating the comparison makes NaN fail, since every comparison with NaN is false, yet lets
    // infinity through, which is a meaningful setting for these distances.
    if (!(nearAvoidanceDistance >= 0.0f)) return "nearAvoidanceDistance must be zero or more metres";
    if (!(midStepDistance >= 0.0f)) return "midStepDistance must be zero or more metres";
    // An infinite middle distance therefore requires an infinite far one.
    if (!(farStepDistance >= midStepDistance)) return "farStepDistance must be at least midStepDistance";
    if (farStepInterval < 1 || farStepInterval > 8) return "farStepInterval must lie between 1 and 8";
    if (!positive(unreachableTopHeight)) return "unreachableTopHeight must be a positive number of metres";
    // Area 0 is checked too, so all 64 entries need a valid cost, even for ids no volume uses.
    for (std::size_t a = 0; a < areaCosts.size(); ++a) {
        if (!std::isfinite(areaCosts[a]) || areaCosts[a] < 1.0f)
            return "areaCosts[" + std::to_string(a) + "] must be a number of at least 1";
    }
    return {};
}

}  // namespace rp
