#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace rp {

class CanvasGroup;
class Graphic;
class Transform;

/// Static face of the current engine's TweenRunner. Each call starts a tween from the target's
/// value when the tween starts to `to` over `seconds` and returns its handle for easing, delay,
/// callbacks and kill. Without a TweenRunner in the engine the calls do nothing and return an
/// empty handle.
class Tweens {
public:
    static Tween Move(Transform& t, const Vector3& to, float seconds);
    static Tween MoveX(Transform& t, float to, float seconds);
    static Tween MoveY(Transform& t, float to, float seconds);
    static Tween MoveZ(Transform& t, float to, float seconds);
    static Tween LocalMove(Transform& t, const Vector3& to, float seconds);
    static Tween LocalMoveX(Transform& t, float to, float seconds);
    static Tween LocalMoveY(Transform& t, float to, float seconds);
    static Tween LocalMoveZ(Transform& t, float to, float seconds);
    /// Local scale.
    static Tween Scale(Transform& t, const Vector3& to, float seconds);
    static Tween Scale(Transform& t, float to, float seconds) { return Scale(t, Vector3{to, to, to}, seconds); }
    /// The colour of an Image or Text, alpha included.
    static Tween ColorTo(Graphic& g, const Color& to, float seconds);
    /// The alpha of an Image or Text.
    static Tween Fade(Graphic& g, float to, float seconds);
    static Tween Fade(CanvasGroup& group, float to, float seconds);
    /// Kills every tween of the object of `t` (moves and scales) and of its graphics.
    static int Kill(Transform& t, bool complete = false);
};

}  // namespace rp
