#include "platform/nav/NavMeshWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/app/Debug.h"
#include "platform/app/Engine.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavGeometryStore.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavSceneCollector.h"
#include "platform/nav/NavTileMesh.h"
#include "platform/nav/NavTileWorkers.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"

namespace rp {

namespace {

NavTileKey Unpack(std::uint64_t packed) {
    return {static_cast<int>(static_cast<std::uint32_t>(packed >> 32)),
            static_cast<int>(static_cast<std::uint32_t>(packed & 0xffffffffu))};
}

}  // namespace

NavMeshWorld::NavMeshWorld(NavMeshSettings settings) : settings_(std::move(settings)) {
    // Read once: tiles already with the builders keep the landing rule they were handed out under.
    if (Engine* engine = Engine::TryCurrent()) {
        deterministic_ = engine->settings().deterministic;
        frame_ = engine->clock().frameCount;
    }
    const std::string problem = settings_.Validate();
    if (!problem.empty()) {
        Debug::LogError("Navigation disabled: {}", problem);
        return;
    }
    mesh_ = std::make_unique<NavTileMesh>(settings_);
    if (!mesh_->valid()) {
        Debug::LogError("Navigation disabled: the navigation mesh could not be allocated");
        return;
    }
    const float border = (std::ceil(settings_.agentRadius / settings_.cellSize) + 3.0f) * settings_.cellSize;
    geometry_ = std::make_unique<NavGeometryStore>(settings_.tileWorldSize(), border, settings_.cellHeight);
    workers_ = std::make_unique<NavTileWorkers>(settings_, settings_.buildThreads, deterministic_, kTileLandingFrames);
    crowd_ = std::make_unique<NavCrowd>(*mesh_, settings_);
    valid_ = true;
}

NavMeshWorld::~NavMeshWorld() {
    // Workers first: they may still be building tiles for a mesh that is about to go.
    workers_.reset();
    crowd_.reset();
}

NavMeshWorld* NavMeshWorld::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetService<NavMeshWorld>() : nullptr;
}

bool NavMeshWorld::valid() const { return valid_; }

std::uint32_t NavMeshWorld::AddGeometry(NavGeometry geometry) {
    if (!valid_) return 0;
    std::vector<NavTileKey> touched;
    const std::uint32_t id = Store(std::move(geometry), touched);
    MarkDirty(touched);
    RemoveEmptyTiles();
    return id;
}

std::uint32_t NavMeshWorld::Store(NavGeometry geometry, std::vector<NavTileKey>& touched) {
    int dropped = 0;
    const std::uint32_t id = geometry_->Add(std::move(geometry), touched, settings_.maxTiles, dropped);
    if (dropped > 0) {
        Debug::LogWarning("Navigation: {} triangles left out (bad indices or corners, or wider than {} tiles)", dropped,
                          settings_.maxTiles);
    }
    return id;
}

bool NavMeshWorld::RemoveGeometry(std::uint32_t id) {
    if (!valid_) return false;
    std::vector<NavTileKey> touched;
    if (!geometry_->Remove(id, touched)) return false;
    MarkDirty(touched);
    RemoveEmptyTiles();
    return true;
}

void NavMeshWorld::MarkDirty(const std::vector<NavTileKey>& keys) {
    for (const NavTileKey& k : keys) dirty_.push_back(k.packed());
}

void NavMeshWorld::RemoveEmptyTiles() {
    std::sort(dirty_.begin(), dirty_.end());
    dirty_.erase(std::unique(dirty_.begin(), dirty_.end()), dirty_.end());
    // Tiles left with nothing go at once. Their generation moves on rather than being forgotten:
    // a build still under way for the old geometry must not pass for one asked for later.
    bool removed = false;
    std::erase_if(dirty_, [&](std::uint64_t packed) {
        if (geometry_->Covers(Unpack(packed))) return false;
        mesh_->RemoveTile(Unpack(packed));
        ++generation_[packed];
        removed = true;
        return true;
    });
    if (removed) crowd_->OnTilesChanged();
}

void NavMeshWorld::DispatchDirty(std::size_t limit, std::int64_t frame) {
    RemoveEmptyTiles();
    // Copied out for the builders a batch per frame, since gathering a whole district's tiles at
    // once would stall the frame it loads in.
    const std::size_t count = std::min(limit, dirty_.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t packed = dirty_[i];
        NavTileInput input;
        input.generation = ++generation_[packed];
        geometry_->Gather(Unpack(packed), input);
        workers_->Submit(std::move(input), frame);
    }
    dirty_.erase(dirty_.begin(), dirty_.begin() + static_cast<std::ptrdiff_t>(count));
}

void NavMeshWorld::Integrate(std::vector<NavTileResult>& done) {
    // Tiles take their slots in grid order whichever worker finished first, so the same city
    // gives the same polygon references and the same walks.
    std::sort(done.begin(), done.end(),
              [](const NavTileResult& a, const NavTileResult& b) { return a.key.packed() < b.key.packed(); });
    bool changed = false;
    for (NavTileResult& r : done) {
        if (generation_[r.key.packed()] != r.generation) continue;  // superseded or removed
        if (!r.failure.empty()) {
            Debug::LogError("{}", r.failure);
            continue;
        }
        if (!mesh_->SetTile(r.key, std::move(r.data)) && !warnedFull_) {
            // Once: a city past its tile budget would otherwise write this for every tile.
            warnedFull_ = true;
            Debug::LogError("Navigation: tile ({}, {}) refused, more than maxTiles ({}) loaded at once", r.key.x,
                            r.key.y, settings_.maxTiles);
        }
        changed = true;
    }
    if (changed) crowd_->OnTilesChanged();
}

void NavMeshWorld::WaitForBuild() {
    if (!valid_) return;
    SyncScenes();
    DispatchDirty(dirty_.size(), frame_);
    std::vector<NavTileResult> done;
    workers_->CollectAll(done);
    Integrate(done);
}

int NavMeshWorld::pendingTiles() const { return valid_ ? workers_->pending() + static_cast<int>(dirty_.size()) : 0; }

int NavMeshWorld::tileCount() const { return valid_ ? mesh_->tileCount() : 0; }

bool NavMeshWorld::HasTileAt(const Vector3& point) const {
    if (!valid_) return false;
    const float size = settings_.tileWorldSize();
    return mesh_->HasTile({static_cast<int>(std::floor(point.x / size)), static_cast<int>(std::floor(point.z / size))});
}

bool NavMeshWorld::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance) const {
    hit = NavMeshHit{};
    if (!valid_ || !std::isfinite(maxDistance) || maxDistance <= 0.0f) return false;
    Vector3 nearest;
    // Detour searches a box; a point in its corner can be further than the distance asked for.
    if (!mesh_->FindNearest(point, {maxDistance, maxDistance, maxDistance}, &nearest)) return false;
    const float d = Vector3::Distance(point, nearest);
    if (d > maxDistance) return false;
    hit.position = nearest;
    hit.distance = d;
    hit.hit = true;
    return true;
}

bool NavMeshWorld::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const {
    path.ClearCorners();
    if (!valid_) return false;
    NavRoute route;
    const Vector3 extents{settings_.agentPlacementHorizontal, settings_.agentPlacementVertical,
                          settings_.agentPlacementHorizontal};
    if (!mesh_->FindRoute(from, to, extents, route)) return false;
    path.corners = std::move(route.corners);
    path.status = route.complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

int NavMeshWorld::AddAgent(NavMeshAgent& agent, const NavAgentParams& params) {
    if (!valid_) return -1;
    const int handle = crowd_->Add(agent.transform().position(), params);
    AgentLink& link = links_[handle];
    link.agent = Ref<NavMeshAgent>(agent);
    MoveAgentObject(handle, link, 0.0f);
    return handle;
}

void NavMeshWorld::RemoveAgent(int handle) {
    if (!valid_ || handle < 0) return;
    crowd_->Remove(handle);
    links_.erase(handle);
}

void NavMeshWorld::SetAgentParams(int handle, const NavAgentParams& params) {
    if (valid_) crowd_->SetParams(handle, params);
}

bool NavMeshWorld::SetAgentDestination(int handle, const Vector3& destination) {
    return valid_ && crowd_->SetDestination(handle, destination);
}

void NavMeshWorld::ResetAgentPath(int handle) {
    if (valid_) crowd_->ResetPath(handle);
}

void NavMeshWorld::SetAgentStopped(int handle, bool stopped) {
    if (valid_) crowd_->SetStopped(handle, stopped);
}

bool NavMeshWorld::WarpAgent(int handle, const Vector3& position) {
    if (!valid_) return false;
    const bool placed = crowd_->Warp(handle, position);
    auto it = links_.find(handle);
    if (placed && it != links_.end()) MoveAgentObject(handle, it->second, 0.0f);
    return placed;
}

Vector3 NavMeshWorld::AgentVelocity(int handle) const { return valid_ ? crowd_->velocity(handle) : Vector3{}; }

NavAgentState NavMeshWorld::AgentState(int handle) const { return valid_ ? crowd_->state(handle) : NavAgentState{}; }

const dtNavMesh* NavMeshWorld::detourMesh() const { return valid_ ? mesh_->mesh() : nullptr; }

int NavMeshWorld::agentCount() const { return valid_ ? crowd_->agentCount() : 0; }

int NavMeshWorld::AddObstacle(NavMeshObstacle& obstacle) {
    if (!valid_) return -1;
    const int handle = crowd_->AddObstacle(obstacle.transform().position(), obstacle.radius(), obstacle.height());
    obstacles_[handle] = Ref<NavMeshObstacle>(obstacle);
    return handle;
}

void NavMeshWorld::RemoveObstacle(int handle) {
    if (!valid_ || handle < 0) return;
    crowd_->Remove(handle);
    obstacles_.erase(handle);
}

void NavMeshWorld::MoveAgentObject(int handle, AgentLink& link, float dt) {
    NavMeshAgent* agent = link.agent.get();
    if (!agent) return;
    Transform& t = agent->transform();
    if (crowd_->onNavMesh(handle)) {
        const Vector3 p = crowd_->position(handle);
        const bool moves = (p - t.position()).sqrMagnitude() > 1e-10f;
        const Vector3 v = crowd_->velocity(handle);
        const Vector3 flat{v.x, 0.0f, v.z};
        bool turns = agent->updateRotation() && dt > 0.0f && flat.sqrMagnitude() > 0.01f;
        Quaternion r;
        if (turns) {
            // One already facing its way is left alone: an untouched object costs nothing
            // downstream (its bones, its body), and far walkers stand between their steps.
            const Quaternion was = t.rotation();
            const Quaternion want = Quaternion::LookRotation(flat.normalized());
            turns = Quaternion::Angle(was, want) > 0.0f;
            if (turns) r = Quaternion::RotateTowards(was, want, agent->angularSpeed() * dt);
        }
        // One move, not two: each tells the whole body hanging below the object.
        if (turns) {
            if (moves) {
                t.SetPositionAndRotation(p, r);
            } else {
                t.SetRotation(r);
            }
        } else if (moves) {
            t.SetPosition(p);
        }
    }
    link.written = t.position();
    link.stamp = t.changeStamp();
}

void NavMeshWorld::AfterLateUpdate() {
    if (!valid_) return;
    for (auto& [handle, link] : links_) {
        NavMeshAgent* agent = link.agent.get();
        if (!agent) continue;
        Transform& t = agent->transform();
        // Someone else moved the object (a respawn, a cut-scene): the agent goes along, pathless.
        if (t.changeStamp() != link.stamp && (t.position() - link.written).sqrMagnitude() > 1e-6f) {
            crowd_->Warp(handle, t.position());
        }
    }
    const float dt = Time::deltaTime();
    for (auto& [handle, obstacle] : obstacles_) {
        if (NavMeshObstacle* o = obstacle.get()) crowd_->MoveObstacle(handle, o->transform().position(), dt);
    }
    crowd_->Update(dt);
    for (auto& [handle, link] : links_) MoveAgentObject(handle, link, dt);
}

void NavMeshWorld::SyncScenes() {
    if (!settings_.collectSceneGeometry) return;
    Engine* engine = Engine::TryCurrent();
    if (!engine) return;
    SceneLoader& scenes = engine->scenes();
    std::unordered_set<int> present;
    for (int i = 0; i < scenes.sceneCount(); ++i) {
        Scene& scene = scenes.GetSceneAt(i);
        present.insert(scene.handle());
        if (!sceneGeometry_.count(scene.handle())) RebuildScene(scene);
    }
    for (auto it = sceneGeometry_.begin(); it != sceneGeometry_.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        if (it->second) RemoveGeometry(it->second);
        it = sceneGeometry_.erase(it);
    }
}

void NavMeshWorld::RebuildScene(const Scene& scene) {
    if (!valid_) return;
    // Old and new geometry change in one step: a tile that keeps some geometry keeps its old
    // polygons until the rebuilt ones arrive, so nobody standing there drops off the mesh.
    std::vector<NavTileKey> touched;
    auto it = sceneGeometry_.find(scene.handle());
    if (it != sceneGeometry_.end() && it->second) geometry_->Remove(it->second, touched);
    NavGeometry g = NavSceneCollector::Collect(scene, settings_);
    sceneGeometry_[scene.handle()] = g.triangleCount() > 0 ? Store(std::move(g), touched) : 0;
    MarkDirty(touched);
    RemoveEmptyTiles();
}

void NavMeshWorld::EndOfFrame() {
    if (!valid_) return;
    // The one place the frame is read; everything below is handed it.
    if (Engine* engine = Engine::TryCurrent()) frame_ = engine->clock().frameCount;
    SyncScenes();
    DispatchDirty(static_cast<std::size_t>(settings_.tilesGatheredPerFrame), frame_);
    std::vector<NavTileResult> done;
    workers_->Collect(frame_, done);
    Integrate(done);
}

}  // namespace rp
