/*
 * Reads the touching pairs out of the manifolds and the dispatcher's inside list, feeds them to
 * the tracker between BeginStep and EndStep, and calls the handlers with the events that come
 * back. Forget takes the same delivery path for a single collider. Both fill a Scratch chosen by
 * the nesting depth, because a handler can lead back into this class while an outer delivery is
 * still looping over its own events.
 */
#include "platform/physics/ContactDispatch.h"

#include <utility>

#include "platform/physics/BodyRegistry.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {

// Takes the velocity stored before the step, because by the time contacts are read the step's
// response may have changed the current one. A body that is not Moving counts as standing still.
Vector3 BodyVelocity(const PhysicsBody* body) {
    return body && body->kind == PhysicsBody::Kind::Moving ? ToRp(body->preStepVelocity) : Vector3{};
}

void Call(Component& comp, const ContactEvent& e, Collider& peer, const Collision& collision) {
    switch (e.type) {
        case ContactEvent::Type::TriggerEnter:
            comp.OnTriggerEnter(peer);
            break;
        case ContactEvent::Type::TriggerStay:
            comp.OnTriggerStay(peer);
            break;
        case ContactEvent::Type::TriggerExit:
            comp.OnTriggerExit(peer);
            break;
        case ContactEvent::Type::CollisionEnter:
            comp.OnCollisionEnter(collision);
            break;
    }
}

}  // namespace

ContactDispatch::ContactDispatch(TriggerDispatcher& dispatcher, const PhysicsSettings& settings)
    : dispatcher_(dispatcher), settings_(settings) {}

ContactDispatch::~ContactDispatch() = default;

// depth_ rises by one at a time, so one new buffer is enough. The buffers are held by pointer: a
// nested call may grow the vector while an outer Deliver still holds a reference to its own
// Scratch.
ContactDispatch::Scratch& ContactDispatch::Enter() {
    if (depth_ == scratch_.size()) scratch_.push_back(std::make_unique<Scratch>());
    Scratch& s = *scratch_[depth_];
    s.events.clear();
    return s;
}

void ContactDispatch::CollectAndDeliver() {
    tracker_.BeginStep();
    int manifolds = dispatcher_.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        // Bullet keeps a manifold while the bounding boxes overlap, so it can be there without a
        // single contact point.
        if (m->getNumContacts() == 0) continue;
        const auto* a = static_cast<const PhysicsBody*>(m->getBody0()->getUserPointer());
        const auto* b = static_cast<const PhysicsBody*>(m->getBody1()->getUserPointer());
        if (!a || !b || !PhysicsBody::MayTouch(*a, *b)) continue;
        bool trigger = a->kind == PhysicsBody::Kind::Trigger || b->kind == PhysicsBody::Kind::Trigger;
        // Triggers report overlap; solid contacts count from the contact offset on.
        float reach = trigger ? 0.0f : settings_.contactOffset;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // With a contactOffset of 0.01, a solid point 0.005 apart still counts, while a
            // trigger point needs a distance of 0 or less.
            if (p.getDistance() > reach) continue;
            // Each point is resolved to its own two colliders, so one manifold can touch several
            // collider pairs.
            Collider* ca = a->ColliderAt(p.m_index0);
            Collider* cb = b->ColliderAt(p.m_index1);
            if (!ca || !cb) continue;
            tracker_.Touch(*ca, *cb, trigger, ToRp(p.getPositionWorldOnB()), ToRp(p.m_normalWorldOnB), p.getDistance(),
                           BodyVelocity(a), BodyVelocity(b));
        }
    }
    for (const TriggerDispatcher::Inside& inside : dispatcher_.inside()) {
        const auto* a = static_cast<const PhysicsBody*>(inside.body->getUserPointer());
        const auto* b = static_cast<const PhysicsBody*>(inside.trigger->getUserPointer());
        if (!a || !b || !PhysicsBody::MayTouch(*a, *b) || !b->collider) continue;
        // Point, normal and separation are zeros because the tracker stores points only for solid
        // pairs. If a manifold already touched the same pair in this step, it is merely seen again
        // and still yields one event.
        auto touch = [&](Collider& piece) {
            tracker_.Touch(piece, *b->collider, true, Vector3{}, Vector3{}, 0.0f, BodyVelocity(a), BodyVelocity(b));
        };
        if (a->kind == PhysicsBody::Kind::Moving) {
            // A negative piece stands for the whole body, so each member collider touches the
            // trigger. Otherwise only the member at that index does, and an index past the end is
            // passed over.
            if (inside.piece < 0) {
                for (Collider* piece : a->members) touch(*piece);
            } else if (static_cast<std::size_t>(inside.piece) < a->members.size()) {
                touch(*a->members[static_cast<std::size_t>(inside.piece)]);
            }
        } else if (a->collider) {
            touch(*a->collider);
        }
    }
    Scratch& s = Enter();
    // The tracker finishes its pair list before the first handler runs, so a handler that leads to
    // Forget does not change the list in the middle of a walk.
    tracker_.EndStep(s.events);
    Deliver(s);
}

void ContactDispatch::Forget(const Collider& collider) {
    Scratch& s = Enter();
    tracker_.Forget(collider, s.events);
    Deliver(s);
}

// Fills a list of Refs instead of calling the components directly, since a handler may add or
// destroy components while the event is being handed out.
void ContactDispatch::Receivers(Collider& c, bool stay, std::vector<Ref<Component>>& out) const {
    out.clear();
    auto add = [&out, stay](SceneObject& o) {
        for (const auto& comp : o.components()) {
            if (!stay || comp->hearsTriggerStay()) out.emplace_back(comp.get());
        }
    };
    add(c.gameObject());
    const ColliderRecord* record = BodyRegistry::Record(c);
    const PhysicsBody* body = record ? record->body : nullptr;
    // A Moving body names its own Rigidbody; another body passes on that of its host, if it has
    // one.
    Rigidbody* rb = body && body->kind == PhysicsBody::Kind::Moving ? body->rigidbody
                    : body && body->host && body->host->rigidbody   ? body->host->rigidbody
                                                                    : nullptr;
    // Without the comparison, components sitting on the same object as the Rigidbody would hear
    // each event twice.
    if (rb && &rb->gameObject() != &c.gameObject()) add(rb->gameObject());
}

void ContactDispatch::Deliver(Scratch& s) {
    if (s.events.empty()) return;
    // Handlers may switch colliders off, whose exits are delivered inside: those use the next buffers.
    ++depth_;
    for (const ContactEvent& e : s.events) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? e.a.get() : e.b.get();
            Collider* other = side == 0 ? e.b.get() : e.a.get();
            // An earlier handler may have destroyed either collider. The other side is then
            // skipped as well, since there is no peer to hand it.
            if (!self || !other) break;
            Collision collision;
            if (e.type == ContactEvent::Type::CollisionEnter) {
                collision.collider = other;
                collision.rigidbody = other->attachedRigidbody();
                // Other minus self: with a at 10 m/s and b at 4 m/s along one axis, a is told -6
                // and b is told 6.
                collision.relativeVelocity = side == 0 ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
                collision.contacts.assign(e.contacts.begin(),
                                          e.contacts.begin() + static_cast<std::ptrdiff_t>(e.contactCount));
                // The points are stored as a sees them. For b the normal turns round and the
                // colliders change places, while position and separation hold for both.
                if (side == 1) {
                    for (ContactPoint& p : collision.contacts) {
                        p.normal = -p.normal;
                        std::swap(p.thisCollider, p.otherCollider);
                    }
                }
            }
            Receivers(*self, e.type == ContactEvent::Type::TriggerStay, s.receivers);
            for (const Ref<Component>& ref : s.receivers) {
                Component* comp = ref.get();
                // Fetched again for each component, because the handler called just before may
                // have destroyed the other collider.
                Collider* peer = side == 0 ? e.b.get() : e.a.get();
                // An object on its way out hears nothing, whatever order its components stop in.
                if (!comp || !comp->isActiveAndEnabled() || !comp->gameObject().activeInHierarchy() || !peer) continue;
                Call(*comp, e, *peer, collision);
            }
        }
    }
    --depth_;
}

}  // namespace rp
