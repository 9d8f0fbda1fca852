/*
 * Assembles the humanoid's animation state graph from the procedural clips. The builder declares
 * the parameters, fills base layer 0 with whole-figure motion, then adds a masked layer that puts
 * aiming and firing poses over it. Game code drives the result by parameters alone: transitions
 * test them, some also waiting for a point in the clip. Where several transitions leave one state,
 * the order in which they are added ranks them, so narrower cases stand before their fallbacks.
 * One shared graph is built lazily and handed out as const.
 */
#include "platform/anim/HumanoidController.h"

#include <string>

#include "platform/anim/HumanoidClips.h"

namespace rp {

namespace P = HumanoidParam;
using M = ConditionMode;

namespace {
ConditionDesc If(std::string_view p) { return {std::string(p), M::If, 0.0f}; }
ConditionDesc IfNot(std::string_view p) { return {std::string(p), M::IfNot, 0.0f}; }
ConditionDesc Trig(std::string_view p) { return {std::string(p), M::Trigger, 0.0f}; }
ConditionDesc Above(std::string_view p, float v) { return {std::string(p), M::Greater, v}; }
ConditionDesc Below(std::string_view p, float v) { return {std::string(p), M::Less, v}; }

// Leaves as soon as the conditions hold: the exit-time flag is false, so the 1.0 beside it is only
// a filler.
TransitionDesc When(std::vector<ConditionDesc> conditions, float duration) {
    return {std::move(conditions), false, 1.0f, duration, false};
}
// Waits until the given fraction of the clip has played, then also needs the conditions; an empty
// list means time alone decides.
TransitionDesc AtExit(float exitTime, std::vector<ConditionDesc> conditions, float duration) {
    return {std::move(conditions), true, exitTime, duration, false};
}

void AddParameters(AnimatorController& g) {
    using T = AnimatorParameterType;
    for (std::string_view f : {P::Speed, P::MotionSpeed, P::FightID, P::GunID, P::AimID}) g.AddParameter(f, T::Float);
    g.AddParameter(P::Grounded, T::Bool, 1.0f);
    for (std::string_view b : {P::Jump, P::FreeFall, P::Fighting, P::Kicking, P::Hurt, P::Aim, P::Shoot, P::Shooting,
                               P::InCar, P::OnBike, P::Hostaged, P::Tied, P::Selected}) {
        g.AddParameter(b, T::Bool);
    }
    for (std::string_view t : {P::Punch, P::Kick, P::Dead, P::Revive}) g.AddParameter(t, T::Trigger);
}

void AddBaseLayer(AnimatorController& g, const HumanoidClips& c) {
    // The thresholds rise with the clips' root speeds, so feet and ground agree. Speed 3.6675 lies
    // midway between walk (2.0) and run (5.335) and mixes the two equally.
    g.AddBlendState(0, "Locomotion", P::Speed,
                    {{0.0f, c.idle},
                     {HumanoidClips::kWalkSpeed, c.walk},
                     {HumanoidClips::kRunSpeed, c.run},
                     {HumanoidClips::kSprintSpeed, c.sprint}});
    g.AddState(0, "Jump", c.jump);
    g.AddState(0, "Fall", c.fall);
    g.AddState(0, "Land", c.land);
    g.AddState(0, "Punch1", c.punch1);
    g.AddState(0, "Punch2", c.punch2);
    g.AddState(0, "Kick", c.kick);
    g.AddState(0, "Hurt", c.hurt);
    g.AddState(0, "Dead", c.dead);
    g.AddState(0, "Revive", c.revive);
    g.AddState(0, "SitInCar", c.sitInCar);
    g.AddState(0, "RideBike", c.rideBike);
    g.AddState(0, "Hostage", c.hostageTied);
    g.AddState(0, "Wave", c.wave);

    for (const char* whole : {"Punch1", "Punch2", "Kick", "Dead", "Revive", "Hostage"}) g.SetOwnsWholeBody(whole);

    // Death can interrupt any base state, and the only way added out of it is the Revive trigger.
    g.AddAnyStateTransition(0, "Dead", When({Trig(P::Dead)}, 0.1f));
    g.AddTransition(0, "Dead", "Revive", When({Trig(P::Revive)}, 0.1f));
    g.AddTransition(0, "Revive", "Locomotion", AtExit(0.95f, {}, 0.25f));

    // From the gait, in order of precedence.
    g.AddTransition(0, "Locomotion", "Jump", When({If(P::Jump)}, 0.1f));
    g.AddTransition(0, "Locomotion", "Fall", When({If(P::FreeFall)}, 0.2f));
    g.AddTransition(0, "Locomotion", "Hurt", When({If(P::Hurt)}, 0.05f));
    g.AddTransition(0, "Locomotion", "SitInCar", When({If(P::InCar)}, 0.3f));
    g.AddTransition(0, "Locomotion", "RideBike", When({If(P::OnBike)}, 0.3f));
    // Two separate transitions make an "or": either Hostaged or Tied enters the pose. Leaving it,
    // further down, takes both flags cleared in one transition.
    g.AddTransition(0, "Locomotion", "Hostage", When({If(P::Hostaged)}, 0.3f));
    g.AddTransition(0, "Locomotion", "Hostage", When({If(P::Tied)}, 0.3f));
    // Must precede the plain Fighting transition, which would otherwise match first. With Fighting
    // set, FightID 1 opens with Punch2 and FightID 0 falls through to Punch1.
    g.AddTransition(0, "Locomotion", "Punch2", When({If(P::Fighting), Above(P::FightID, 0.5f)}, 0.1f));
    g.AddTransition(0, "Locomotion", "Punch1", When({If(P::Fighting)}, 0.1f));
    g.AddTransition(0, "Locomotion", "Punch1", When({Trig(P::Punch)}, 0.1f));
    g.AddTransition(0, "Locomotion", "Kick", When({Trig(P::Kick)}, 0.1f));
    g.AddTransition(0, "Locomotion", "Wave", When({If(P::Selected)}, 0.25f));

    // Grounded is ignored for the first half of the clip, so a flag still true at take-off doesn't
    // cut the jump short. If the ground hasn't been met by 0.95 of the clip, the jump turns into a
    // fall.
    g.AddTransition(0, "Jump", "Land", AtExit(0.5f, {If(P::Grounded)}, 0.1f));
    g.AddTransition(0, "Jump", "Fall", AtExit(0.95f, {}, 0.15f));
    g.AddTransition(0, "Fall", "Land", When({If(P::Grounded)}, 0.1f));
    g.AddTransition(0, "Land", "Locomotion", AtExit(0.7f, {}, 0.2f));

    // The combo: each blow, as it ends, leads to the next while the fighting window is open.
    for (const char* blow : {"Punch1", "Punch2", "Kick"}) {
        // No exit time here: a hit breaks into a blow at once, while the other ways out wait until
        // 0.85 of the clip.
        g.AddTransition(0, blow, "Hurt", When({If(P::Hurt)}, 0.05f));
        g.AddTransition(0, blow, "Kick", AtExit(0.85f, {If(P::Fighting), If(P::Kicking)}, 0.1f));
        // Punch1 leads to Punch2, and both Punch2 and Kick lead to Punch1. The Kicking case is
        // added first because its conditions include this one's, and would never be reached after
        // it.
        g.AddTransition(0, blow, std::string(blow) == "Punch1" ? "Punch2" : "Punch1",
                        AtExit(0.85f, {If(P::Fighting)}, 0.1f));
        // Has no conditions, so it must stay last; placed earlier, it would end every combo after
        // one blow.
        g.AddTransition(0, blow, "Locomotion", AtExit(0.85f, {}, 0.2f));
    }
    g.AddTransition(0, "Hurt", "Locomotion", AtExit(0.9f, {}, 0.2f));

    g.AddTransition(0, "SitInCar", "Locomotion", When({IfNot(P::InCar)}, 0.3f));
    g.AddTransition(0, "RideBike", "Locomotion", When({IfNot(P::OnBike)}, 0.3f));
    // Both conditions must hold together, so a character still Tied stays in the pose after
    // Hostaged is cleared.
    g.AddTransition(0, "Hostage", "Locomotion", When({IfNot(P::Hostaged), IfNot(P::Tied)}, 0.4f));
    g.AddTransition(0, "Wave", "Locomotion", When({IfNot(P::Selected)}, 0.25f));
}

void AddUpperBodyLayer(AnimatorController& g, const HumanoidClips& c) {
    int l = g.AddLayer("UpperBody", 1.0f, UpperBodyMask());
    // A state without a clip, where the layer rests when no gun is raised or fired.
    g.AddState(l, "Empty", nullptr);
    g.AddState(l, "AimPistol", c.aimPistol);
    g.AddState(l, "ShootPistol", c.shootPistol);
    g.AddState(l, "AimRifle", c.aimRifle);
    g.AddState(l, "ShootRifle", c.shootRifle);

    // Thresholds sit halfway between the ids, so floats needn't match exactly: pistol is 0.5 and
    // rifle 1.5. GunID 1 falls between them and takes the pistol stance, 2 takes the rifle stance,
    // and 0 is below both.
    const float rifle = 0.5f * (kPistolGunAnimId + kRifleGunAnimId);
    const float pistol = 0.5f * kPistolGunAnimId;
    constexpr float fade = 0.15f;
    g.AddTransition(l, "Empty", "ShootPistol",
                    When({Above(P::AimID, 0.1f), Above(P::GunID, pistol), Below(P::GunID, rifle)}, fade));
    g.AddTransition(l, "Empty", "ShootRifle", When({Above(P::AimID, 0.1f), Above(P::GunID, rifle)}, fade));
    // Shoot and Shooting lead to the rifle pose whatever GunID holds; only firing through AimID
    // tells the two guns apart.
    g.AddTransition(l, "Empty", "ShootRifle", When({If(P::Shoot)}, fade));
    g.AddTransition(l, "Empty", "ShootRifle", When({If(P::Shooting)}, fade));
    g.AddTransition(l, "Empty", "AimRifle", When({If(P::Aim), Above(P::GunID, rifle)}, fade));
    // Fallback for Aim once the rifle case has failed, so any GunID up to 1.5 raises the pistol
    // pose.
    g.AddTransition(l, "Empty", "AimPistol", When({If(P::Aim)}, fade));

    g.AddTransition(l, "AimPistol", "ShootPistol", When({Above(P::AimID, 0.1f)}, 0.05f));
    g.AddTransition(l, "AimPistol", "Empty", When({IfNot(P::Aim)}, fade));
    g.AddTransition(l, "AimRifle", "ShootRifle", When({Above(P::AimID, 0.1f)}, 0.05f));
    g.AddTransition(l, "AimRifle", "ShootRifle", When({If(P::Shoot)}, 0.05f));
    g.AddTransition(l, "AimRifle", "Empty", When({IfNot(P::Aim)}, fade));

    // Follows a change to a rifle in the middle of firing, without passing through Empty.
    g.AddTransition(l, "ShootPistol", "ShootRifle", When({Above(P::GunID, rifle)}, fade));
    // Stands before the plain exit to Empty, so a character who stops firing with Aim still set
    // keeps the gun raised.
    g.AddTransition(l, "ShootPistol", "AimPistol", When({Below(P::AimID, 0.1f), If(P::Aim)}, fade));
    g.AddTransition(l, "ShootPistol", "Empty", When({Below(P::AimID, 0.1f)}, fade));
    g.AddTransition(l, "ShootPistol", "Empty", When({Below(P::GunID, pistol)}, fade));
    // Any one of AimID, Shoot and Shooting can start this pose, so all three must be off before it
    // ends. Testing fewer would let the layer drop out and re-enter while another signal still
    // fires.
    g.AddTransition(l, "ShootRifle", "AimRifle",
                    When({Below(P::AimID, 0.1f), IfNot(P::Shoot), IfNot(P::Shooting), If(P::Aim)}, fade));
    g.AddTransition(l, "ShootRifle", "Empty", When({Below(P::AimID, 0.1f), IfNot(P::Shoot), IfNot(P::Shooting)}, fade));
}
}  // namespace

// Sets one bit per bone, indexed by the HumanBone value. Hips, Spine and both legs stay out, which
// leaves the gait in charge of them while the arms aim.
BoneMask UpperBodyMask() {
    BoneMask m;
    for (HumanBone b :
         {HumanBone::Chest, HumanBone::Neck, HumanBone::Head, HumanBone::LeftUpperArm, HumanBone::LeftLowerArm,
          HumanBone::LeftHand, HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand}) {
        m.set(static_cast<std::size_t>(b));
    }
    return m;
}

std::shared_ptr<const AnimatorController> BuildHumanoidController() {
    HumanoidClips clips = HumanoidClips::Build();
    auto g = std::make_shared<AnimatorController>("Humanoid");
    AddParameters(*g);
    AddBaseLayer(*g, clips);
    AddUpperBodyLayer(*g, clips);
    return g;
}

// The function-local static is built by the first call, even if several threads arrive together,
// and later calls return the same pointer.
const std::shared_ptr<const AnimatorController>& SharedHumanoidController() {
    static const std::shared_ptr<const AnimatorController> shared = BuildHumanoidController();
    return shared;
}

}  // namespace rp
