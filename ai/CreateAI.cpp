#include "ai/CreateAI.h"

#include <cmath>

#include "ai/Node.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/PoolManager.h"
#include "packages/vehicles/AIVehicle.h"
#include "platform/app/Trace.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"

namespace rp {

namespace {

bool SeenBy(const Camera* camera, const Collider& c) { return camera && camera->frustum().TestBox(c.bounds()); }

}  // namespace

void CreateAI::OnEnable() {
    if (GameController::GetPlayer()) {
        playerSpawned = true;
    } else {
        EventManager::AddOnPlayerSpawnedEventListener({this, &CreateAI::OnPlayerSpawned});
    }
    InvokeRepeating("Check", kFirstCheck, kCheckPeriod, [this] { Check(); });
}

void CreateAI::OnDisable() {
    EventManager::RemoveOnPlayerSpawnedEventListener({this, &CreateAI::OnPlayerSpawned});
    CancelInvoke("Check");
}

void CreateAI::OnPlayerSpawned(SceneObject* /*player*/) { playerSpawned = true; }

void CreateAI::Check() {
    if (!createVehicles || !playerSpawned) return;
    if (vehicleTimer != 0.0f) {
        vehicleTimer = std::max(0.0f, vehicleTimer - Time::deltaTime());
        return;
    }
    PoolManager* pool = PoolManager::Instance.get();
    if (!pool || !pool->CanActivateNewCar()) return;
    const Vector3 here = transform().position();
    const Camera* camera = Camera::main();
    for (Collider* c : Physics::OverlapSphere(here, kSearchRadius, nodeMask, QueryTriggerInteraction::Collide)) {
        // One pass may serve several nodes, but never past the pool's limit: each car that goes
        // out counts itself in at once.
        if (!pool->CanActivateNewCar()) break;
        if (!c) continue;
        Node* node = c->gameObject().GetComponent<Node>();
        const Vector3 at = c->transform().position();
        // Whole square metres: a node 100 m off (10 000) is already too far, one on the placer
        // itself too near.
        const auto squared = static_cast<std::int64_t>((at - here).sqrMagnitude());
        if (squared < 1 || squared > 9999 || !node) continue;
        // The view test first: it is the cheap one, and most nodes in reach are in view.
        if (SeenBy(camera, *c)) continue;
        // Ground is something solid: the node's own marker and other volumes do not count.
        RaycastHit ground;
        if (!Physics::Raycast(at, Vector3::down(), ground, kGroundBelow, LayerMask::Everything(),
                              QueryTriggerInteraction::Ignore))
            continue;
        // Only a car that went out starts the wait: a blocked node or an empty pool must not hold
        // up the next free node for a whole pass.
        if (PlaceVehicle(*node, ground.point)) vehicleTimer = InstantiateTime;
    }
}

SceneObject* CreateAI::PlaceVehicle(Node& node, const Vector3& ground) {
    PoolManager* pool = PoolManager::Instance.get();
    if (!pool) return nullptr;
    const Vector3 at = node.transform().position();
    bool blocked = false;
    for (Collider* c : Physics::OverlapSphere(at, offsetDistance, vehicleMask)) {
        if (c && c->gameObject().CompareTag("Vehicle")) blocked = true;
    }
    SceneObject* car = pool->GetVehicle();
    if (blocked || !car) return nullptr;

    Node* ahead = nullptr;
    const char* status = "PreviousPoint";
    WayMove way = WayMove::Right;
    float offset = node.widthDistance;
    if (node.mode == "TwoWay") {
        randomWay = Random::Range(1, 3);
        Node* next = node.nextNode ? node.nextNode->GetComponent<Node>() : nullptr;
        Node* previous = node.previousNode ? node.previousNode->GetComponent<Node>() : nullptr;
        // A street end's other neighbour is its junction: there the car sets off along the street.
        if (randomWay == 1 && !next) randomWay = 2;
        if (randomWay == 2 && !previous) randomWay = 1;
        if (randomWay == 1) {
            ahead = next;
            status = "NextPoint";
            way = WayMove::Left;
        } else {
            ahead = previous;
        }
    } else {
        ahead = node.nextNode ? node.nextNode->GetComponent<Node>() : nullptr;
        offset = Random::Range(-node.widthDistance, node.widthDistance) * 0.5f;
    }
    if (!ahead) return nullptr;

    Vector3 facing = ahead->transform().position() - at;
    facing.y = 0.0f;
    const Quaternion rotation = Quaternion::LookRotation(facing.normalized());
    const Vector3 spot = ground + Vector3::up() * 0.5f + rotation * Vector3{offset, 0.0f, 0.0f};
    car->transform().SetPositionAndRotation(spot, rotation);
    // A car returned while moving would set off again at its old speed.
    if (Rigidbody* body = car->GetComponent<Rigidbody>()) {
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
    }
    car->SetActive(true);
    car->SetName("AIVehicle");
    if (AIVehicle* ai = car->GetComponent<AIVehicle>()) {
        ai->wayMove = way;
        ai->myStatue = status;
        ai->laneOffset = offset;
        ai->SetRoute(node, *ahead);
    }
    if (Trace::IsOpen())
        Trace::Event(
            "traffic_placed",
            {{"car", car->name()}, {"node", node.parentPath + " " + node.gameObject().name()}, {"position", spot}});
    return car;
}

}  // namespace rp
