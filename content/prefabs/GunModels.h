#pragma once

#include "platform/scene/Prefab.h"

namespace rp {

class GunInfo;

/// The guns' low-poly models, built from the renderer's primitive shapes. A model is sized in
/// metres for a human hand: the grip at its origin, the barrel along +Z. Its root carries the gun's
/// audio source and the named points of GunModel (muzzle, left-hand point, an inactive muzzle
/// flash) as direct children.
namespace GunModels {

/// `gun`'s model in the style of its family, its body in the colour of its first skin.
Prefab Make(const GunInfo& gun);

}  // namespace GunModels
}  // namespace rp
