#include "platform/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace rp {

namespace {

// The crowd is sized for humans; larger agents still walk, with coarser neighbour searches.
constexpr float kMaxAgentRadius = 2.0f;
// Route corners lie on the mesh already; this only finds their polygon.
constexpr float kCornerExtents[3] = {0.5f, 1.0f, 0.5f};
constexpr int kMaxReplans = 8;
// Slowest pace while braking for the end, metres per second, and how near the stopping distance
// counts as there, metres.
constexpr float kCrawlSpeed = 0.4f;
constexpr float kHaltSlack = 0.05f;
// How far a halted agent may be pushed before it walks back, metres.
constexpr float kResumeSlack = 0.5f;
// Metres within which a new destination counts as the one the agent already walks to.
constexpr float kSameDestination = 0.1f;
// Metres past the near distance a near walker keeps steering finely, so that one walking along
// the edge does not switch every frame.
constexpr float kAvoidanceSlack = 2.0f;
// Longest step a far walker takes at once, seconds: after a run of long frames it steps early
// rather than leap past a neighbour.
constexpr float kLongestStep = 0.1f;
// The crowd's avoidance settings slots.
constexpr unsigned char kNearAvoidance = 0;
constexpr unsigned char kFarAvoidance = 1;

Vector3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }

// The crowd's visibility shortcut ray-casts straight across whatever lies between, blind to area
// costs: with costs that differ, it would walk people across the very ground their route avoids.
dtCrowdAgentParams ToDetour(const NavAgentParams& p, bool shortcuts, bool near = true) {
    dtCrowdAgentParams d{};
    d.radius = std::max(p.radius, 0.05f);
    d.height = std::max(p.height, 0.1f);
    d.maxAcceleration = std::max(p.acceleration, 0.0f);
    d.maxSpeed = std::max(p.speed, 0.0f);
    d.collisionQueryRange = d.radius * (near ? 12.0f : 6.0f);
    d.pathOptimizationRange = d.radius * 30.0f;
    d.separationWeight = 2.0f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE |
                    DT_CROWD_SEPARATION | (shortcuts ? DT_CROWD_OPTIMIZE_VIS : 0);
    d.obstacleAvoidanceType = near ? kNearAvoidance : kFarAvoidance;
    d.queryFilterType = 0;
    return d;
}

dtCrowdAgentParams ObstacleParams(const NavAgentParams& p) {
    dtCrowdAgentParams d = ToDetour(p, false);
    d.maxSpeed = 0.0f;
    d.maxAcceleration = 0.0f;
    d.updateFlags = 0;
    return d;
}

}  // namespace

void NavCrowd::CrowdDeleter::operator()(dtCrowd* c) const { dtFreeCrowd(c); }

NavCrowd::NavCrowd(NavTileMesh& mesh, const NavMeshSettings& settings)
    : mesh_(mesh),
      settings_(settings),
      shortcuts_(std::all_of(settings.areaCosts.begin(), settings.areaCosts.end(), [](float c) { return c == 1.0f; })),
      search_(mesh) {
    capacity_ = settings.maxAgents / 2;
    Grow();
}

NavCrowd::~NavCrowd() = default;

void NavCrowd::Grow() {
    const int newCapacity = std::max(capacity_ * 2, 1);
    std::unique_ptr<dtCrowd, CrowdDeleter> next(dtAllocCrowd());
    if (!next || !mesh_.mesh() || !next->init(newCapacity, kMaxAgentRadius, mesh_.mesh())) return;
    dtObstacleAvoidanceParams oa = *next->getObstacleAvoidanceParams(0);
    oa.velBias = 0.5f;
    oa.adaptiveDivs = 5;
    oa.adaptiveRings = 2;
    oa.adaptiveDepth = 1;
    next->setObstacleAvoidanceParams(kNearAvoidance, &oa);
    // Far off, a coarse look ahead: enough to step aside rather than stall nose to nose.
    oa.adaptiveDivs = 4;
    oa.adaptiveRings = 1;
    next->setObstacleAvoidanceParams(kFarAvoidance, &oa);
    // The crowd plans its own short stretches between the fed corners: with the same costs.
    *next->getEditableFilter(0) = mesh_.filter();
    std::swap(crowd_, next);
    capacity_ = newCapacity;
    // Agents move over into the larger crowd where they stand; each asks again for its target.
    for (Agent& a : agents_) {
        if (!a.used || a.crowd < 0) continue;
        const dtCrowdAgentParams p = a.obstacle ? ObstacleParams(a.params) : ToDetour(a.params, shortcuts_, a.near);
        a.crowd = crowd_->addAgent(&a.position.x, &p);
        a.speedCap = a.params.speed;
        if (a.crowd >= 0 && a.fed > 0 && !a.stopped && !a.halted) RequestFed(a);
    }
}

int NavCrowd::AddToCrowd(const Vector3& at, const Agent& a) {
    if (!crowd_) return -1;
    const dtCrowdAgentParams p = a.obstacle ? ObstacleParams(a.params) : ToDetour(a.params, shortcuts_, a.near);
    int idx = crowd_->addAgent(&at.x, &p);
    if (idx < 0 && crowd_->getAgentCount() > 0) {
        Grow();
        idx = crowd_->addAgent(&at.x, &p);
    }
    return idx;
}

NavCrowd::Agent* NavCrowd::Get(int handle) {
    if (handle < 0 || handle >= static_cast<int>(agents_.size())) return nullptr;
    Agent& a = agents_[static_cast<std::size_t>(handle)];
    return a.used ? &a : nullptr;
}

const NavCrowd::Agent* NavCrowd::Get(int handle) const { return const_cast<NavCrowd*>(this)->Get(handle); }

int NavCrowd::NewSlot() {
    int handle;
    if (!free_.empty()) {
        handle = free_.back();
        free_.pop_back();
    } else {
        handle = static_cast<int>(agents_.size());
        agents_.emplace_back();
    }
    agents_[static_cast<std::size_t>(handle)] = Agent{};
    agents_[static_cast<std::size_t>(handle)].used = true;
    return handle;
}

int NavCrowd::Add(const Vector3& position, const NavAgentParams& params) {
    const int handle = NewSlot();
    Agent& a = agents_[static_cast<std::size_t>(handle)];
    a.params = params;
    a.position = position;
    ++liveAgents_;
    Place(a);
    return handle;
}

int NavCrowd::AddObstacle(const Vector3& position, float radius, float height) {
    const int handle = NewSlot();
    Agent& a = agents_[static_cast<std::size_t>(handle)];
    a.obstacle = true;
    a.params.radius = radius;
    a.params.height = height;
    a.params.speed = 0.0f;
    a.position = position;
    Place(a);
    return handle;
}

void NavCrowd::MoveObstacle(int handle, const Vector3& position, float dt) {
    Agent* a = Get(handle);
    if (!a || !a->obstacle) return;
    const Vector3 was = a->position;
    a->position = position;
    const Vector3 extents{settings_.agentPlacementHorizontal, settings_.agentPlacementVertical,
                          settings_.agentPlacementHorizontal};
    Vector3 nearest;
    const dtPolyRef ref = mesh_.FindNearest(position, extents, &nearest);
    if (!ref) {
        Unplace(*a);
        return;
    }
    if (a->crowd < 0) {
        Place(*a);
        return;
    }
    dtCrowdAgent* ag = crowd_->getEditableAgent(a->crowd);
    const Vector3 v = dt > 0.0f ? (position - was) / dt : Vector3{};
    ag->corridor.reset(ref, &nearest.x);
    dtVcopy(ag->npos, &nearest.x);
    dtVcopy(ag->vel, &v.x);
    dtVcopy(ag->dvel, &v.x);
    dtVcopy(ag->nvel, &v.x);
}

void NavCrowd::Remove(int handle) {
    Agent* a = Get(handle);
    if (!a) return;
    if (!a->obstacle) --liveAgents_;
    CancelSearch(handle, false);
    Unplace(*a);
    *a = Agent{};
    free_.push_back(handle);
}

bool NavCrowd::Place(Agent& a) {
    const Vector3 extents{settings_.agentPlacementHorizontal, settings_.agentPlacementVertical,
                          settings_.agentPlacementHorizontal};
    Vector3 nearest;
    if (!mesh_.FindNearest(a.position, extents, &nearest)) return false;
    a.crowd = AddToCrowd(nearest, a);
    if (a.crowd < 0) return false;
    a.speedCap = a.params.speed;
    a.position = nearest;
    a.velocity = {};
    a.owed = 0.0f;
    return true;
}

void NavCrowd::Unplace(Agent& a) {
    if (a.crowd >= 0 && crowd_) crowd_->removeAgent(a.crowd);
    a.crowd = -1;
    a.velocity = {};
}

void NavCrowd::SetParams(int handle, const NavAgentParams& params) {
    Agent* a = Get(handle);
    if (!a) return;
    a->params = params;
    a->speedCap = -1.0f;
    ApplySpeed(*a, params.speed);
}

void NavCrowd::ApplySpeed(Agent& a, float cap) {
    const float speed = std::min(cap, a.params.speed);
    if (a.crowd < 0 || speed == a.speedCap) return;
    a.speedCap = speed;
    PushParams(a);
}

void NavCrowd::PushParams(const Agent& a) {
    dtCrowdAgentParams p = ToDetour(a.params, shortcuts_, a.near);
    p.maxSpeed = std::max(a.speedCap, 0.0f);
    crowd_->updateAgentParameters(a.crowd, &p);
}

// Sampling the way round each other is most of the crowd's cost, and its finer points only show
// close to the player: farther off, walkers look ahead coarsely and at the others nearest them.
// Farther still, where their pose is drawn every few frames too, they step every few frames.
// Without an obstacle to measure from, everyone counts as near.
void NavCrowd::ChooseDetail() {
    obstacleSpots_.clear();
    for (const Agent& a : agents_) {
        if (a.used && a.obstacle && a.crowd >= 0) obstacleSpots_.push_back(a.position);
    }
    for (Agent& a : agents_) {
        if (!a.used || a.obstacle || a.crowd < 0) continue;
        float nearest = obstacleSpots_.empty() ? 0.0f : std::numeric_limits<float>::infinity();
        for (const Vector3& spot : obstacleSpots_) nearest = std::min(nearest, (a.position - spot).sqrMagnitude());
        nearest = std::sqrt(nearest);
        const auto beyond = [&](float distance, int frames) {
            return nearest > distance - (a.stepFrames >= frames ? kAvoidanceSlack : 0.0f);
        };
        const int far = std::max(settings_.farStepInterval, 1);
        a.stepFrames = beyond(settings_.farStepDistance, far) ? far
                       : beyond(settings_.midStepDistance, 2) ? std::min(2, far)
                                                              : 1;
        const bool near = nearest < settings_.nearAvoidanceDistance + (a.near ? kAvoidanceSlack : 0.0f);
        if (near == a.near) continue;
        a.near = near;
        PushParams(a);
    }
}

// Walkers stepping this frame with the same time owed step together in one crowd update; the
// others stand in it as neighbours where they are (the crowd moves only the agents walking), so
// the ones stepping still see them and steer round them.
void NavCrowd::StepGroup(float length) {
    for (Agent& a : agents_) {
        if (!a.used || a.crowd < 0) continue;
        dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowd);
        // One that lost its ground in an earlier group is left for the read-back to take off.
        if (!a.held && ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
        const bool walks = a.due && a.owed == length;
        a.held = !walks;
        ag->state = walks ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_OFFMESH;
    }
    crowd_->update(length, nullptr);
}

// Each far walker steps on its own frame, so their work spreads evenly over the frames; all
// step the frame the ground changes, so none walks on through a tile that is gone.
void NavCrowd::Step(float dt, bool everyone) {
    ++steps_;
    stepLengths_.clear();
    bool allDue = true;
    for (std::size_t h = 0; h < agents_.size(); ++h) {
        Agent& a = agents_[h];
        if (!a.used || a.crowd < 0) continue;
        a.owed += dt;
        a.due = everyone || a.stepFrames <= 1 || a.owed >= kLongestStep ||
                (steps_ + static_cast<std::int64_t>(h)) % a.stepFrames == 0;
        allDue = allDue && a.due;
        if (a.due && std::find(stepLengths_.begin(), stepLengths_.end(), a.owed) == stepLengths_.end())
            stepLengths_.push_back(a.owed);
    }
    if (allDue && stepLengths_.size() == 1) {
        crowd_->update(stepLengths_.front(), nullptr);
    } else {
        // Shortest first: the same order on every run.
        std::sort(stepLengths_.begin(), stepLengths_.end());
        for (float length : stepLengths_) StepGroup(length);
        for (Agent& a : agents_) {
            if (!a.used || a.crowd < 0 || !a.held) continue;
            a.held = false;
            crowd_->getEditableAgent(a.crowd)->state = DT_CROWDAGENT_STATE_WALKING;
        }
    }
    for (Agent& a : agents_) {
        if (a.used && a.due) a.owed = 0.0f;
    }
}

bool NavCrowd::SetDestination(int handle, const Vector3& destination) {
    Agent* a = Get(handle);
    if (!a || a->obstacle || a->crowd < 0) return false;
    const Vector3 extents{settings_.agentPlacementHorizontal, settings_.agentPlacementVertical,
                          settings_.agentPlacementHorizontal};
    if (!mesh_.FindNearest(destination, extents, nullptr)) return false;
    // Patrols and chases repeat the same destination many times a second: keep the route.
    if (a->hasDestination && (destination - a->destination).sqrMagnitude() < kSameDestination * kSameDestination &&
        (a->planQueued || !a->route.corners.empty()))
        return true;
    ApplySpeed(*a, a->params.speed);
    a->hasDestination = true;
    a->destination = destination;
    a->halted = false;
    a->replans = 0;
    a->route.corners.clear();
    a->fed = 0;
    if (searching_ == handle) {
        // Its search was for the old destination; it starts over without losing its turn.
        CancelSearch(handle, true);
    } else if (!a->planQueued) {
        a->planQueued = true;
        planQueue_.push_back(handle);
    }
    return true;
}

void NavCrowd::ResetPath(int handle) {
    Agent* a = Get(handle);
    if (!a) return;
    CancelSearch(handle, false);
    a->hasDestination = false;
    a->planQueued = false;
    a->route.corners.clear();
    a->fed = 0;
    a->halted = false;
    ApplySpeed(*a, a->params.speed);
    if (a->crowd >= 0) crowd_->resetMoveTarget(a->crowd);
}

void NavCrowd::SetStopped(int handle, bool stopped) {
    Agent* a = Get(handle);
    if (!a || a->stopped == stopped) return;
    a->stopped = stopped;
    if (a->crowd < 0) return;
    if (stopped) {
        const float zero[3] = {0, 0, 0};
        crowd_->requestMoveVelocity(a->crowd, zero);
    } else if (a->fed > 0 && !a->halted) {
        RequestFed(*a);
    }
}

bool NavCrowd::Warp(int handle, const Vector3& position) {
    Agent* a = Get(handle);
    if (!a) return false;
    ResetPath(handle);
    Unplace(*a);
    a->position = position;
    return Place(*a);
}

void NavCrowd::RequestFed(Agent& a) {
    const Vector3& c = a.route.corners[a.fed];
    const float pos[3] = {c.x, c.y, c.z};
    float nearest[3];
    dtPolyRef ref = 0;
    mesh_.query()->findNearestPoly(pos, kCornerExtents, &mesh_.filter(), &ref, nearest);
    if (ref) crowd_->requestMoveTarget(a.crowd, ref, nearest);
}

void NavCrowd::CancelSearch(int handle, bool requeue) {
    if (searching_ != handle) return;
    search_.Cancel();
    searching_ = -1;
    searchStale_ = false;
    if (requeue) planQueue_.push_front(handle);
}

void NavCrowd::Adopt(Agent& a, bool found) {
    a.fed = 0;
    a.tail = 0.0f;
    if (!found || a.route.corners.size() < 2) {
        // Already there (a one-corner route), or nothing connects: stand still.
        a.route.corners.clear();
        crowd_->resetMoveTarget(a.crowd);
        return;
    }
    Feed(a);
}

// Searches are counted in nodes, not timed, so that a run plays out the same on every machine.
// A finished search costs the polygons its corners are found along as well.
void NavCrowd::RunSearches() {
    const Vector3 extents{settings_.agentPlacementHorizontal, settings_.agentPlacementVertical,
                          settings_.agentPlacementHorizontal};
    int budget = settings_.routeSearchNodesPerFrame;
    while (budget > 0) {
        if (searching_ < 0) {
            if (planQueue_.empty()) return;
            const int handle = planQueue_.front();
            planQueue_.pop_front();
            Agent* a = Get(handle);
            if (!a || !a->planQueued) continue;
            if (a->crowd < 0 || !a->hasDestination) {
                a->planQueued = false;
                continue;
            }
            --budget;
            if (!search_.Begin(a->position, a->destination, extents)) {
                a->planQueued = false;
                a->route.corners.clear();
                Adopt(*a, false);
                continue;
            }
            searching_ = handle;
        }
        if (search_.running()) budget -= search_.Step(budget);
        if (!search_.finished()) return;
        Agent& a = agents_[static_cast<std::size_t>(searching_)];
        const int handle = searching_;
        searching_ = -1;
        int cost = 0;
        const bool found = search_.Finish(a.route, cost);
        budget -= cost;
        a.planQueued = false;
        if (a.crowd < 0) {
            // Its ground went away while it waited; it asks again once back on the mesh.
            a.route.corners.clear();
            searchStale_ = false;
            continue;
        }
        Adopt(a, found);
        if (searchStale_) {
            searchStale_ = false;
            a.planQueued = true;
            planQueue_.push_back(handle);
        }
    }
}

// Hands the crowd the furthest route corner within the feed distance, once the agent has come
// close to the corner it walks to now.
void NavCrowd::Feed(Agent& a) {
    const std::size_t last = a.route.corners.size() - 1;
    if (a.fed > 0) {
        const float advanceAt = std::min(settings_.feedDistance * 0.25f, 10.0f);
        if (a.fed == last || Vector3::Distance(a.position, a.route.corners[a.fed]) > advanceAt) return;
    }
    std::size_t j = a.fed + 1;
    float along = Vector3::Distance(a.position, a.route.corners[j]);
    while (j < last) {
        const float step = Vector3::Distance(a.route.corners[j], a.route.corners[j + 1]);
        if (along + step > settings_.feedDistance) break;
        along += step;
        ++j;
    }
    a.fed = j;
    a.tail = 0.0f;
    for (std::size_t i = j; i < last; ++i) a.tail += Vector3::Distance(a.route.corners[i], a.route.corners[i + 1]);
    if (!a.stopped) RequestFed(a);
}

bool NavCrowd::CrowdPending(const Agent& a) const {
    if (a.crowd < 0) return false;
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowd);
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavCrowd::Remaining(const Agent& a) const {
    if (!a.hasDestination) return 0.0f;
    if (a.planQueued) return std::numeric_limits<float>::infinity();
    if (a.route.corners.empty()) return 0.0f;
    if (a.fed == 0 || CrowdPending(a)) return std::numeric_limits<float>::infinity();
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowd);
    const Vector3 target = a.route.corners[a.fed];
    float d = 0.0f;
    Vector3 from = a.position;
    bool reachedEnd = false;
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        for (int i = 0; i < ag->ncorners; ++i) {
            const Vector3 c = ToVec(&ag->cornerVerts[i * 3]);
            d += Vector3::Distance(from, c);
            from = c;
            if (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) reachedEnd = true;
        }
    }
    if (!reachedEnd) d += Vector3::Distance(from, target);
    return d + a.tail;
}

void NavCrowd::Update(float dt) {
    if (!crowd_) return;
    const bool groundChanged = retryPlacement_;
    if (retryPlacement_) {
        retryPlacement_ = false;
        for (std::size_t h = 0; h < agents_.size(); ++h) {
            Agent& a = agents_[h];
            if (!a.used || a.obstacle || (a.crowd < 0 && !Place(a))) continue;
            // A route planned over the old tiles may run through what was just built (or miss a
            // way just opened); halted agents stay where they are.
            if (a.hasDestination && !a.halted && !a.planQueued) {
                a.planQueued = true;
                planQueue_.push_back(static_cast<int>(h));
            }
        }
        // A search under way may have walked tiles that are gone, or missed a way just built. It
        // runs to its end and plans again afterwards: cancelling it would starve a long search
        // while a district streams in a tile every frame.
        if (searching_ >= 0) searchStale_ = true;
    }

    RunSearches();

    for (std::size_t h = 0; h < agents_.size(); ++h) {
        Agent& a = agents_[h];
        if (!a.used || a.crowd < 0 || a.planQueued || a.route.corners.empty()) continue;
        if (a.halted) {
            // Shoved off its spot by passers-by: walk back to it.
            if (!a.stopped && Remaining(a) > a.params.stoppingDistance + kResumeSlack) {
                a.halted = false;
                RequestFed(a);
            }
            continue;
        }
        Feed(a);
        const std::size_t last = a.route.corners.size() - 1;
        if (a.fed != last || CrowdPending(a)) continue;
        const float remaining = Remaining(a);
        if (a.params.stoppingDistance > 0.0f && remaining <= a.params.stoppingDistance + kHaltSlack) {
            a.halted = true;
            const float zero[3] = {0, 0, 0};
            crowd_->requestMoveVelocity(a.crowd, zero);
            continue;
        }
        // Brake in time to halt at the stopping distance instead of sliding past the end.
        const float left = std::max(remaining - a.params.stoppingDistance, 0.0f);
        ApplySpeed(a, std::max(std::sqrt(2.0f * a.params.acceleration * left), kCrawlSpeed));
        if (a.route.truncated && a.replans < kMaxReplans &&
            Vector3::Distance(a.position, a.route.corners[last]) < 1.0f) {
            // The search gave up part way on a very long walk: carry on from here.
            ++a.replans;
            a.planQueued = true;
            planQueue_.push_back(static_cast<int>(h));
        }
    }

    ChooseDetail();
    if (dt > 0.0f) Step(dt, groundChanged);

    for (Agent& a : agents_) {
        if (!a.used || a.obstacle || a.crowd < 0) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(a.crowd);
        if (!ag->active || ag->state == DT_CROWDAGENT_STATE_INVALID) {
            // Its ground was taken away (a district unloaded): it waits off the mesh.
            a.position = ToVec(ag->npos);
            a.route.corners.clear();
            a.fed = 0;
            Unplace(a);
            continue;
        }
        a.position = ToVec(ag->npos);
        a.velocity = ToVec(ag->vel);
    }
}

Vector3 NavCrowd::position(int handle) const {
    const Agent* a = Get(handle);
    return a ? a->position : Vector3{};
}

Vector3 NavCrowd::velocity(int handle) const {
    const Agent* a = Get(handle);
    return a ? a->velocity : Vector3{};
}

bool NavCrowd::onNavMesh(int handle) const {
    const Agent* a = Get(handle);
    return a && a->crowd >= 0;
}

NavAgentState NavCrowd::state(int handle) const {
    NavAgentState s;
    const Agent* a = Get(handle);
    if (!a) return s;
    s.onNavMesh = a->crowd >= 0;
    s.pathPending = a->hasDestination && (a->planQueued || CrowdPending(*a));
    s.hasPath = a->hasDestination && (a->planQueued || !a->route.corners.empty());
    s.pathComplete = s.hasPath && !a->planQueued && a->route.complete;
    s.remainingDistance = s.onNavMesh ? Remaining(*a) : 0.0f;
    return s;
}

}  // namespace rp
