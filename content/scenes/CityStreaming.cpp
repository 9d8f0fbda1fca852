/*
 * Turns the city layout into trigger boxes under one root, where a StreamingRing also holds every
 * district's detector. A district therefore has two shapes: the box from its trigger centre and
 * size, and the ground rectangle the ring keeps.
 */
#include "content/scenes/CityStreaming.h"

#include "content/city/CityLayout.h"
#include "core/LayerIndex.h"
#include "core/SceneDetector.h"
#include "core/StreamingRing.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneObject.h"

namespace rp {

void BuildStreamingVolumes(const CityLayout& city) {
    SceneObject& root = SceneObject::Create("Streaming");
    StreamingRing& ring = root.AddComponent<StreamingRing>();
    ring.reach = kStreamingReach;
    for (const District& d : city.districts) {
        SceneObject& volume = SceneObject::Create("Streaming " + d.name, &root.transform());
        volume.SetLayer(LayerIndex::StreamingVolumeLayer);
        volume.transform().SetPosition(d.triggerCenter);
        BoxCollider& box = volume.AddComponent<BoxCollider>();
        box.SetSize(d.triggerSize);
        box.SetIsTrigger(true);
        SceneDetector& detector = volume.AddComponent<SceneDetector>();
        detector.sceneName = d.name;
        // The ring takes the edges in the order minX, minZ, maxX, maxZ.
        ring.districts.push_back({&detector, d.bounds.minX, d.bounds.minZ, d.bounds.maxX, d.bounds.maxZ});
    }
}

}  // namespace rp
