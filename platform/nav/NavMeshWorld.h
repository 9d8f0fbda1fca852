#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/app/EngineService.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavAgentParams.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/scene/Ref.h"

class dtNavMesh;

namespace rp {

class NavCrowd;
class NavGeometryStore;
class NavMeshAgent;
class NavMeshObstacle;
class NavTileMesh;
class NavTileWorkers;
class Scene;
struct NavTileKey;
struct NavTileResult;

/// The navigation service: a tiled mesh built in the background from the static colliders of the
/// loaded scenes (and from geometry handed in directly), the queries on it, and the crowd that
/// walks the agents. Tiles follow the scenes: a district's tiles are built when it loads and
/// taken away when it unloads.
///
/// Tiles asked for during a frame go to the builders at its end. In windowed play a finished tile
/// joins the mesh at the end of the frame it is collected in. In a deterministic run (headless,
/// fixed frame time) a tile handed out at the end of frame N joins at the end of frame
/// N + kTileLandingFrames, the main thread waiting for a late builder, so walks do not depend on
/// the machine's speed.
class NavMeshWorld : public EngineService {
public:
    /// Frames between handing tiles to the builders and their landing in a deterministic run. A
    /// change made during play (a wall placed, a gate opened) touches a handful of tiles at about
    /// 2 ms each on one core: six frames (0.1 s at 60 Hz) leave a machine several times slower,
    /// or a busy one, room to finish before the main thread has to wait, while a walker at a jog
    /// covers about half a metre before it sees the change. A whole district outruns any lag
    /// worth having; its frames wait instead. Counted in frames rather than seconds, since the
    /// frames are what such a run fixes.
    static constexpr int kTileLandingFrames = 6;

    explicit NavMeshWorld(NavMeshSettings settings = {});
    ~NavMeshWorld() override;
    NavMeshWorld(const NavMeshWorld&) = delete;
    NavMeshWorld& operator=(const NavMeshWorld&) = delete;

    /// The current engine's navigation service, or nullptr.
    static NavMeshWorld* Current();

    const NavMeshSettings& settings() const { return settings_; }
    /// False when the settings were rejected (logged once); then nothing is ever built.
    bool valid() const;

    /// Whether tiles land at fixed frames (the engine's deterministic setting, read at creation).
    bool deterministic() const { return deterministic_; }

    /// Adds triangles that shape the mesh; their tiles are rebuilt in the background from the end
    /// of this frame. Returns an id for RemoveGeometry (never 0; 0 when the service is not valid).
    std::uint32_t AddGeometry(NavGeometry geometry);
    /// Takes geometry away again; tiles left with nothing are removed at once.
    bool RemoveGeometry(std::uint32_t id);
    /// Reads a loaded scene's colliders again (a gate opened, scenery placed after the load) and
    /// rebuilds the tiles whose geometry changed. Scenes are otherwise read once, as they load.
    void RebuildScene(const Scene& scene);
    /// Blocks until every queued tile is built and in the mesh, due or not (loading screens,
    /// tests, tools).
    void WaitForBuild();
    /// Tiles waiting to be handed to the builders, queued, being built, or built and waiting for
    /// their landing frame.
    int pendingTiles() const;
    int tileCount() const;
    /// Whether the tile under `point` (by x and z) is in the mesh.
    bool HasTileAt(const Vector3& point) const;

    bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance) const;
    bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const;

    // The agents' side, used by NavMeshAgent.
    int AddAgent(NavMeshAgent& agent, const NavAgentParams& params);
    void RemoveAgent(int handle);
    void SetAgentParams(int handle, const NavAgentParams& params);
    bool SetAgentDestination(int handle, const Vector3& destination);
    void ResetAgentPath(int handle);
    void SetAgentStopped(int handle, bool stopped);
    bool WarpAgent(int handle, const Vector3& position);
    Vector3 AgentVelocity(int handle) const;
    NavAgentState AgentState(int handle) const;
    int agentCount() const;
    /// Detour's own mesh, for benchmarks that weigh the crowd against Detour's crowd alone.
    const dtNavMesh* detourMesh() const;
    // The obstacles' side, used by NavMeshObstacle.
    int AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(int handle);

    /// Moves the agents: their objects follow the crowd after the frame's updates.
    void AfterLateUpdate() override;
    /// Follows scene loads and unloads, hands this frame's tiles to the builders and puts the
    /// tiles that land now in the mesh.
    void EndOfFrame() override;

private:
    struct AgentLink {
        Ref<NavMeshAgent> agent;
        std::uint64_t stamp = 0;
        Vector3 written;
    };
    void SyncScenes();
    std::uint32_t Store(NavGeometry geometry, std::vector<NavTileKey>& touched);
    void MarkDirty(const std::vector<NavTileKey>& keys);
    void RemoveEmptyTiles();
    void DispatchDirty(std::size_t limit, std::int64_t frame);
    void Integrate(std::vector<NavTileResult>& done);
    void MoveAgentObject(int handle, AgentLink& link, float dt);

    NavMeshSettings settings_;
    bool valid_ = false;
    bool deterministic_ = false;
    std::int64_t frame_ = 0;  ///< the engine frame whose end was handled last
    bool warnedFull_ = false;
    std::unique_ptr<NavTileMesh> mesh_;
    std::unique_ptr<NavGeometryStore> geometry_;
    std::unique_ptr<NavTileWorkers> workers_;
    std::unique_ptr<NavCrowd> crowd_;
    std::unordered_map<std::uint64_t, std::uint64_t> generation_;
    std::vector<std::uint64_t> dirty_;
    std::unordered_map<int, std::uint32_t> sceneGeometry_;  ///< scene handle to geometry id
    std::unordered_map<int, AgentLink> links_;
    std::unordered_map<int, Ref<NavMeshObstacle>> obstacles_;
};

}  // namespace rp
