/*
 * Passes segments to the current engine's render service, dropping them when either is absent.
 */
#include "platform/render/DebugLines.h"

#include "platform/app/Engine.h"
#include "platform/render/RenderService.h"

namespace rp {

void DebugLines::Line(const Vector3& from, const Vector3& to, Color color, float seconds) {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return;
    if (RenderService* render = engine->GetService<RenderService>()) render->AddDebugLine(from, to, color, seconds);
}

void DebugLines::Box(const Bounds& box, Color color, float seconds) {
    Vector3 lo = box.min();
    Vector3 hi = box.max();
    // Bits 0, 1 and 2 pick the high x, y and z: corner 5 is (hi.x, lo.y, hi.z).
    auto corner = [&](int i) { return Vector3{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}; };
    // Each edge joins two corners that differ in one axis bit.
    for (int i = 0; i < 8; ++i) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            // Drawn only from the end whose bit is clear, so no edge is added twice.
            if (!(i & bit)) Line(corner(i), corner(i | bit), color, seconds);
        }
    }
}

}  // namespace rp
