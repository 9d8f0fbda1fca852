#pragma once

namespace rp {

class Scene;

/// A developer stage for the vehicles: a road with a junction, a few buildings, a ramp, one of
/// every car body and a bike parked along the kerb, and a red sedan to drive with W/S/A/D
/// (Space for the handbrake) under the chase camera. Started with `--scene Garage`.
void BuildGarageScene(Scene& scene);

}  // namespace rp
