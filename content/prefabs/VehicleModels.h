#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace rp {

class BikeControl;
class SceneObject;
class SkidMarks;
class Transform;
class TyreSmoke;
class VehicleControl;

/// The car bodies the streets know.
enum class CarStyle { Hatchback, Sedan, Van, Taxi, Police };

/// Paints the city's cars come in; a taxi is always yellow and a patrol car white and blue,
/// whatever they are given.
namespace CarPaint {
inline constexpr Color kRed{0.62f, 0.06f, 0.05f};
inline constexpr Color kBlue{0.06f, 0.16f, 0.5f};
inline constexpr Color kSilver{0.62f, 0.64f, 0.66f};
inline constexpr Color kBlack{0.04f, 0.04f, 0.05f};
inline constexpr Color kGreen{0.08f, 0.32f, 0.14f};
inline constexpr Color kWhite{0.85f, 0.85f, 0.84f};
}  // namespace CarPaint

/// Where a built vehicle leaves its marks and smoke; either may be null.
struct TyreEffects {
    SkidMarks* skidMarks = nullptr;
    TyreSmoke* tyreSmoke = nullptr;
};

/// A drivable car of `style` standing on its wheels with its wheels' lowest points at
/// `position`, heading `yaw` degrees, on the vehicle layer and tagged "Vehicle": a Rigidbody,
/// a box body, four wheel colliders and a mesh for each, lights and an engine voice.
VehicleControl& BuildCar(CarStyle style, Color paint, const Vector3& position, float yaw, TyreEffects effects = {},
                         Transform* parent = nullptr);

/// Makes `car` (standing with its wheels' centres at its origin) a car of `style`, as BuildCar
/// does: for templates, whose root object is made for them.
VehicleControl& DressCar(SceneObject& car, CarStyle style, Color paint, TyreEffects effects = {});

/// A sport bike the same way; its body and rider point lean into turns under "Lean".
BikeControl& BuildSportBike(Color paint, const Vector3& position, float yaw, TyreEffects effects = {},
                            Transform* parent = nullptr);

}  // namespace rp
