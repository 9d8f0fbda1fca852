#include "platform/nav/NavSceneCollector.h"

#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshArea.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {

// Meshes come from whoever modelled them, wound either way: a face looking down is taken as the
// same face looking up, so a ground sheet walks whichever way its triangles turn.
void AddMesh(NavGeometry& out, const Matrix4x4& m, const std::vector<Vector3>& vertices,
             const std::vector<int>& indices) {
    const int base = static_cast<int>(out.vertices.size());
    const int count = static_cast<int>(vertices.size());
    out.walkable.resize(static_cast<std::size_t>(out.triangleCount()), true);
    for (const Vector3& v : vertices) out.vertices.push_back(m.MultiplyPoint3x4(v));
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        const Vector3& pa = out.vertices[static_cast<std::size_t>(base + a)];
        const Vector3& pb = out.vertices[static_cast<std::size_t>(base + b)];
        const Vector3& pc = out.vertices[static_cast<std::size_t>(base + c)];
        const bool down = Vector3::Cross(pb - pa, pc - pa).y < 0.0f;
        out.indices.insert(out.indices.end(), {base + a, down ? base + c : base + b, down ? base + b : base + c});
        out.walkable.push_back(true);
    }
}

}  // namespace

NavGeometry NavSceneCollector::Collect(const Scene& scene, const NavMeshSettings& settings) {
    NavGeometry out;
    for (SceneObject* root : scene.GetRootGameObjects()) {
        for (Collider* collider : root->GetComponentsInChildren<Collider>(false)) {
            if (!collider->enabled() || collider->isTrigger() || !collider->isStatic()) continue;
            if (!settings.geometryLayers.Contains(collider->gameObject().layer())) continue;
            // Walkers and the player carry colliders too; baked in, they would wall off the spot
            // where they happened to stand when the scene loaded.
            if (collider->GetComponentInParent<NavMeshAgent>() || collider->GetComponentInParent<NavMeshObstacle>())
                continue;
            const Matrix4x4& m = collider->transform().localToWorldMatrix();
            const ColliderGeometry g = collider->geometry();
            if (g.kind == ColliderGeometry::Kind::Box) {
                out.AddBox(m, g.center, g.size, settings.unreachableTopHeight);
            } else if (g.kind == ColliderGeometry::Kind::Mesh && g.vertices && g.indices) {
                AddMesh(out, m, *g.vertices, *g.indices);
            }
        }
        for (NavMeshArea* mark : root->GetComponentsInChildren<NavMeshArea>(false)) {
            if (!mark->enabled()) continue;
            out.MarkArea(mark->transform().localToWorldMatrix(), mark->center, mark->size, mark->area);
        }
    }
    return out;
}

}  // namespace rp
