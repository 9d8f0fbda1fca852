#pragma once

namespace rp {

/// How one agent moves over the mesh.
struct NavAgentParams {
    float radius = 0.4f;            ///< metres, for avoiding other agents
    float height = 1.8f;            ///< metres
    float speed = 3.5f;             ///< metres per second at full pace
    float acceleration = 8.0f;      ///< metres per second squared
    float angularSpeed = 360.0f;    ///< degrees per second the object turns toward its motion
    float stoppingDistance = 0.0f;  ///< metres short of the destination where it halts
    bool updateRotation = true;     ///< turn the object to face where it walks
};

/// What the game reads back from an agent.
struct NavAgentState {
    bool onNavMesh = false;
    bool hasPath = false;
    bool pathPending = false;
    bool pathComplete = false;       ///< the route reaches the destination itself, not the nearest point to it
    float remainingDistance = 0.0f;  ///< metres along the route; infinite while it is unknown
};

}  // namespace rp
