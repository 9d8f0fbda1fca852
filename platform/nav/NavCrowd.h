#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/nav/NavAgentParams.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavRouteSearch.h"
#include "platform/nav/NavTileMesh.h"

class dtCrowd;

namespace rp {

/// The walking agents: Detour's crowd for steering and avoidance, fed by routes we plan
/// ourselves. The crowd's own path queue stalls when many agents ask for far destinations at once,
/// so each agent gets its whole route from one search and hands the crowd only the stretch ahead.
/// Searches run one at a time in request order, a budget of search nodes per frame, so a burst
/// of far destinations spreads over frames and lands the same way on every machine.
class NavCrowd {
public:
    NavCrowd(NavTileMesh& mesh, const NavMeshSettings& settings);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    /// A new agent at `position`; it is off the mesh when no mesh lies near it. Never fails.
    int Add(const Vector3& position, const NavAgentParams& params);
    /// Something the agents steer around without being a walker itself (the player); it follows
    /// MoveObstacle and is off the mesh while no mesh lies under it.
    int AddObstacle(const Vector3& position, float radius, float height);
    /// Puts an obstacle at `position`, moved there over `dt` seconds (for the walkers' foresight).
    void MoveObstacle(int handle, const Vector3& position, float dt);
    void Remove(int handle);
    void SetParams(int handle, const NavAgentParams& params);
    /// False, changing nothing, when the agent is off the mesh or no mesh lies near `destination`.
    bool SetDestination(int handle, const Vector3& destination);
    void ResetPath(int handle);
    void SetStopped(int handle, bool stopped);
    /// Moves the agent to the mesh near `position`, with no path; false when no mesh is near.
    bool Warp(int handle, const Vector3& position);
    /// Plans waiting routes, feeds the crowd, steps it by `dt` seconds and reads positions back.
    void Update(float dt);
    /// Tiles came or went: agents standing off the mesh try to step onto it again, and walkers
    /// search their routes again over the new ground.
    void OnTilesChanged() { retryPlacement_ = true; }

    Vector3 position(int handle) const;
    Vector3 velocity(int handle) const;
    NavAgentState state(int handle) const;
    /// The one part of state() read for every walker every frame, without measuring its route.
    bool onNavMesh(int handle) const;
    int agentCount() const { return liveAgents_; }

private:
    struct Agent {
        bool used = false;
        bool obstacle = false;
        int crowd = -1;
        NavAgentParams params;
        Vector3 position;
        Vector3 velocity;
        bool hasDestination = false;
        Vector3 destination;
        bool planQueued = false;
        NavRoute route;
        std::size_t fed = 0;  ///< route corner the crowd is walking to; 0 before the first
        float tail = 0.0f;    ///< metres of the route from the fed corner to its end
        bool stopped = false;
        bool halted = false;
        int replans = 0;
        float speedCap = -1.0f;  ///< top speed the crowd has now, metres per second
        bool near = true;        ///< close enough to the player to steer round the others finely
        int stepFrames = 1;      ///< frames between its steps, more the farther from the player
        float owed = 0.0f;       ///< seconds since its last step
        bool due = false;        ///< steps this frame
        bool held = false;       ///< stands still in the crowd while the others step
    };

    bool Place(Agent& a);
    void Unplace(Agent& a);
    int AddToCrowd(const Vector3& at, const Agent& a);
    int NewSlot();
    void Grow();
    void RunSearches();
    void Adopt(Agent& a, bool found);
    void CancelSearch(int handle, bool requeue);
    void Feed(Agent& a);
    void RequestFed(Agent& a);
    void ApplySpeed(Agent& a, float cap);
    void PushParams(const Agent& a);
    void ChooseDetail();
    void Step(float dt, bool everyone);
    void StepGroup(float length);
    float Remaining(const Agent& a) const;
    bool CrowdPending(const Agent& a) const;
    Agent* Get(int handle);
    const Agent* Get(int handle) const;

    NavTileMesh& mesh_;
    NavMeshSettings settings_;
    /// Every area costs the same, so the crowd may cut straight across between route corners.
    bool shortcuts_ = true;
    struct CrowdDeleter {
        void operator()(dtCrowd* c) const;
    };
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    int capacity_ = 0;
    std::vector<Agent> agents_;
    std::vector<int> free_;
    std::deque<int> planQueue_;
    NavRouteSearch search_;
    /// The tiles changed while the running search walked them: plan that agent again after it.
    bool searchStale_ = false;
    int searching_ = -1;  ///< the agent whose search runs now
    int liveAgents_ = 0;
    bool retryPlacement_ = false;
    std::vector<Vector3> obstacleSpots_;
    std::int64_t steps_ = 0;
    std::vector<float> stepLengths_;  ///< this frame's step lengths, one crowd update each
};

}  // namespace rp
