/*
 * Copies poses both ways between Transforms and Bullet objects, using change stamps to tell a move
 * made by hand from one written here. A stamp that differs from the recorded one makes Sync() send
 * the Transform to Bullet; poses written back record the new stamp, so they are not taken for new
 * moves. A step is wrapped by BeforeStep() and AfterStep(), and drawing by ShowInterpolated() and
 * RestoreSimulated(). Bullet keeps a rigid body's origin at its centre of mass, so conversions add
 * or subtract the turned centerOfMass().
 */
#include "platform/physics/TransformSync.h"

#include <algorithm>
#include <optional>

#include "platform/physics/BodyRegistry.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/VehicleRig.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {
// The limit is on the squared length, so scales less than 1e-5 apart count as equal and rounding
// does not cause a rebuild.
bool SameScale(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-10f; }
}  // namespace

TransformSync::TransformSync(BodyRegistry& registry, CityDynamicsWorld& world) : registry_(registry), world_(world) {}

void TransformSync::Sync() {
    registry_.Flush();
    requeue_.clear();
    SyncMovedScenery();
    for (PhysicsBody* body : registry_.moving()) {
        if (body->kind == PhysicsBody::Kind::Moving) {
            SyncRigidbody(*body);
        } else {
            SyncPiece(*body);
        }
    }
    if (requeue_.empty()) return;
    // Colliders needing a rebuild are gathered during the walk and handed over only once it is
    // finished; the second Flush() then builds them within this same call.
    for (Collider* c : requeue_) registry_.Requeue(*c);
    requeue_.clear();
    registry_.Flush();
}

void TransformSync::SyncMovedScenery() {
    registry_.TakeMovedScenery(movedScenery_);
    for (Transform* t : movedScenery_) {
        // One object may carry several colliders, so each component is checked. Those without a
        // record or a body, or whose body moves, are passed over.
        for (const auto& component : t->gameObject().components()) {
            auto* c = dynamic_cast<Collider*>(component.get());
            ColliderRecord* record = c ? BodyRegistry::Record(*c) : nullptr;
            if (record && record->body && !record->body->moves()) SyncPiece(*record->body);
        }
    }
}

void TransformSync::SyncPiece(PhysicsBody& body) {
    Collider& c = *body.collider;
    ColliderRecord& record = *BodyRegistry::Record(c);
    // Compared before the stamp, so a new layer takes effect even on a piece that has not moved.
    int layer = c.gameObject().layer();
    if (layer != record.syncedLayer) {
        record.syncedLayer = layer;
        registry_.Refilter(body);
    }
    std::uint64_t stamp = c.transform().changeStamp();
    if (stamp == record.syncedStamp) return;
    record.syncedStamp = stamp;
    // Scale is baked into the shape, so a new one means a rebuild instead of a new pose.
    // Controllers are exempt and go on to be placed.
    if (body.kind != PhysicsBody::Kind::Controller && !SameScale(c.transform().lossyScale(), body.scale)) {
        requeue_.push_back(&c);
        return;
    }
    // Scenery that moves may have been hung under a body or a character since it was built.
    bool adopted = body.kind == PhysicsBody::Kind::Fixed                   ? registry_.FindOwner(c) != nullptr
                   : body.kind == PhysicsBody::Kind::Trigger && !body.host ? registry_.FindHost(c) != nullptr
                                                                           : false;
    if (adopted) {
        requeue_.push_back(&c);
        return;
    }
    // A hosted trigger must sit on its host's Transform or below it. Once it has been hung
    // elsewhere its host no longer fits, so it is queued again.
    if (body.kind == PhysicsBody::Kind::Trigger && body.host) {
        const PhysicsBody& host = *body.host;
        const Transform& hostTransform = host.rigidbody ? host.rigidbody->transform() : host.collider->transform();
        if (!c.transform().IsChildOf(hostTransform) && &c.transform() != &hostTransform) {
            requeue_.push_back(&c);
            return;
        }
    }
    body.object->setWorldTransform(registry_.PieceFrame(c, body));
    if (body.kind == PhysicsBody::Kind::Controller) {
        world_.updateLooseAabb(*body.object);
    } else {
        world_.updateSingleAabb(body.object.get());
    }
    // A trigger moved by hand must look again at bodies asleep inside it, or they never leave.
    if (body.kind == PhysicsBody::Kind::Trigger && !body.host) body.object->activate(true);
}

// Works in three stages: layers, then the body's own pose, then its pieces within the compound.
// The body goes first because the pieces are measured against its updated pose.
void TransformSync::SyncRigidbody(PhysicsBody& body) {
    Rigidbody& rb = *body.rigidbody;
    auto* bt = btRigidBody::upcast(body.object.get());
    bool layerMoved = false;
    for (Collider* m : body.members) {
        layerMoved = layerMoved || m->gameObject().layer() != BodyRegistry::Record(*m)->syncedLayer;
    }
    if (layerMoved) {
        for (Collider* m : body.members) BodyRegistry::Record(*m)->syncedLayer = m->gameObject().layer();
        // Done once for the whole body, however many members changed layer.
        registry_.Refilter(body);
    }
    std::uint64_t stamp = rb.transform().changeStamp();
    if (stamp != body.syncedStamp) {
        body.syncedStamp = stamp;
        btTransform frame = registry_.BodyFrame(rb);
        bt->setWorldTransform(frame);
        // A dynamic body placed by hand arrives without sweeping; a kinematic one gets the
        // velocity of its move at the next step and pushes what is in the way.
        if (body.dynamic) {
            bt->setInterpolationWorldTransform(frame);
            bt->activate(true);
        }
        UpdateAabb(body);
    }
    bool childMoved = false;
    std::optional<btTransform> inverse;
    for (std::size_t i = 0; i < body.members.size(); ++i) {
        Collider& m = *body.members[i];
        ColliderRecord& record = *BodyRegistry::Record(m);
        std::uint64_t ms = m.transform().changeStamp();
        if (ms == record.syncedStamp) continue;
        record.syncedStamp = ms;
        // The piece no longer hangs under this body, so it is queued to be built for its new
        // place.
        if (&m.transform() != &rb.transform() && !m.transform().IsChildOf(rb.transform())) {
            requeue_.push_back(&m);
            continue;
        }
        if (i < body.memberScales.size() && !SameScale(m.transform().lossyScale(), body.memberScales[i])) {
            registry_.MarkDirty(body, true);
            continue;
        }
        // A piece on the body's own Transform sits at its offset however the body moves.
        if (i >= body.memberShapes.size() || &m.transform() == &rb.transform()) continue;
        Quaternion r = m.transform().rotation();
        btTransform world(ToBt(r), ToBt(m.transform().position() + r * ToRp(body.memberShapes[i]->offset)));
        if (!inverse) inverse = bt->getWorldTransform().inverse();
        // The piece's pose as seen from the body. With no rotation, a body at x = 10 and a piece
        // at x = 12 give 2; if both move by 5 the result is still 2, and the compound is left
        // alone although the stamp changed.
        btTransform local = *inverse * world;
        const btTransform& current = body.compound->getChildTransform(static_cast<int>(i));
        if ((local.getOrigin() - current.getOrigin()).length2() > 1e-10f ||
            !(local.getRotation() == current.getRotation())) {
            // Passing false puts off the compound's bounding box, which is recalculated once after
            // the loop instead of for each piece.
            body.compound->updateChildTransform(static_cast<int>(i), local, false);
            childMoved = true;
        }
    }
    if (childMoved) {
        body.compound->recalculateLocalAabb();
        UpdateAabb(body);
    }
}

void TransformSync::UpdateAabb(PhysicsBody& body) {
    if (body.dynamic) {
        world_.updateSingleAabb(body.object.get());
    } else {
        world_.updateLooseAabb(*body.object);
    }
}

void TransformSync::BeforeStep(float dt) {
    registry_.ForEachRigidbody([dt](PhysicsBody& body) {
        if (!body.inWorld) return;
        auto* bt = btRigidBody::upcast(body.object.get());
        body.preStepVelocity = bt->getLinearVelocity();
        // Taken before any kinematic target is applied, so it is the pose the step starts from;
        // ShowInterpolated() blends from it.
        body.previous = bt->getWorldTransform();
        body.hasPrevious = true;
        // The interpolation pose stays behind on purpose: Bullet derives a kinematic body's
        // velocity from the gap between the two. A move of 0.1 in a step of 0.02 gives a speed of
        // 5.
        if (!body.dynamic && body.hasTarget) bt->setWorldTransform(body.target);
        if (body.vehicle) body.vehicle->ApplyInputs(dt);
    });
}

void TransformSync::AfterStep(float dt) {
    registry_.ForEachRigidbody([](PhysicsBody& body) {
        if (!body.inWorld) return;
        Rigidbody& rb = *body.rigidbody;
        auto* bt = btRigidBody::upcast(body.object.get());
        // A sleeping dynamic body has not moved, and a kinematic one moved only if it had a
        // target. Skipping them leaves their Transforms and stamps untouched.
        bool write = body.dynamic ? bt->isActive() : body.hasTarget;
        body.hasTarget = false;
        if (!write) return;
        // What BeforeStep() stored predates this move, so a kinematic body takes the velocity the
        // step worked out for it.
        if (!body.dynamic) body.preStepVelocity = bt->getLinearVelocity();
        const btTransform& frame = bt->getWorldTransform();
        Quaternion r = ToRp(frame.getRotation());
        // With no rotation, a Bullet origin of (5, 1, 0) and a centre of mass of (0, 0.5, 0) put
        // the Transform at (5, 0.5, 0).
        rb.transform().SetPositionAndRotation(ToRp(frame.getOrigin()) - r * rb.centerOfMass(), r);
        MarkSynced(body);
    });
    // A separate pass, so that wheels are updated after the first pass has written its poses.
    registry_.ForEachRigidbody([dt](PhysicsBody& body) {
        if (body.vehicle) body.vehicle->AfterStep(dt);
    });
}

void TransformSync::MarkSynced(PhysicsBody& body) {
    body.syncedStamp = body.rigidbody->transform().changeStamp();
    // Members are stamped as well, or SyncRigidbody() would examine pieces that were merely
    // carried along.
    for (Collider* m : body.members) BodyRegistry::Record(*m)->syncedStamp = m->transform().changeStamp();
}

void TransformSync::ShowInterpolated(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    registry_.ForEachRigidbody([alpha](PhysicsBody& body) {
        if (!body.inWorld || !body.dynamic || !body.hasPrevious) return;
        Rigidbody& rb = *body.rigidbody;
        if (!rb.interpolate()) return;
        auto* bt = btRigidBody::upcast(body.object.get());
        // Someone placed the body by hand since the step: show it where they put it.
        if (rb.transform().changeStamp() != body.syncedStamp) return;
        const btTransform& now = bt->getWorldTransform();
        // Blends the centre of mass, so a spinning body turns about it and its Transform does not
        // cut corners. From x = 2 to x = 4 at alpha 0.25 this gives 2.5. The Bullet pose is not
        // touched, so drawing several frames between two steps starts from the same two ends.
        btVector3 origin = body.previous.getOrigin().lerp(now.getOrigin(), alpha);
        btQuaternion turn = body.previous.getRotation().slerp(now.getRotation(), alpha);
        Quaternion r = ToRp(turn);
        rb.transform().SetPositionAndRotation(ToRp(origin) - r * rb.centerOfMass(), r);
        MarkSynced(body);
        body.displaced = true;
    });
}

void TransformSync::RestoreSimulated() {
    registry_.ForEachRigidbody([](PhysicsBody& body) {
        if (!body.displaced) return;
        // Cleared before the stamp test, so a body moved by hand is not considered again until it
        // is next drawn between steps.
        body.displaced = false;
        Rigidbody& rb = *body.rigidbody;
        // Moved by hand while drawn: that move wins, and the next sync takes it as a teleport.
        if (rb.transform().changeStamp() != body.syncedStamp) return;
        const btTransform& now = body.object->getWorldTransform();
        Quaternion r = ToRp(now.getRotation());
        rb.transform().SetPositionAndRotation(ToRp(now.getOrigin()) - r * rb.centerOfMass(), r);
        MarkSynced(body);
    });
}

void TransformSync::PlaceController(CharacterController& controller) {
    ColliderRecord* record = BodyRegistry::Record(controller);
    if (!record) return;
    // Tells SyncPiece() that this move has already been sent; a layer change is still noticed
    // there, as it is compared separately.
    record->syncedStamp = controller.transform().changeStamp();
    PhysicsBody* body = record->body;
    if (!body) return;
    body->object->setWorldTransform(registry_.PieceFrame(controller, *body));
    world_.updateLooseAabb(*body->object);
}

void TransformSync::MoveBody(Rigidbody& rb, btRigidBody& bt, const Vector3& position, const Quaternion& rotation) {
    btTransform frame(ToBt(rotation), ToBt(position + rotation * rb.centerOfMass()));
    PhysicsBody& body = *BodyRegistry::BodyOf(rb);
    // A kinematic target only waits here for BeforeStep(), so a second call before the step
    // replaces the first.
    if (!body.dynamic) {
        body.target = frame;
        body.hasTarget = true;
        return;
    }
    bt.setWorldTransform(frame);
    bt.setInterpolationWorldTransform(frame);
    bt.activate(true);
    world_.updateSingleAabb(&bt);
    // Forgets the pose before the jump, so the body is not drawn gliding from its old place;
    // BeforeStep() records a fresh one.
    body.hasPrevious = false;
    rb.transform().SetPositionAndRotation(position, rotation);
    body.syncedStamp = rb.transform().changeStamp();
}

}  // namespace rp
