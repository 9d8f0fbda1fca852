/*
 * Owns the scene objects and drives the life cycle of their components. Changes of activity or
 * parent and newly attached components lead to SyncObject, whose stop pass runs OnDisable and
 * whose start pass runs Awake and OnEnable and queues Start. RunPendingStarts has to come before
 * the update loops, which skip components that have not started. Destroy only queues, and
 * FlushDestroyed does the work. Removal leaves null holes in the object and behaviour lists until
 * the flush closes them, so stored indices stay valid meanwhile.
 */
#include "platform/scene/World.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/RoutineScheduler.h"
#include "platform/time/TimerQueue.h"

namespace rp {

World::World(TimerQueue& timers, RoutineScheduler& routines) : timers_(timers), routines_(routines) {}

World::~World() { DestroyAll(); }

SceneObject& World::CreateObject(std::string name, Transform* parent, Scene* scene) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& obj = *owned;
    obj.registryIndex_ = objects_.size();
    // A parent's scene wins over the argument, and creationScene_ is used only when neither is
    // given.
    obj.scene_ = parent ? parent->gameObject().scene() : (scene ? scene : creationScene_);
    objects_.push_back(std::move(owned));
    ++liveObjects_;
    if (parent) {
        // A new transform starts dirty and unwatched, so it can be linked without SetParent's
        // dirty walk and count update.
        obj.transform_.parent_ = parent;
        parent->children_.push_back(&obj.transform_);
    }
    SyncObject(obj);
    return obj;
}

void World::BeginBatch() { ++batchDepth_; }

void World::EndBatch() {
    assert(batchDepth_ > 0);
    // Only the outermost end syncs: at depth 2 the first call just returns and the second does the
    // work.
    if (--batchDepth_ > 0) return;
    // Moved out first, because hooks run below may open a batch and add to the member list. The
    // entries are Refs, so objects destroyed in the meantime are passed over.
    auto touched = std::move(batchTouched_);
    batchTouched_.clear();
    for (auto& ref : touched) {
        if (SceneObject* o = ref.get()) SyncObject(*o);
    }
}

void World::SyncObject(SceneObject& object) {
    if (batchDepth_ > 0) {
        batchTouched_.emplace_back(&object);
        return;
    }
    Transform* parent = object.transform_.parent();
    // A root is treated as if it had an active parent.
    bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
    // The whole subtree is stopped before any of it starts, so disable hooks come ahead of enable
    // hooks.
    StopPass(object, parentActive);
    StartPass(object, parentActive);
}

void World::SyncComponent(Component& component) { SyncObject(*component.owner_); }

void World::Attach(Component& component) {
    // The component joins the frame list even while inactive; the loops check its flags on each
    // call.
    if (component.receivesFrameCalls_) {
        component.tickIndex_ = behaviours_.size();
        behaviours_.push_back(&component);
    }
    SyncObject(*component.owner_);
}

// Disable hooks run children first, so a parent's OnDisable still sees its children as they were.
void World::StopPass(SceneObject& object, bool parentActive) {
    bool active = parentActive && object.activeSelf_;
    bool wasActive = object.activeInHierarchy_;
    object.activeInHierarchy_ = active;
    // A copy, since a hook may reparent a child and change the list during the walk.
    auto children = object.transform_.children();
    for (Transform* c : children) StopPass(c->gameObject(), active);
    // Indexed, because a hook may attach a component and make the vector reallocate.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.running_ && !(object.activeInHierarchy_ && c.enabled_)) {
            c.running_ = false;
            c.OnDisable();
        }
    }
    // Only an object going from active to inactive stops its routines; this pass does not stop
    // those of a component that was merely disabled.
    if (wasActive && !object.activeInHierarchy_) StopRoutinesOf(object);
}

// Enable hooks run parents first, in component order, Awake before OnEnable for each component.
void World::StartPass(SceneObject& object, bool parentActive) {
    object.activeInHierarchy_ = parentActive && object.activeSelf_;
    if (object.activeInHierarchy_) {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component* c = object.components_[i].get();
            // A hook of an earlier component may have deactivated the object, which ends the walk.
            if (!object.activeInHierarchy_) break;
            // Awake runs once, and also for a disabled component, as long as its object is active.
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            // Checked after Awake, which may itself have disabled the component, deactivated the
            // object or asked for destruction.
            if (c->enabled_ && !c->running_ && object.activeInHierarchy_ && !c->destroyQueued_) {
                c->running_ = true;
                // Keeps a component that is switched off and on before its Start from being queued
                // twice. The flag stays set once Start has run, so later enables do not queue it
                // again.
                if (!c->startQueued_) {
                    c->startQueued_ = true;
                    pendingStart_.emplace_back(c);
                }
                c->OnEnable();
            }
        }
    }
    auto children = object.transform_.children();
    for (Transform* c : children) StartPass(c->gameObject(), object.activeInHierarchy_);
}

void World::StopRoutinesOf(SceneObject& object) {
    for (auto& c : object.components_) routines_.StopOwnedBy(*c);
}

void World::OnParentChanged(SceneObject& object) {
    // The subtree takes the new parent's scene; an object that becomes a root keeps the one it
    // had.
    if (Transform* p = object.transform_.parent()) {
        Scene* scene = p->gameObject().scene();
        auto assign = [scene](auto& self, SceneObject& o) -> void {
            o.scene_ = scene;
            for (Transform* c : o.transform_.children()) self(self, c->gameObject());
        };
        assign(assign, object);
    }
    SyncObject(object);
}

void World::MoveToScene(SceneObject& root, Scene& scene) {
    // A child is left alone, because its scene follows its parent's.
    if (root.transform_.parent()) return;
    auto assign = [&scene](auto& self, SceneObject& o) -> void {
        o.scene_ = &scene;
        for (Transform* c : o.transform_.children()) self(self, c->gameObject());
    };
    assign(assign, root);
}

// Counts roots of the same scene in creation order. If another scene's root was created between
// roots A and B, they still get 0 and 1; an object with a parent gets -1.
int World::RootSiblingIndex(const SceneObject& object) const {
    int index = 0;
    for (const auto& o : objects_) {
        if (!o || o->transform_.parent() || o->scene_ != object.scene_) continue;
        if (o.get() == &object) return index;
        ++index;
    }
    return -1;
}

void World::RunPendingStarts() {
    // Start may create components that want their own Start before the first Update, hence the loop.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c || c->started_) continue;
            if (!c->running_) {
                // Disabled before its first frame (a pool's spare, say): it queues again when it
                // is enabled, rather than being carried through every frame while it waits.
                c->startQueued_ = false;
                continue;
            }
            c->started_ = true;
            c->Start();
        }
    }
}

void World::FixedUpdate() {
    // The size is taken once, so a component attached by one of these calls waits for the next
    // loop, and indexing survives the vector's growth. Update and LateUpdate work the same way.
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (c && c->running_ && c->started_) c->FixedUpdate();
    }
}

void World::Update() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        // A component enabled during this loop is held back by started_ until its Start has run.
        if (c && c->running_ && c->started_) c->Update();
    }
}

void World::LateUpdate() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (c && c->running_ && c->started_) c->LateUpdate();
    }
}

void World::Destroy(SceneObject& object, float delay) {
    if (delay > 0.0f) {
        // The timer keeps a Ref, so an object destroyed during the delay is skipped when it fires.
        // Firing only queues the object, like a call without delay.
        Ref<SceneObject> ref(&object);
        timers_.AddDetached(delay, [this, ref] {
            if (SceneObject* o = ref.get()) Destroy(*o);
        });
        return;
    }
    // Repeated calls queue the object once.
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    pendingObjectDestroy_.emplace_back(&object);
}

void World::Destroy(Component& component, float delay) {
    if (delay > 0.0f) {
        Ref<Component> ref(&component);
        timers_.AddDetached(delay, [this, ref] {
            if (Component* c = ref.get()) Destroy(*c);
        });
        return;
    }
    if (component.destroyQueued_) return;
    component.destroyQueued_ = true;
    pendingComponentDestroy_.emplace_back(&component);
}

void World::FlushDestroyed() {
    // Destroy hooks may ask for more destruction; keep going until nothing is left.
    while (!pendingObjectDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& ref : comps) {
            if (Component* c = ref.get()) DestroyNow(*c);
        }
        auto objs = std::move(pendingObjectDestroy_);
        pendingObjectDestroy_.clear();
        for (auto& ref : objs) {
            if (SceneObject* o = ref.get()) DestroyNow(*o);
        }
    }
    // Closed only after all destruction, since Forget and DestroyNow write through the stored
    // indices. A, null, C becomes A, C, and the index of C drops from 2 to 1.
    if (holesInObjects_) {
        std::erase(objects_, nullptr);
        for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->registryIndex_ = i;
        holesInObjects_ = false;
    }
    if (holesInBehaviours_) {
        std::erase(behaviours_, nullptr);
        for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->tickIndex_ = i;
        holesInBehaviours_ = false;
    }
}

void World::CallOnDestroy(SceneObject& object) {
    auto children = object.transform_.children();
    for (Transform* c : children) CallOnDestroy(c->gameObject());
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // A component that never had Awake, such as one on an object that was never active, gets
        // no OnDestroy.
        if (c.awoken_) c.OnDestroy();
    }
}

void World::Forget(SceneObject& object) {
    for (Transform* c : object.transform_.children()) {
        // Cleared directly, since DetachFromParent would erase from the list being walked.
        c->parent_ = nullptr;
        Forget(c->gameObject());
    }
    object.transform_.children_.clear();
    for (auto& c : object.components_) {
        c->MarkDestroyed();
        if (c->tickIndex_ != Component::kNotTicking) {
            // Nulled rather than erased, so the indices held by other components stay right.
            behaviours_[c->tickIndex_] = nullptr;
            holesInBehaviours_ = true;
        }
    }
    object.MarkDestroyed();
    --liveObjects_;
    holesInObjects_ = true;
    // Comes last because it frees the object the lines above still use.
    objects_[object.registryIndex_].reset();
}

void World::DestroyNow(SceneObject& object) {
    // Tells, after the hooks, whether one of them has already destroyed this object.
    Ref<SceneObject> self(&object);
    object.destroyQueued_ = true;
    // Passing an inactive parent disables every running component in the subtree before OnDestroy
    // is called.
    StopPass(object, false);
    CallOnDestroy(object);
    if (!self) return;
    object.transform_.DetachFromParent();
    Forget(object);
}

void World::DestroyNow(Component& component) {
    SceneObject& owner = *component.owner_;
    if (component.running_) {
        component.running_ = false;
        component.OnDisable();
    }
    if (component.awoken_) component.OnDestroy();
    // Placed after the hooks, so a routine started in one of them is stopped too.
    routines_.StopOwnedBy(component);
    component.MarkDestroyed();
    if (component.tickIndex_ != Component::kNotTicking) {
        behaviours_[component.tickIndex_] = nullptr;
        holesInBehaviours_ = true;
    }
    auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                           [&](const auto& p) { return p.get() == &component; });
    if (it != owner.components_.end()) owner.components_.erase(it);
}

void World::DestroySceneObjects(const Scene& scene) {
    // Gathered as Refs first, because hooks may add to objects_ or destroy another root on the
    // way.
    std::vector<Ref<SceneObject>> roots;
    for (auto& o : objects_) {
        if (o && o->scene_ == &scene && !o->transform_.parent()) roots.emplace_back(o.get());
    }
    for (auto& r : roots) {
        if (SceneObject* o = r.get()) DestroyNow(*o);
    }
    // Carries out what the hooks queued and closes the holes.
    FlushDestroyed();
}

void World::DestroyAll() {
    std::vector<Ref<SceneObject>> roots;
    for (auto& o : objects_) {
        if (o && !o->transform_.parent()) roots.emplace_back(o.get());
    }
    for (auto& r : roots) {
        if (SceneObject* o = r.get()) DestroyNow(*o);
    }
    // Requests queued by the hooks are dropped, so the flush below only closes the holes.
    pendingObjectDestroy_.clear();
    pendingComponentDestroy_.clear();
    FlushDestroyed();
}

// Includes inactive objects, unlike the searches below.
std::vector<SceneObject*> World::objects() const {
    std::vector<SceneObject*> out;
    out.reserve(liveObjects_);
    for (const auto& o : objects_) {
        if (o) out.push_back(o.get());
    }
    return out;
}

// With several matches, the active object created first is returned.
SceneObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
    }
    return nullptr;
}

std::vector<SceneObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_) {
        if (o && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
    }
    return out;
}

// Compares the whole name and does not split paths at a slash, as Transform::Find does.
SceneObject* World::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (o && o->activeInHierarchy_ && o->name_ == name) return o.get();
    }
    return nullptr;
}

}  // namespace rp
