/*
 * Fills the effect and vehicle pools in Start and hands out entries by looking for the first
 * inactive one. There is no separate free list: activating an object takes it and deactivating it
 * gives it back. Effects are returned here by a timed routine, while a vehicle is handed over
 * inactive and its user has to activate it.
 */
#include "core/PoolManager.h"

#include "core/SingleInstance.h"
#include "platform/scene/Objects.h"
#include "platform/time/Random.h"
#include "platform/time/Routine.h"
#include "platform/time/RoutineScheduler.h"

namespace rp {

StaticRef<PoolManager> PoolManager::Instance;

void PoolManager::Awake() {
    if (!ClaimInstance(Instance, *this)) return;
}

void PoolManager::OnDestroy() { ReleaseInstance(Instance, *this); }

void PoolManager::Start() {
    if (Instance.get() != this) return;  // a second pool on its way out
    Transform* self = &transform();
    // Copies keep the template's active state; effect templates are built inactive, so new
    // entries start free.
    for (std::int32_t i = 0; i < hitEffectsCount; ++i) {
        // An unset template leaves its pool empty, and the matching show method then does nothing.
        if (bloodHitEffectTemplate)
            bloodHitEffectList.emplace_back(
                &Instantiate(bloodHitEffectTemplate, transform().position(), Quaternion::identity(), self));
        if (genericHitEffectTemplate)
            genericHitEffectList.emplace_back(
                &Instantiate(genericHitEffectTemplate, transform().position(), Quaternion::identity(), self));
    }
    if (spawnVehicles && !vehicleTemplates.empty()) {
        for (std::int32_t i = 0; i < vehicleCountToBeSpawned; ++i) {
            // Each pick is independent, so one template may fill several slots and another none.
            const Prefab& t =
                vehicleTemplates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(vehicleTemplates.size())))];
            SceneObject& v = Instantiate(t, transform().position(), Quaternion::identity(), self);
            // Switched off whatever state the template has, because an active vehicle would count
            // as taken.
            v.SetActive(false);
            vehicles.emplace_back(&v);
        }
    }
}

SceneObject* PoolManager::FirstFree(const std::vector<Ref<SceneObject>>& pool) {
    for (const auto& e : pool) {
        // Entries whose object was destroyed are skipped, so the pool shrinks rather than failing.
        if (SceneObject* o = e.get(); o && !o->activeInHierarchy()) return o;
    }
    return nullptr;
}

// Both parameters are taken by value because the routine outlives the call that started it, and a
// reference to the caller's position could dangle.
Routine PoolManager::Show(Ref<SceneObject> entry, Vector3 position) {
    entry->transform().SetPosition(position);
    entry->SetActive(true);
    co_await RealDelay(kEffectShowMilliseconds);
    // The object may have been destroyed during the wait, so the reference is tested again.
    if (entry) entry->SetActive(false);
}

void PoolManager::ShowBloodEffectAtPosition(const Vector3& position) {
    // When all entries are showing, the new effect is dropped; none is cut short or created.
    if (SceneObject* e = FirstFree(bloodHitEffectList)) StartDetachedRoutine(Show(e, position));
}

void PoolManager::ShowGenericEffectAtPosition(const Vector3& position) {
    if (SceneObject* e = FirstFree(genericHitEffectList)) StartDetachedRoutine(Show(e, position));
}

// Nothing is reserved: a second call before the vehicle is activated returns the same one.
SceneObject* PoolManager::GetVehicle() const { return FirstFree(vehicles); }

}  // namespace rp
