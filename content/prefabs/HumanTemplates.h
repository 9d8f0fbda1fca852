#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/render/HumanoidBody.h"
#include "platform/scene/Prefab.h"

namespace rp {

class GunInfo;
class SceneObject;

/// The non-player people of the city: pedestrians and gangsters, each a HumanAI on the shared
/// humanoid rig, dressed from a list of looks.
namespace HumanTemplates {

/// People keep to the built-in default layer: off the player's layer (8), so his ground probe and
/// the streaming volumes ignore them, and off the vehicle layer (12), which means "run over".
inline constexpr int kLayer = 0;
/// Name of the child under the right hand that carries an armed human's gun.
inline constexpr std::string_view kGunHolderName = "GunHolder";

/// What sits on the head, built from primitives on the head bone.
enum class Headwear { Bald, ShortHair, LongHair, Cap, Beanie, Bandana };

struct Look {
    BodyColors colors;
    Headwear headwear = Headwear::ShortHair;
    /// Colour of the cap, beanie or bandana.
    Color hat;
    /// Overall size (height) and extra girth across the shoulders and hips.
    float height = 1.0f;
    float girth = 1.0f;
};

std::span<const Look> PedestrianLooks();
/// Dark clothes and a cap or bandana in a gang colour.
std::span<const Look> GangsterLooks();

/// A patrolling pedestrian in look `look` (taken modulo the list, so any drawn index works);
/// with `gun` he carries it as a gangster does.
Prefab Pedestrian(int look, std::shared_ptr<GunInfo> gun = nullptr);
/// A gangster in look `look`; with `gun` he carries it in his right hand and fights with it.
Prefab Gangster(int look, std::shared_ptr<GunInfo> gun);

/// Makes the crowd steer around `body` (the player) as it steers around its own.
void AddCrowdObstacle(SceneObject& body);

}  // namespace HumanTemplates
}  // namespace rp
