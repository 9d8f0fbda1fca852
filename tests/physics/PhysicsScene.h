/*
 * Gives physics tests a world they step by hand, factories for boxes, triggers and balls, and a
 * component that logs contact hooks as text. The factories are static and take no scene, so tests
 * construct the PhysicsScene first. They return the collider or body, through which a test reaches
 * the object to add a ContactRecorder before stepping and reading the journal.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace rp::test {

/// A headless world with physics, 50 Hz frames (one physics step each) and a way to lay out boxes.
class PhysicsScene {
public:
    // At the default of 0.02 s, Step(100) covers two seconds.
    explicit PhysicsScene(float frameSeconds = 0.02f) : world_(frameSeconds) {
        physics_ = &world_.engine().AddService<PhysicsWorld>();
        world_.Build("Physics", [](Scene&) {});
    }

    TestWorld& world() { return world_; }
    PhysicsWorld& physics() { return *physics_; }
    void Step(int frames = 1) { world_.Step(frames); }

    static BoxCollider& Box(const std::string& name, const Vector3& position, const Vector3& size, int layer = 0) {
        SceneObject& o = SceneObject::Create(name);
        o.transform().SetPosition(position);
        o.SetLayer(layer);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    static BoxCollider& Trigger(const std::string& name, const Vector3& position, const Vector3& size, int layer = 0) {
        BoxCollider& box = Box(name, position, size, layer);
        box.SetIsTrigger(true);
        return box;
    }
    /// A dynamic ball of radius 0.5 m and 1 kg.
    static Rigidbody& Ball(const std::string& name, const Vector3& position, int layer = 0) {
        SceneObject& o = SceneObject::Create(name);
        o.transform().SetPosition(position);
        o.SetLayer(layer);
        // Neither radius nor mass is set here, so the figures above rest on the components'
        // defaults.
        o.AddComponent<SphereCollider>();
        return o.AddComponent<Rigidbody>();
    }

private:
    TestWorld world_;
    PhysicsWorld* physics_ = nullptr;
};

/// Writes "<object>.<hook>:<other object>" for every contact hook it receives.
class ContactRecorder : public Component {
public:
    explicit ContactRecorder(std::vector<std::string>& journal) : journal_(journal) {}
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerStay(Collider& other) override { Note("stay", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(const Collision& c) override {
        Note("hit", *c.collider);
        last = c;
    }
    // Holds the newest collision only, while the journal keeps them all.
    Collision last;

private:
    void Note(const char* hook, Collider& other) {
        journal_.push_back(gameObject().name() + "." + hook + ":" + other.gameObject().name());
    }
    // Not owned: the vector must outlive the recorder, so declare it before the scene. Recorders
    // that share one journal show the order of hooks across objects.
    std::vector<std::string>& journal_;
};

}  // namespace rp::test
