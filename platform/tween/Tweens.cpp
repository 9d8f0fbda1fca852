/*
 * Builds the tweens for transforms, graphics and canvas groups. Each public call supplies a
 * getter, a setter and the life handle of the object they touch; StartValue wraps these into a
 * TweenSpec and passes it to the current engine's runner. The getter runs once, when the tween
 * begins, and the setter on each later step with the blended value.
 */
#include "platform/tween/Tweens.h"

#include <memory>

#include "platform/app/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace rp {

namespace {

// Null when there is no current engine or it has no TweenRunner; callers turn that into an empty
// handle or a count of 0.
TweenRunner* Runner() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetService<TweenRunner>() : nullptr;
}

// The Mix overloads don't clamp u, so overshoot carries through: from 2 to 10 at u = 1.1 gives
// 10.8.
float Mix(float a, float b, float u) { return a + (b - a) * u; }
Vector3 Mix(const Vector3& a, const Vector3& b, float u) { return Vector3::LerpUnclamped(a, b, u); }
Color Mix(const Color& a, const Color& b, float u) {
    return {Mix(a.r, b.r, u), Mix(a.g, b.g, u), Mix(a.b, b.b, u), Mix(a.a, b.a, u)};
}

// A tween of one value read by `get` and written by `set`, both on a target that `life` guards.
template <class V, class Get, class Set>
Tween StartValue(const LifeHandle& life, V to, float seconds, Get get, Set set) {
    TweenRunner* runner = Runner();
    if (!runner) return {};
    // Begin and apply are separate function objects, so the start value lives in shared storage:
    // begin writes it and apply reads it.
    auto from = std::make_shared<V>();
    TweenSpec plan;
    plan.target = life;
    plan.duration = seconds;
    plan.begin = [from, get] { *from = get(); };
    plan.apply = [from, to, set](float u) { set(Mix(*from, to, u)); };
    return runner->Start(std::move(plan));
}

enum Axis { X, Y, Z };

Vector3 WithAxis(Vector3 v, Axis a, float value) {
    (a == X ? v.x : a == Y ? v.y : v.z) = value;
    return v;
}
float AxisOf(const Vector3& v, Axis a) { return a == X ? v.x : a == Y ? v.y : v.z; }

// Tweens one coordinate and leaves the other two to whoever else sets them.
Tween MoveAxis(Transform& t, Axis a, float to, float seconds, bool local) {
    Transform* tr = &t;
    return StartValue(
        t.gameObject().life(), to, seconds,
        [tr, a, local] { return AxisOf(local ? tr->localPosition() : tr->position(), a); },
        [tr, a, local](float v) {
            // Reads the position again on each step, so a MoveX and a MoveY on one transform can
            // run together. Writing back a whole vector saved at the start would undo the other
            // tween.
            if (local) {
                tr->SetLocalPosition(WithAxis(tr->localPosition(), a, v));
            } else {
                tr->SetPosition(WithAxis(tr->position(), a, v));
            }
        });
}

}  // namespace

Tween Tweens::Move(Transform& t, const Vector3& to, float seconds) {
    Transform* tr = &t;
    return StartValue(
        t.gameObject().life(), to, seconds, [tr] { return tr->position(); },
        [tr](const Vector3& v) { tr->SetPosition(v); });
}
Tween Tweens::MoveX(Transform& t, float to, float seconds) { return MoveAxis(t, X, to, seconds, false); }
Tween Tweens::MoveY(Transform& t, float to, float seconds) { return MoveAxis(t, Y, to, seconds, false); }
Tween Tweens::MoveZ(Transform& t, float to, float seconds) { return MoveAxis(t, Z, to, seconds, false); }

Tween Tweens::LocalMove(Transform& t, const Vector3& to, float seconds) {
    Transform* tr = &t;
    return StartValue(
        t.gameObject().life(), to, seconds, [tr] { return tr->localPosition(); },
        [tr](const Vector3& v) { tr->SetLocalPosition(v); });
}
Tween Tweens::LocalMoveX(Transform& t, float to, float seconds) { return MoveAxis(t, X, to, seconds, true); }
Tween Tweens::LocalMoveY(Transform& t, float to, float seconds) { return MoveAxis(t, Y, to, seconds, true); }
Tween Tweens::LocalMoveZ(Transform& t, float to, float seconds) { return MoveAxis(t, Z, to, seconds, true); }

Tween Tweens::Scale(Transform& t, const Vector3& to, float seconds) {
    Transform* tr = &t;
    return StartValue(
        t.gameObject().life(), to, seconds, [tr] { return tr->localScale(); },
        [tr](const Vector3& v) { tr->SetLocalScale(v); });
}

Tween Tweens::ColorTo(Graphic& g, const Color& to, float seconds) {
    Graphic* gr = &g;
    return StartValue(
        g.life(), to, seconds, [gr] { return gr->color; }, [gr](const Color& c) { gr->color = c; });
}

// Writes alpha alone, while ColorTo writes alpha too. If both run on one graphic, the one started
// later is applied later in the frame and its alpha stays.
Tween Tweens::Fade(Graphic& g, float to, float seconds) {
    Graphic* gr = &g;
    return StartValue(
        g.life(), to, seconds, [gr] { return gr->color.a; }, [gr](float a) { gr->color.a = a; });
}

Tween Tweens::Fade(CanvasGroup& group, float to, float seconds) {
    CanvasGroup* cg = &group;
    return StartValue(
        group.life(), to, seconds, [cg] { return cg->alpha; }, [cg](float a) { cg->alpha = a; });
}

int Tweens::Kill(Transform& t, bool complete) {
    TweenRunner* runner = Runner();
    if (!runner) return 0;
    SceneObject& o = t.gameObject();
    // Moves and scales are registered under the scene object's life, colour and fade tweens under
    // the component's own, so both have to be searched.
    int n = runner->KillTweensOf(o, complete);
    for (const auto& c : o.components()) n += runner->KillTweensOf(*c, complete);
    return n;
}

}  // namespace rp
