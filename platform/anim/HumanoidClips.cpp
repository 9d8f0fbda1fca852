/*
 * Builds a set of humanoid animation clips from formulas instead of keyframes: each clip holds a
 * function that turns a phase p into bone angles in degrees and a hips offset. The samplers share
 * a few curves over p and some base poses, and keep no state between calls. Many write a base pose
 * first and then overwrite single bones, so the order of lines inside a sampler matters. Bones a
 * sampler does not write keep what the pose already held.
 */
#include "platform/anim/HumanoidClips.h"

#include <cmath>
#include <utility>

#include "platform/math/Mathf.h"

namespace rp {

namespace {
using B = HumanBone;
constexpr float kTau = 2.0f * Mathf::PI;

/// Quaternion::Euler, skipping the axes a pose leaves at zero: most bones turn about one axis
/// only, and a crowd samples several clips per person per frame.
Quaternion E(float x, float y = 0.0f, float z = 0.0f) {
    // A quaternion stores the sine and cosine of half the angle: 90 degrees gives 0.707 on the
    // chosen axis and 0.707 in w.
    auto about = [](float degrees, float Quaternion::*axis) {
        float half = degrees * Mathf::Deg2Rad * 0.5f;
        Quaternion q{0, 0, 0, std::cos(half)};
        q.*axis = std::sin(half);
        return q;
    };
    // The product is y * x * z with the zero axes left out, so y must multiply from the left and z
    // from the right; swapping sides changes poses that turn about several axes.
    Quaternion q = x != 0.0f ? about(x, &Quaternion::x) : Quaternion::identity();
    if (y != 0.0f) q = about(y, &Quaternion::y) * q;
    if (z != 0.0f) q = q * about(z, &Quaternion::z);
    return q;
}
// The offset counts in cycles, not radians: 0.25 is a quarter turn ahead, so Sin(p, 0.25f) starts
// at 1.
float Sin(float phase, float offset = 0.0f) { return std::sin(kTau * (phase + offset)); }
float Cos(float phase, float offset = 0.0f) { return std::cos(kTau * (phase + offset)); }
/// 0 before `from`, easing to 1 at `to`.
float Ease(float p, float from, float to) { return Mathf::SmoothStep(0.0f, 1.0f, Mathf::InverseLerp(from, to, p)); }
/// Rises from 0 at `start` to 1 at `peak`, falls back to 0 at `end`.
float Bump(float p, float start, float peak, float end) {
    // Both halves give 1 at the peak, so the curve does not jump there. With start 0, peak 0.2 and
    // end 0.5, p = 0.1 and p = 0.35 both give 0.5.
    return p <= peak ? Ease(p, start, peak) : 1.0f - Ease(p, peak, end);
}
float Mix(float a, float b, float t) { return a + (b - a) * t; }

// Returns a pointer to a clip that can still be changed, so Build can add root velocity and events
// before storing it.
std::shared_ptr<AnimationClip> Make(const char* name, float length, bool loop, AnimationClip::Sampler f) {
    return std::make_shared<AnimationClip>(name, length, loop, std::move(f));
}

void RelaxedArms(HumanPose& o) {
    // Left and right mirror each other by flipping the sign of z and keeping x; the symmetric
    // poses below follow the same rule.
    o[B::LeftUpperArm] = E(0, 0, -6);
    o[B::RightUpperArm] = E(0, 0, 6);
    o[B::LeftLowerArm] = E(-10);
    o[B::RightLowerArm] = E(-10);
}

/// Fists up in front of the face, weight on a short stance.
void Guard(HumanPose& o) {
    // The punches repeat these arm angles as the start values of their Mix calls. Change them
    // together, or the striking arm no longer starts from the guard.
    o[B::LeftUpperArm] = E(-55, 0, 20);
    o[B::RightUpperArm] = E(-55, 0, -20);
    o[B::LeftLowerArm] = E(-110);
    o[B::RightLowerArm] = E(-110);
    o[B::LeftUpperLeg] = E(-15);
    o[B::RightUpperLeg] = E(10);
    o[B::LeftLowerLeg] = E(15);
    o[B::RightLowerLeg] = E(15);
    o[B::Spine] = E(6);
    o.hipsOffset = {0.0f, -0.04f, 0.0f};
}

// Build fills this by position, so the order of the fields is part of the data: {25, 35, 18, ...}
// means thigh 25, knee 35, arm 18.
struct Gait {
    float thigh;  ///< degrees of leg swing each way
    float knee;   ///< extra knee bend through the swing
    float arm;    ///< degrees of arm swing each way
    float elbow;  ///< forearm bend
    float lean;   ///< spine tilt forward
    float bob;    ///< metres the hips dip twice a cycle
};

AnimationClip::Sampler GaitSampler(Gait g) {
    // The gait is captured by value because the sampler outlives the argument. A p of 1 is one
    // full stride with both legs.
    return [g](float p, HumanPose& o) {
        float s = Sin(p);
        float c = Cos(p);
        // A knee keeps at least 8 degrees and bends further only in its own half of the cycle. For
        // the walk at p = 0, c is 1, so the left knee is at 8 + 35 = 43 and the right at 8.
        float leftKnee = 8.0f + g.knee * std::max(0.0f, c);
        float rightKnee = 8.0f + g.knee * std::max(0.0f, -c);
        o[B::LeftUpperLeg] = E(-g.thigh * s);
        o[B::RightUpperLeg] = E(g.thigh * s);
        o[B::LeftLowerLeg] = E(leftKnee);
        o[B::RightLowerLeg] = E(rightKnee);
        // Thigh and knee angles add up to the tilt of the shin, and the foot takes back 40 percent
        // of it: at p = 0 in the walk, -0.4 * 43 = -17.2 degrees.
        o[B::LeftFoot] = E(-0.4f * (leftKnee - g.thigh * s));
        o[B::RightFoot] = E(-0.4f * (rightKnee + g.thigh * s));
        // Each arm swings against the leg on its own side, hence the opposite sign to the thighs.
        o[B::LeftUpperArm] = E(g.arm * s, 0, -6);
        o[B::RightUpperArm] = E(-g.arm * s, 0, 6);
        o[B::LeftLowerArm] = E(-g.elbow);
        o[B::RightLowerArm] = E(-g.elbow);
        // The turns of hips, chest and head are -4, 7 and -3 times s and add up to 0, which keeps
        // the face roughly forward while the body twists.
        o[B::Hips] = E(0, -4.0f * s, 0);
        o[B::Spine] = E(g.lean);
        o[B::Chest] = E(g.lean * 0.3f, 7.0f * s, 0);
        o[B::Head] = E(-g.lean * 0.8f, -3.0f * s, 0);
        // Cos(2p) runs twice per stride: the hips are lowest at p = 0 and 0.5, where the FootStep
        // events sit, and back at rest height at 0.25 and 0.75.
        o.hipsOffset = {0.0f, -g.bob * (0.5f + 0.5f * Cos(2.0f * p)), 0.0f};
    };
}

/// Lying on the back at k = 1, standing at k = 0; the knees give way on the way between.
void Collapse(HumanPose& o, float k, float buckle) {
    // k lays the body down and buckle bends the legs on the way. With both at 0 the arms match
    // RelaxedArms and the other bones are unturned, so the pose is a plain stand.
    o[B::Hips] = E(-90.0f * k, 0, 0);
    o.hipsOffset = {0.0f, -0.86f * k, -0.1f * k};
    o[B::Spine] = E(-8.0f * k);
    o[B::Head] = E(-10.0f * k, 30.0f * k, 0);
    o[B::LeftUpperArm] = E(-20.0f * k, 0, -6.0f - 60.0f * k);
    o[B::RightUpperArm] = E(-10.0f * k, 0, 6.0f + 75.0f * k);
    o[B::LeftLowerArm] = E(-10.0f - 30.0f * k);
    o[B::RightLowerArm] = E(-10.0f);
    o[B::LeftUpperLeg] = E(-35.0f * buckle, 0, -8.0f * k);
    o[B::RightUpperLeg] = E(-20.0f * buckle - 10.0f * k, 0, 6.0f * k);
    o[B::LeftLowerLeg] = E(70.0f * buckle + 5.0f * k);
    o[B::RightLowerLeg] = E(50.0f * buckle + 25.0f * k);
}

void PistolAim(HumanPose& o, float sway) {
    // The same sway goes to both upper arms so the hands move together. Hips and legs are not
    // written.
    o[B::RightUpperArm] = E(-88.0f + sway, 0, -4);
    o[B::RightLowerArm] = E(0);
    o[B::LeftUpperArm] = E(-75.0f + sway, 0, 35);
    o[B::LeftLowerArm] = E(-35);
    o[B::Chest] = E(0, -6, 0);
    o[B::Head] = E(4, 4, 0);
}

void RifleAim(HumanPose& o, float sway) {
    o[B::RightUpperArm] = E(-30.0f + sway, 0, 30);
    o[B::RightLowerArm] = E(-85);
    o[B::LeftUpperArm] = E(-78.0f + sway, 0, 22);
    o[B::LeftLowerArm] = E(-20);
    // Neck and head together turn back 14 degrees against the 12 of the chest, so the face stays
    // roughly on the target line.
    o[B::Chest] = E(0, 12, 0);
    o[B::Neck] = E(0, -6, 0);
    o[B::Head] = E(6, -8, 0);
}
}  // namespace

// Looping clips use whole sine cycles, or a Bump that is back at 0 by the end, so the pose at p =
// 1 equals the one at p = 0; a new curve must keep this or the loop will jump.
HumanoidClips HumanoidClips::Build() {
    HumanoidClips c;

    c.idle = Make("Idle", 3.0f, true, [](float p, HumanPose& o) {
        RelaxedArms(o);
        float breath = Sin(p);
        o[B::Chest] = E(1.5f * breath);
        // Offsets keep the parts from moving in step: the chest peaks at p = 0.25, the spine at 0,
        // the head's turn at 0.65.
        o[B::Spine] = E(0, 2.0f * Sin(p, 0.25f), 0);
        o[B::Head] = E(2.0f + Sin(p, 0.2f), 3.0f * Sin(p, 0.6f), 0);
        o[B::LeftUpperArm] = E(0, 0, -6.0f - 1.5f * breath);
        o[B::RightUpperArm] = E(0, 0, 6.0f + 1.5f * breath);
        o.hipsOffset = {0.01f * Sin(p, 0.25f), 0.0f, 0.0f};
    });
    auto walk = Make("Walk", 1.0f, true, GaitSampler({25, 35, 18, 12, 3, 0.03f}));
    // The gait swings the legs in place and never moves the hips forward; travel comes only from
    // the root velocity.
    walk->SetRootVelocity({0, 0, kWalkSpeed * 1.0f}).AddEvent("FootStep", 0.0f).AddEvent("FootStep", 0.5f);
    c.walk = walk;
    auto run = Make("Run", 0.7f, true, GaitSampler({42, 75, 35, 85, 9, 0.05f}));
    run->SetRootVelocity({0, 0, kRunSpeed}).AddEvent("FootStep", 0.0f).AddEvent("FootStep", 0.5f);
    c.run = run;
    auto sprint = Make("Sprint", 0.6f, true, GaitSampler({55, 95, 50, 95, 16, 0.06f}));
    sprint->SetRootVelocity({0, 0, kSprintSpeed}).AddEvent("FootStep", 0.0f).AddEvent("FootStep", 0.5f);
    c.sprint = sprint;

    c.jump = Make("Jump", 0.5f, false, [](float p, HumanPose& o) {
        // The three phases overlap: the crouch peaks at 0.15 and is gone by 0.35, the arms reach
        // from 0.1, and the legs tuck from 0.25. The clip ends with the legs still tucked.
        float crouch = Bump(p, 0.0f, 0.15f, 0.35f);
        float tuck = Ease(p, 0.25f, 0.8f);
        float reach = Ease(p, 0.1f, 0.45f);
        o[B::LeftUpperLeg] = E(-35.0f * crouch - 30.0f * tuck);
        o[B::RightUpperLeg] = E(-35.0f * crouch - 10.0f * tuck);
        o[B::LeftLowerLeg] = E(60.0f * crouch + 50.0f * tuck);
        o[B::RightLowerLeg] = E(60.0f * crouch + 25.0f * tuck);
        o[B::LeftUpperArm] = E(-70.0f * reach + 20.0f * crouch, 0, -12);
        o[B::RightUpperArm] = E(-70.0f * reach + 20.0f * crouch, 0, 12);
        o[B::LeftLowerArm] = E(-25);
        o[B::RightLowerArm] = E(-25);
        o[B::Spine] = E(15.0f * crouch - 5.0f * reach);
        o.hipsOffset = {0.0f, -0.18f * crouch, 0.0f};
    });
    c.fall = Make("Fall", 0.8f, true, [](float p, HumanPose& o) {
        float s = Sin(p);
        // Upper arms move as mirror images, but forearms and thighs take s with opposite signs:
        // the thighs are at -13 and -20 for s = 1, and at -37 and 4 for s = -1.
        o[B::LeftUpperArm] = E(-20.0f, 0, -70.0f + 10.0f * s);
        o[B::RightUpperArm] = E(-20.0f, 0, 70.0f - 10.0f * s);
        o[B::LeftLowerArm] = E(-30.0f - 10.0f * s);
        o[B::RightLowerArm] = E(-30.0f + 10.0f * s);
        o[B::LeftUpperLeg] = E(-25.0f + 12.0f * s);
        o[B::RightUpperLeg] = E(-8.0f - 12.0f * s);
        o[B::LeftLowerLeg] = E(35);
        o[B::RightLowerLeg] = E(25);
        o[B::Spine] = E(-4);
        o[B::Head] = E(10);
    });
    c.land = Make("Land", 0.4f, false, [](float p, HumanPose& o) {
        // Starts at full depth, holds it until 0.15 and then rises, ending in the RelaxedArms
        // stand.
        float k = 1.0f - Ease(p, 0.15f, 1.0f);
        RelaxedArms(o);
        o[B::LeftUpperLeg] = E(-50.0f * k);
        o[B::RightUpperLeg] = E(-45.0f * k);
        o[B::LeftLowerLeg] = E(95.0f * k);
        o[B::RightLowerLeg] = E(90.0f * k);
        // Thigh and knee sum to 45 degrees at k = 1, so -40 brings the sole almost level.
        o[B::LeftFoot] = E(-40.0f * k);
        o[B::RightFoot] = E(-40.0f * k);
        o[B::Spine] = E(25.0f * k);
        o[B::LeftUpperArm] = E(-25.0f * k, 0, -15.0f * k - 6.0f);
        o[B::RightUpperArm] = E(-25.0f * k, 0, 15.0f * k + 6.0f);
        o.hipsOffset = {0.0f, -0.26f * k, 0.0f};
    });

    auto punch1 = Make("Punch1", 0.45f, false, [](float p, HumanPose& o) {
        Guard(o);
        // The arm is fully out at 0.38, just before the FirstPunch event at 0.4; move the two
        // together.
        float k = Bump(p, 0.1f, 0.38f, 0.85f);
        o[B::RightUpperArm] = E(Mix(-55, -88, k), 0, Mix(-20, -4, k));
        o[B::RightLowerArm] = E(Mix(-110, -5, k));
        o[B::Chest] = E(0, -25.0f * k, 0);
        o[B::Spine] = E(6.0f + 4.0f * k, -10.0f * k, 0);
        o[B::Head] = E(0, 20.0f * k, 0);
    });
    punch1->SetRootVelocity({0, 0, 0.4f}).AddEvent("FirstPunch", 0.4f);
    c.punch1 = punch1;
    auto punch2 = Make("Punch2", 0.5f, false, [](float p, HumanPose& o) {
        Guard(o);
        // This peak falls exactly on the SecondPunch event. The twist is opposite to the first
        // punch, and the forearm stays bent at -45.
        float k = Bump(p, 0.1f, 0.4f, 0.9f);
        o[B::LeftUpperArm] = E(Mix(-55, -85, k), 0, Mix(20, 12, k));
        o[B::LeftLowerArm] = E(Mix(-110, -45, k));
        o[B::Chest] = E(0, 30.0f * k, 0);
        o[B::Spine] = E(6.0f + 5.0f * k, 10.0f * k, 0);
        o[B::Head] = E(0, -22.0f * k, 0);
        o[B::RightUpperLeg] = E(10.0f + 8.0f * k);
    });
    punch2->SetRootVelocity({0, 0, 0.4f}).AddEvent("SecondPunch", 0.4f);
    c.punch2 = punch2;
    auto kick = Make("Kick", 0.6f, false, [](float p, HumanPose& o) {
        Guard(o);
        float lift = Bump(p, 0.05f, 0.35f, 0.9f);
        // The knee folds and opens again within the longer lift. By 0.45, when FirstKick fires,
        // chamber is back at 0 and the leg is extended with lift still about 0.91.
        float chamber = Bump(p, 0.05f, 0.25f, 0.45f);
        o[B::RightUpperLeg] = E(-90.0f * lift);
        o[B::RightLowerLeg] = E(15.0f + 95.0f * chamber);
        o[B::RightFoot] = E(-30.0f * lift);
        o[B::LeftLowerLeg] = E(15.0f + 10.0f * lift);
        o[B::Spine] = E(6.0f - 18.0f * lift);
        o[B::Chest] = E(0, -10.0f * lift, 0);
        o[B::LeftUpperArm] = E(-55.0f, 0, 20.0f - 35.0f * lift);
    });
    kick->SetRootVelocity({0, 0, 0.3f}).AddEvent("FirstKick", 0.45f);
    c.kick = kick;

    c.aimPistol = Make("AimPistol", 2.0f, true, [](float p, HumanPose& o) { PistolAim(o, 0.8f * Sin(p)); });
    c.shootPistol = Make("ShootPistol", 0.3f, true, [](float p, HumanPose& o) {
        // At the peak the arm stands at -88 - 14 = -102 degrees. From 0.7 on the recoil is 0 and
        // the pose equals the steady aim, ready for the next loop.
        float recoil = Bump(p, 0.0f, 0.08f, 0.7f);
        PistolAim(o, 0.0f);
        o[B::RightUpperArm] = E(-88.0f - 14.0f * recoil, 0, -4);
        o[B::RightLowerArm] = E(-18.0f * recoil);
        o[B::Head] = E(4.0f - 3.0f * recoil, 4, 0);
    });
    c.aimRifle = Make("AimRifle", 2.0f, true, [](float p, HumanPose& o) { RifleAim(o, 0.8f * Sin(p)); });
    c.shootRifle = Make("ShootRifle", 0.15f, true, [](float p, HumanPose& o) {
        float recoil = Bump(p, 0.0f, 0.15f, 0.8f);
        // Recoil is passed as sway so that both arms kick together; the chest is then rewritten
        // and must repeat the 12 degree turn of RifleAim.
        RifleAim(o, -4.0f * recoil);
        o[B::Chest] = E(-4.0f * recoil, 12, 0);
    });

    c.hurt = Make("Hurt", 0.45f, false, [](float p, HumanPose& o) {
        RelaxedArms(o);
        float k = Bump(p, 0.0f, 0.15f, 1.0f);
        o[B::Spine] = E(-14.0f * k);
        o[B::Chest] = E(-10.0f * k, 8.0f * k, 0);
        o[B::Head] = E(-22.0f * k);
        o[B::LeftUpperArm] = E(-20.0f * k, 0, -6.0f - 25.0f * k);
        o[B::RightUpperArm] = E(-20.0f * k, 0, 6.0f + 25.0f * k);
        o[B::LeftUpperLeg] = E(10.0f * k);
        o[B::RightLowerLeg] = E(20.0f * k);
        o.hipsOffset = {0.0f, -0.03f * k, -0.06f * k};
    });
    // The knees bend most at p = 0.3, when k is only about 0.23; from 0.75 on the body lies still.
    c.dead = Make("Dead", 1.0f, false,
                  [](float p, HumanPose& o) { Collapse(o, Ease(p, 0.1f, 0.75f), Bump(p, 0.0f, 0.3f, 0.75f)); });
    // At p = 0 this gives k = 1 and buckle = 0, the very pose the Dead clip ends in, so one
    // continues the other.
    c.revive = Make("Revive", 1.2f, false,
                    [](float p, HumanPose& o) { Collapse(o, 1.0f - Ease(p, 0.1f, 0.9f), Bump(p, 0.1f, 0.5f, 0.95f)); });

    c.sitInCar = Make("SitInCar", 3.0f, true, [](float p, HumanPose& o) {
        float steer = 4.0f * Sin(p);
        o.hipsOffset = {0.0f, -0.5f, 0.0f};
        o[B::LeftUpperLeg] = E(-85, 0, -4);
        o[B::RightUpperLeg] = E(-85, 0, 4);
        o[B::LeftLowerLeg] = E(75);
        o[B::RightLowerLeg] = E(75);
        o[B::LeftFoot] = E(-10);
        o[B::RightFoot] = E(-10);
        o[B::Spine] = E(-8);
        o[B::Head] = E(6);
        // Opposite signs move one arm up as the other goes down: -46 and -54 at steer = 4.
        o[B::LeftUpperArm] = E(-50.0f + steer, 0, 12);
        o[B::RightUpperArm] = E(-50.0f - steer, 0, -12);
        o[B::LeftLowerArm] = E(-40);
        o[B::RightLowerArm] = E(-40);
    });
    c.rideBike = Make("RideBike", 2.0f, true, [](float p, HumanPose& o) {
        float sway = 2.0f * Sin(p);
        o.hipsOffset = {0.0f, -0.3f, -0.05f};
        o[B::LeftUpperLeg] = E(-60, 0, -15);
        o[B::RightUpperLeg] = E(-60, 0, 15);
        o[B::LeftLowerLeg] = E(75);
        o[B::RightLowerLeg] = E(75);
        o[B::Spine] = E(25, 0, sway);
        o[B::Chest] = E(10);
        o[B::Head] = E(-25);
        o[B::LeftUpperArm] = E(-65, 0, -12);
        o[B::RightUpperArm] = E(-65, 0, 12);
        o[B::LeftLowerArm] = E(-20);
        o[B::RightLowerArm] = E(-20);
    });
    c.hostageTied = Make("HostageTied", 3.0f, true, [](float p, HumanPose& o) {
        // Repeat restarts the phase halfway, giving two struggles per loop, with peaks at p = 0.1
        // and 0.6 and a rest after each. Sin(p) has opposite signs at those peaks, so the spine
        // twists to the other side the second time.
        float struggle = Bump(Mathf::Repeat(p * 2.0f, 1.0f), 0.0f, 0.2f, 0.5f);
        o.hipsOffset = {0.0f, -0.5f, -0.1f};
        o[B::LeftUpperLeg] = E(-5);
        o[B::RightUpperLeg] = E(-5);
        o[B::LeftLowerLeg] = E(95);
        o[B::RightLowerLeg] = E(95);
        o[B::LeftFoot] = E(-60);
        o[B::RightFoot] = E(-60);
        o[B::Spine] = E(8.0f + 3.0f * struggle, 6.0f * struggle * Sin(p), 0);
        o[B::Chest] = E(6);
        o[B::Head] = E(25.0f - 12.0f * struggle, 10.0f * Sin(p, 0.3f), 0);
        o[B::LeftUpperArm] = E(30, 0, 14.0f - 4.0f * struggle);
        o[B::RightUpperArm] = E(30, 0, -14.0f + 4.0f * struggle);
        o[B::LeftLowerArm] = E(-50, -40, 0);
        o[B::RightLowerArm] = E(-50, 40, 0);
    });
    c.wave = Make("Wave", 1.2f, true, [](float p, HumanPose& o) {
        RelaxedArms(o);
        o[B::RightUpperArm] = E(-10, 0, 150);
        // Only the forearm swings, 25 degrees each way once per loop; the upper arm stays raised
        // and the left arm keeps its relaxed pose.
        o[B::RightLowerArm] = E(0, 0, 25.0f * Sin(p));
        o[B::Chest] = E(0, 0, -4);
        o[B::Head] = E(-4, 6, 4);
    });
    return c;
}

}  // namespace rp
