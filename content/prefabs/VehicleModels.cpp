/*
 * Builds the cars and the sport bike from primitive shapes, together with the physics that carries
 * them. BuildCar places an empty object and passes it to DressCar, which templates call directly.
 * DressCar reads the style's measures from ShapeOf, adds the rigid body, colliders and visible
 * parts, and then gives the wheels and lamp materials to a VehicleControl. BuildSportBike goes the
 * same way with two wheels, its visible parts hanging under a child that can lean. Both keep the
 * root's origin at the height of the wheels' centres, and the wheel mounts are worked out from
 * that.
 */
#include "content/prefabs/VehicleModels.h"

#include <cmath>
#include <memory>

#include "core/LayerIndex.h"
#include "packages/vehicles/BikeControl.h"
#include "packages/vehicles/SkidMarks.h"
#include "packages/vehicles/TyreSmoke.h"
#include "packages/vehicles/VehicleControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {

// The unpainted parts of one vehicle.
struct Trim {
    // One set is made for each vehicle and shared among its parts. Shared ownership lets the
    // materials outlive the Trim, which is local to the function that builds the vehicle.
    std::shared_ptr<Material> glass = Material::Create({0.05f, 0.07f, 0.09f});
    std::shared_ptr<Material> rubber = Material::Create({0.03f, 0.03f, 0.03f});
    std::shared_ptr<Material> hub = Material::Create({0.55f, 0.56f, 0.58f});
    std::shared_ptr<Material> plastic = Material::Create({0.09f, 0.09f, 0.1f});
};

// Parts are for looks only and get no collider, so changing one does not change what the vehicle
// hits; the box colliders are sized separately.
SceneObject& Part(Transform& parent, const char* name, PrimitiveType shape, std::shared_ptr<Material> material,
                  const Vector3& position, const Vector3& scale) {
    SceneObject& o = SceneObject::Create(name, &parent);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale(scale);
    o.AddComponent<MeshRenderer>(PrimitiveMesh(shape), std::move(material));
    return o;
}

// A tyre with its hub, whose pose the vehicle sets from its wheel collider every frame; the
// cylinder stands along Y, so it is laid on its side along the axle.
SceneObject& WheelMesh(Transform& parent, const Trim& trim, float radius, float width) {
    // The empty parent takes the vehicle's pose, which leaves the tyre's own sideways rotation
    // beneath it untouched. The tyre's height scale is half its width, reckoning with a cylinder
    // two units tall: 0.22 m of tyre takes 0.11.
    SceneObject& wheel = SceneObject::Create("WheelMesh", &parent);
    SceneObject& tyre = Part(wheel.transform(), "Tyre", PrimitiveType::Cylinder, trim.rubber, {},
                             {radius * 2.0f, width * 0.5f, radius * 2.0f});
    tyre.transform().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    // Off-centre, so the wheel's turning shows.
    SceneObject& hub = Part(wheel.transform(), "Hub", PrimitiveType::Box, trim.hub, {0.0f, 0.0f, 0.0f},
                            {width * 1.04f, radius * 1.1f, radius * 0.35f});
    hub.GetComponent<MeshRenderer>()->castShadows = false;
    return wheel;
}

// `quarterMass` is the share of the vehicle's mass that this wheel carries: a quarter for a car,
// but half for the bike. Spring and damper both follow from it, so a heavier vehicle sags by the
// same part of its travel.
WheelCollider& Wheel(Transform& parent, const Vector3& mount, float radius, float travel, float quarterMass) {
    SceneObject& o = SceneObject::Create("Wheel", &parent);
    o.SetLayer(LayerIndex::VehicleHitLayer);
    o.transform().SetLocalPosition(mount);
    WheelCollider& w = o.AddComponent<WheelCollider>();
    w.SetRadius(radius);
    w.SetSuspensionDistance(travel);
    // Sagging a third of its travel under the car's weight, damped to a little under half of
    // critical so a bump settles in one rebound.
    float spring = quarterMass * 9.81f / (travel / 3.0f);
    // A hatchback wheel carries 275 kg on 0.22 m of travel: about 2,698 N over a sag of 0.073 m
    // gives a spring of about 36,800 N/m.
    w.SetSuspensionSpring(spring);
    // Critical damping is twice the root of spring times mass, and 0.45 of it comes to about 2,860
    // N·s/m for that same wheel.
    w.SetSuspensionDamper(0.45f * 2.0f * std::sqrt(spring * quarterMass));
    return w;
}

// ShapeOf fills this by position, so a field added or moved here must be added or moved in each of
// its rows too.
struct CarShape {
    float length, width, bodyHeight;                 // the lower body, metres
    float cabinLength, cabinHeight, cabinOffset;     // the glasshouse, and how far back of centre
    float wheelRadius, wheelbase, track, clearance;  // metres; the tyres stand a little proud of the body
    float mass;                                      // kg
    float topSpeed;                                  // km/h
};

CarShape ShapeOf(CarStyle style) {
    switch (style) {
        case CarStyle::Hatchback:
            return {3.9f, 1.74f, 0.55f, 2.1f, 0.6f, 0.35f, 0.31f, 2.45f, 1.64f, 0.3f, 1100.0f, 155.0f};
        case CarStyle::Van:
            return {4.9f, 1.96f, 0.8f, 3.7f, 0.95f, 0.45f, 0.35f, 3.0f, 1.86f, 0.34f, 2000.0f, 130.0f};
        case CarStyle::Sedan:
        case CarStyle::Taxi:
        case CarStyle::Police:
            break;
    }
    // Taxis and patrol cars share the sedan's body; DressCar sets them apart by paint and
    // fittings.
    return {4.6f, 1.8f, 0.52f, 2.4f, 0.55f, 0.15f, 0.33f, 2.75f, 1.7f, 0.3f, 1350.0f, 165.0f};
}

// `control` is a template parameter, so the car's and the bike's controls both fit as long as they
// have these three fields. The engine's source does not play on its own when created; the control
// gets it to work with.
void Emitter(SceneObject& vehicle, TyreEffects effects, auto& control) {
    control.skidMarks = effects.skidMarks;
    control.tyreSmoke = effects.tyreSmoke;
    auto& audio = vehicle.AddComponent<AudioSource>();
    audio.playOnAwake = false;
    control.engineAudio = &audio;
}

}  // namespace

VehicleControl& BuildCar(CarStyle style, Color paint, const Vector3& position, float yaw, TyreEffects effects,
                         Transform* parent) {
    SceneObject& car = SceneObject::Create("Car", parent);
    // `position` is the point on the road, so the origin is raised by the wheel's radius, 0.31 m
    // for a hatchback, to stand at axle height.
    car.transform().SetPositionAndRotation(position + Vector3::up() * ShapeOf(style).wheelRadius,
                                           Quaternion::Euler(0, yaw, 0));
    return DressCar(car, style, paint, effects);
}

// Components are added without a look for existing ones, so `car` should come bare and be dressed
// once.
VehicleControl& DressCar(SceneObject& car, CarStyle style, Color paint, TyreEffects effects) {
    const Trim trim;
    const CarShape s = ShapeOf(style);
    // Taxi and police colours replace the given paint here, before the body's material is made
    // from it.
    if (style == CarStyle::Taxi) paint = {0.85f, 0.62f, 0.04f};
    if (style == CarStyle::Police) paint = CarPaint::kWhite;
    auto body = Material::Create(paint);

    // The object's origin sits at the wheels' centres; the mass just above them is high enough
    // for the body to lean and pitch on its springs, low enough that no turn on flat ground can
    // roll the car over.
    car.SetTag("Vehicle");
    car.SetLayer(LayerIndex::VehicleHitLayer);
    Transform& t = car.transform();
    Rigidbody& rb = car.AddComponent<Rigidbody>();
    rb.SetMass(s.mass);
    rb.SetCenterOfMass({0.0f, 0.15f, 0.0f});
    rb.SetAngularDrag(0.1f);
    // Physics moves in fixed steps; interpolation smooths the drawn pose between them.
    rb.SetInterpolate(true);

    // Clearance is measured from the road, so the wheel's radius is taken off to get heights from
    // the origin. A hatchback's body is centred at 0.3 + 0.275 - 0.31 = 0.265 m and its cabin at
    // 0.84 m, where the cabin's bottom meets the body's top at 0.54 m.
    const float bodyY = s.clearance + s.bodyHeight * 0.5f - s.wheelRadius;
    const float cabinY = s.clearance + s.bodyHeight + s.cabinHeight * 0.5f - s.wheelRadius;
    auto& hull = car.AddComponent<BoxCollider>();
    hull.SetCenter({0, bodyY, 0});
    hull.SetSize({s.width, s.bodyHeight, s.length});
    SceneObject& cabinShape = SceneObject::Create("CabinShape", &t);
    // The cabin's collider is on an object of its own and needs the layer set again, or a search
    // by vehicle layer would find only the lower body and wheels.
    cabinShape.SetLayer(LayerIndex::VehicleHitLayer);
    cabinShape.transform().SetLocalPosition({0, cabinY, -s.cabinOffset});
    cabinShape.AddComponent<BoxCollider>().SetSize({s.width * 0.9f, s.cabinHeight, s.cabinLength});

    Part(t, "Body", PrimitiveType::Box, body, {0, bodyY, 0}, {s.width, s.bodyHeight, s.length});
    // The glass is 6 cm shorter than the cabin and set 3 cm lower, so its bottom still meets the
    // body. The 8 cm roof plate fills the gap above and overlaps the glass by 2 cm.
    Part(t, "Cabin", PrimitiveType::Box, trim.glass, {0, cabinY - 0.03f, -s.cabinOffset},
         {s.width * 0.88f, s.cabinHeight - 0.06f, s.cabinLength});
    Part(t, "Roof", PrimitiveType::Box, body, {0, cabinY + s.cabinHeight * 0.5f - 0.04f, -s.cabinOffset},
         {s.width * 0.9f, 0.08f, s.cabinLength * 0.92f});
    // One box runs the whole length of the car, 12 cm longer and 2% wider than the body, so it
    // shows at both ends and as a rim along the sides.
    Part(t, "Bumpers", PrimitiveType::Box, trim.plastic, {0, s.clearance + 0.12f - s.wheelRadius, 0},
         {s.width * 1.02f, 0.22f, s.length + 0.12f});

    // The lamps on both sides share one material for each kind, and the control is given the same
    // three below, so one change of a material shows on the left and right together.
    auto head = Material::Create({0.9f, 0.9f, 0.85f});
    auto brake = Material::Create({0.5f, 0.03f, 0.03f});
    auto reverse = Material::Create({0.7f, 0.7f, 0.7f});
    const float lampY = bodyY + s.bodyHeight * 0.2f;
    for (float side : {-1.0f, 1.0f}) {
        // Lamps are centred 0.25 m in from the body's side, at 0.62 m from the middle on a
        // hatchback.
        float x = side * (s.width * 0.5f - 0.25f);
        Part(t, "HeadLight", PrimitiveType::Box, head, {x, lampY, s.length * 0.5f + 0.01f}, {0.34f, 0.14f, 0.04f})
            .GetComponent<MeshRenderer>()
            ->castShadows = false;
        Part(t, "BrakeLight", PrimitiveType::Box, brake, {x, lampY, -s.length * 0.5f - 0.01f}, {0.3f, 0.14f, 0.04f})
            .GetComponent<MeshRenderer>()
            ->castShadows = false;
        // Subtracting `side * 0.22` moves the lamp toward the middle on either side. On a
        // hatchback it spans 0.35 to 0.45 m, just inside the brake light, which starts at 0.47 m.
        Part(t, "ReverseLight", PrimitiveType::Box, reverse, {x - side * 0.22f, lampY, -s.length * 0.5f - 0.01f},
             {0.1f, 0.1f, 0.04f})
            .GetComponent<MeshRenderer>()
            ->castShadows = false;
    }

    const float roofY = cabinY + s.cabinHeight * 0.5f;
    if (style == CarStyle::Taxi) {
        auto sign = Material::Create({0.95f, 0.9f, 0.6f}, {0.45f, 0.4f, 0.15f});
        Part(t, "RoofSign", PrimitiveType::Box, sign, {0, roofY + 0.12f, -s.cabinOffset}, {0.7f, 0.22f, 0.3f});
    } else if (style == CarStyle::Police) {
        auto stripe = Material::Create({0.05f, 0.12f, 0.45f});
        // The stripe is 2 cm wider than the body, so it stands 1 cm proud on each side; faces
        // lying in the same plane would flicker.
        Part(t, "Stripe", PrimitiveType::Box, stripe, {0, bodyY, -0.1f}, {s.width + 0.02f, 0.22f, s.length * 0.62f});
        Part(t, "LightBar", PrimitiveType::Box, trim.plastic, {0, roofY + 0.06f, -s.cabinOffset + 0.2f},
             {1.2f, 0.1f, 0.28f});
        // The lights start 9 cm above the roof and the bar ends at 11 cm, so they sit 2 cm deep in
        // it.
        Part(t, "LightRed", PrimitiveType::Box, Material::Create({0.8f, 0.05f, 0.05f}, {1.6f, 0.05f, 0.05f}),
             {-0.32f, roofY + 0.14f, -s.cabinOffset + 0.2f}, {0.5f, 0.1f, 0.24f});
        Part(t, "LightBlue", PrimitiveType::Box, Material::Create({0.05f, 0.1f, 0.8f}, {0.05f, 0.2f, 1.8f}),
             {0.32f, roofY + 0.14f, -s.cabinOffset + 0.2f}, {0.5f, 0.1f, 0.24f});
    }

    VehicleControl& control = car.AddComponent<VehicleControl>();
    control.settings.topSpeed = s.topSpeed;
    // The van weighs 2,000 kg against the sedan's 1,350 and gets a brake torque of its own; the
    // other styles keep the settings' default.
    if (style == CarStyle::Van) control.settings.brakeTorque = 2300.0f;
    control.brakeLights = brake;
    control.headLights = head;
    control.reverseLights = reverse;
    const float travel = 0.22f;
    const float quarter = s.mass * 0.25f;
    // The front pair comes first, +z being forward, and the negative x side comes first in each
    // pair. The same index is used for a wheel's collider and its mesh, so the two lists must keep
    // one order.
    const Vector3 mounts[4] = {{-s.track * 0.5f, 0, s.wheelbase * 0.5f},
                               {s.track * 0.5f, 0, s.wheelbase * 0.5f},
                               {-s.track * 0.5f, 0, -s.wheelbase * 0.5f},
                               {s.track * 0.5f, 0, -s.wheelbase * 0.5f}};
    for (std::size_t i = 0; i < 4; ++i) {
        // Hung so that at rest, sagged a third of its travel, the wheel's centre is at the origin's height.
        Vector3 mount = mounts[i] + Vector3::up() * (travel * 2.0f / 3.0f);
        // With 0.22 m of travel the mount is 0.147 m up. The wheel hangs 0.22 m below it, less
        // 0.073 m of sag, which brings it back to the origin's height.
        control.wheels[i] = &Wheel(t, mount, s.wheelRadius, travel, quarter);
        control.wheelMeshes[i] = &WheelMesh(t, trim, s.wheelRadius, 0.22f);
        // The mesh starts at the resting height, not at the raised mount, so it looks right before
        // the wheel's pose is first applied.
        control.wheelMeshes[i]->transform().SetLocalPosition(mounts[i]);
    }
    Emitter(car, effects, control);
    return control;
}

// The root with its body and colliders stays apart from the visible bike: what leans is a child,
// and turning it leaves the physics as it was.
BikeControl& BuildSportBike(Color paint, const Vector3& position, float yaw, TyreEffects effects, Transform* parent) {
    const Trim trim;
    const float radius = 0.31f;
    const float wheelbase = 1.42f;
    const float mass = 230.0f;  // the bike and its rider
    auto body = Material::Create(paint);

    SceneObject& bike = SceneObject::Create("Bike", parent);
    bike.SetTag("Vehicle");
    bike.SetLayer(LayerIndex::VehicleHitLayer);
    bike.transform().SetPositionAndRotation(position + Vector3::up() * radius, Quaternion::Euler(0, yaw, 0));
    Transform& t = bike.transform();
    Rigidbody& rb = bike.AddComponent<Rigidbody>();
    rb.SetMass(mass);
    rb.SetCenterOfMass({0.0f, 0.0f, 0.0f});
    rb.SetAngularDrag(0.2f);
    rb.SetInterpolate(true);
    auto& hull = bike.AddComponent<BoxCollider>();
    // The box runs from axle height to 0.6 m above it, so its underside clears the road by the
    // wheel's radius, 0.31 m.
    hull.SetCenter({0, 0.3f, 0});
    hull.SetSize({0.45f, 0.6f, 1.7f});

    // The lean turns about the line where the tyres meet the road.
    SceneObject& lean = SceneObject::Create("Lean", &t);
    // The root stands at axle height, so one radius down is road level. Parts under the lean are
    // therefore measured from the road, which is why their heights begin with `up`.
    lean.transform().SetLocalPosition({0, -radius, 0});
    Transform& l = lean.transform();
    const float up = radius;  // from the lean's origin to the axles' height
    Part(l, "Frame", PrimitiveType::Box, trim.plastic, {0, up + 0.22f, 0}, {0.22f, 0.3f, 1.1f});
    Part(l, "Fairing", PrimitiveType::Box, body, {0, up + 0.38f, 0.42f}, {0.42f, 0.42f, 0.6f});
    Part(l, "Tank", PrimitiveType::Box, body, {0, up + 0.48f, 0.02f}, {0.36f, 0.24f, 0.5f});
    Part(l, "Seat", PrimitiveType::Box, trim.plastic, {0, up + 0.45f, -0.42f}, {0.3f, 0.1f, 0.55f});
    Part(l, "Tail", PrimitiveType::Box, body, {0, up + 0.46f, -0.78f}, {0.26f, 0.16f, 0.3f});
    Part(l, "Screen", PrimitiveType::Box, trim.glass, {0, up + 0.66f, 0.55f}, {0.3f, 0.2f, 0.05f});
    Part(l, "Bars", PrimitiveType::Box, trim.hub, {0, up + 0.62f, 0.34f}, {0.7f, 0.04f, 0.04f});
    // Unlike the car's lamp materials, this one is not handed to the control.
    auto head = Material::Create({0.9f, 0.9f, 0.85f}, {1.5f, 1.45f, 1.25f});
    Part(l, "HeadLight", PrimitiveType::Box, head, {0, up + 0.42f, 0.73f}, {0.16f, 0.1f, 0.03f});
    SceneObject& rider = SceneObject::Create("RiderPoint", &l);
    rider.transform().SetLocalPosition({0, up + 0.5f, -0.35f});

    BikeControl& control = bike.AddComponent<BikeControl>();
    control.leanBody = &lean;
    control.riderPoint = &rider;
    const float travel = 0.16f;
    for (std::size_t i = 0; i < 2; ++i) {
        // The front wheel comes first, at 0.71 m ahead of the origin, and the rear one as far
        // behind it.
        float z = (i == 0 ? 0.5f : -0.5f) * wheelbase;
        // Each wheel carries 115 kg, which on 0.16 m of travel gives a spring of about 21,150 N/m.
        // The mount is two thirds of the travel up, as on the cars, so the resting wheel is level
        // with the origin.
        control.wheels[i] = &Wheel(t, {0, travel * 2.0f / 3.0f, z}, radius, travel, mass * 0.5f);
        // The mesh hangs under the lean while its collider stays on the root, so the wheel is seen
        // to tilt with the bike and the suspension still works along the root's own upright.
        control.wheelMeshes[i] = &WheelMesh(l, trim, radius, 0.16f);
    }
    Emitter(bike, effects, control);
    return control;
}

}  // namespace rp
