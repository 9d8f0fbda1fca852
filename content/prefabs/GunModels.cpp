#include "content/prefabs/GunModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "weapons/GunInfo.h"
#include "weapons/GunModel.h"

namespace rp::GunModels {

namespace {

// How a gun is fed, which decides what hangs under (or beside) its body. InBody: nothing shows (a
// magazine in the grip, shells broken open into the barrels).
enum class Feed { InBody, Box, Curved, Drum, Tube, Belt };

// The proportions that tell one gun of a family from another, in metres.
struct Shape {
    float barrel;  // length of barrel in front of the body
    float body;    // slide or receiver length
    float fore;    // handguard or pump length, in front of the body
    float stock;   // 0 for none
    bool scope;
    Feed feed;
    float feedLength;
    int barrels;   // 1; 2 side by side; 6 in a rotating cluster
    Color accent;  // grip, stock and fore-end: polymer or wood
};

constexpr Color kPolymer{0.07f, 0.07f, 0.08f};
constexpr Color kWood{0.36f, 0.2f, 0.1f};
constexpr Color kTan{0.55f, 0.47f, 0.33f};
constexpr Color kOlive{0.22f, 0.26f, 0.17f};

// By GunName.
constexpr std::array<Shape, kGunNameCount> kShapes = {{
    {0.015f, 0.18f, 0.0f, 0.0f, false, Feed::InBody, 0.0f, 1, kPolymer},    // Pistol
    {0.28f, 0.26f, 0.18f, 0.3f, false, Feed::Curved, 0.2f, 1, kWood},       // AK47
    {0.015f, 0.21f, 0.0f, 0.0f, false, Feed::InBody, 0.0f, 1, kWood},       // M1911
    {0.22f, 0.28f, 0.2f, 0.26f, false, Feed::Box, 0.15f, 1, kTan},          // Scar
    {0.45f, 0.36f, 0.0f, 0.14f, false, Feed::Belt, 0.12f, 1, kOlive},       // HMG
    {0.08f, 0.2f, 0.06f, 0.0f, false, Feed::Box, 0.2f, 1, kPolymer},        // SMG
    {0.1f, 0.24f, 0.1f, 0.1f, false, Feed::Box, 0.12f, 1, kPolymer},        // PDR
    {0.75f, 0.34f, 0.0f, 0.3f, true, Feed::Box, 0.1f, 1, kOlive},           // AMRIFLE
    {0.22f, 0.24f, 0.16f, 0.24f, false, Feed::Box, 0.16f, 1, kPolymer},     // Carbine
    {0.42f, 0.2f, 0.16f, 0.32f, false, Feed::Tube, 0.0f, 1, kWood},         // Shotgun
    {0.55f, 0.3f, 0.22f, 0.32f, true, Feed::Box, 0.08f, 1, kOlive},         // Sniper
    {0.24f, 0.26f, 0.18f, 0.24f, false, Feed::Box, 0.16f, 1, kPolymer},     // M4
    {0.06f, 0.24f, 0.12f, 0.18f, false, Feed::Curved, 0.17f, 1, kPolymer},  // MP5
    {0.5f, 0.26f, 0.0f, 0.0f, false, Feed::Drum, 0.0f, 6, kPolymer},        // Minigun
    {0.36f, 0.16f, 0.0f, 0.3f, false, Feed::InBody, 0.0f, 2, kWood},        // Slugger
}};

constexpr Color kMetal{0.12f, 0.12f, 0.13f};
constexpr Color kGlass{0.08f, 0.1f, 0.14f};
// Bright whatever the light: the flash is pure glow on a black base.
constexpr Color kFlashGlow{1.0f, 0.72f, 0.22f};

struct Palette {
    std::shared_ptr<Material> body, metal, accent, glass, flash;
};

// One builder for one model: parts go under `root`, drawn in the palette's materials.
class Builder {
public:
    Builder(SceneObject& root, const Palette& p) : root_(root), p_(p) {}

    void Box(const char* name, const std::shared_ptr<Material>& m, Vector3 centre, Vector3 size, float tiltX = 0.0f) {
        Part(name, PrimitiveType::Box, m, centre, size, Quaternion::Euler(tiltX, 0.0f, 0.0f));
    }
    /// A cylinder lying along Z.
    void Tube(const char* name, const std::shared_ptr<Material>& m, Vector3 centre, float diameter, float length) {
        Part(name, PrimitiveType::Cylinder, m, centre, {diameter, length * 0.5f, diameter},
             Quaternion::Euler(90.0f, 0.0f, 0.0f));
    }
    /// A cylinder standing along Y (an ammunition drum).
    void Disc(const char* name, const std::shared_ptr<Material>& m, Vector3 centre, float diameter, float height) {
        Part(name, PrimitiveType::Cylinder, m, centre, {diameter, height * 0.5f, diameter}, Quaternion::identity());
    }
    void Grip(float tiltX = 14.0f) { Box("Grip", p_.accent, {0.0f, -0.01f, -0.01f}, {0.03f, 0.11f, 0.045f}, tiltX); }
    void Scope(float y, float z, float length) {
        Tube("Scope", p_.metal, {0.0f, y, z}, 0.038f, length);
        Tube("Lens", p_.glass, {0.0f, y, z + length * 0.5f}, 0.042f, 0.012f);
        Box("ScopeMount", p_.metal, {0.0f, y - 0.03f, z}, {0.02f, 0.03f, length * 0.5f});
    }
    /// The named points, at the end of a barrel whose tip is at `muzzle`.
    void Points(Vector3 muzzle, Vector3 leftHand, float flashSize) {
        Point(GunModel::kMuzzle, muzzle + Vector3{0.0f, 0.0f, 0.01f});
        Point(GunModel::kLeftHandTarget, leftHand);
        SceneObject& flash = SceneObject::Create(std::string(GunModel::kMuzzleFlash), &root_.transform());
        flash.transform().SetLocalPosition(muzzle + Vector3{0.0f, 0.0f, flashSize * 0.8f});
        flash.transform().SetLocalScale({flashSize, flashSize, flashSize * 1.8f});
        MeshRenderer& glow = flash.AddComponent<MeshRenderer>(PrimitiveMesh(PrimitiveType::Sphere), p_.flash);
        glow.castShadows = false;
        flash.SetActive(false);
    }

    const Palette& palette() const { return p_; }

private:
    void Part(const char* name, PrimitiveType type, const std::shared_ptr<Material>& m, Vector3 centre, Vector3 scale,
              const Quaternion& rotation) {
        SceneObject& o = SceneObject::Create(name, &root_.transform());
        o.transform().SetLocalPosition(centre);
        o.transform().SetLocalRotation(rotation);
        o.transform().SetLocalScale(scale);
        o.AddComponent<MeshRenderer>(PrimitiveMesh(type), m);
    }
    void Point(std::string_view name, Vector3 at) {
        SceneObject::Create(std::string(name), &root_.transform()).transform().SetLocalPosition(at);
    }

    SceneObject& root_;
    const Palette& p_;
};

// A slide over a short frame, the magazine inside the grip.
void Pistol(Builder& b, const Shape& s) {
    const Palette& p = b.palette();
    const float y = 0.075f, back = -0.04f, front = back + s.body;
    b.Box("Slide", p.body, {0.0f, y, (back + front) * 0.5f}, {0.028f, 0.032f, s.body});
    b.Box("Frame", p.metal, {0.0f, y - 0.027f, (back + front) * 0.5f - 0.01f}, {0.026f, 0.022f, s.body - 0.03f});
    b.Tube("Barrel", p.metal, {0.0f, y, front + s.barrel * 0.5f}, 0.016f, s.barrel);
    b.Box("TriggerGuard", p.metal, {0.0f, y - 0.05f, 0.035f}, {0.008f, 0.012f, 0.045f});
    b.Grip(16.0f);
    const Vector3 muzzle{0.0f, y, front + s.barrel};
    // The other hand cups the shooting hand from below and in front.
    b.Points(muzzle, {0.0f, -0.03f, 0.03f}, 0.05f);
}

// A receiver with a barrel and handguard in front, the magazine ahead of the grip, a stock behind.
void Rifle(Builder& b, const Shape& s) {
    const Palette& p = b.palette();
    const float y = 0.08f, back = -0.1f, front = back + s.body;
    b.Box("Receiver", p.body, {0.0f, y, (back + front) * 0.5f}, {0.05f, 0.065f, s.body});
    if (s.fore > 0.0f) b.Box("Handguard", p.accent, {0.0f, y, front + s.fore * 0.5f}, {0.044f, 0.05f, s.fore});
    const float barrelStart = front + s.fore * 0.5f;
    const float barrelLength = s.fore * 0.5f + s.barrel;
    b.Tube("Barrel", p.metal, {0.0f, y + 0.005f, barrelStart + barrelLength * 0.5f}, 0.024f, barrelLength);
    if (s.feed == Feed::Box || s.feed == Feed::Curved) {
        // A curved magazine leans forward as it hangs.
        const float lean = s.feed == Feed::Curved ? -18.0f : -4.0f;
        b.Box("Magazine", p.metal, {0.0f, y - 0.03f - s.feedLength * 0.5f, 0.07f}, {0.026f, s.feedLength, 0.045f},
              lean);
    }
    if (s.stock > 0.0f) {
        b.Box("Stock", p.accent, {0.0f, y - 0.015f, back - s.stock * 0.5f}, {0.04f, 0.075f, s.stock}, -4.0f);
    }
    if (s.scope) b.Scope(y + 0.065f, (back + front) * 0.5f + 0.03f, 0.26f);
    b.Grip();
    const Vector3 muzzle{0.0f, y + 0.005f, barrelStart + barrelLength};
    b.Points(muzzle, {0.0f, y - 0.04f, front + std::max(s.fore, 0.08f) * 0.5f}, 0.07f);
}

// A long barrel over a tube magazine with a pump around it, or two barrels side by side that
// break open for their shells.
void Shotgun(Builder& b, const Shape& s) {
    const Palette& p = b.palette();
    const float y = 0.08f, back = -0.08f, front = back + s.body;
    b.Box("Receiver", p.body, {0.0f, y, (back + front) * 0.5f}, {0.05f, 0.06f, s.body});
    const Vector3 muzzle{0.0f, y + 0.01f, front + s.barrel};
    if (s.feed != Feed::Tube) {
        for (float x : {-0.014f, 0.014f}) {
            b.Tube(x < 0 ? "BarrelLeft" : "BarrelRight", p.metal, {x, y + 0.01f, front + s.barrel * 0.5f}, 0.026f,
                   s.barrel);
        }
        b.Box("ForeEnd", p.accent, {0.0f, y - 0.015f, front + 0.1f}, {0.04f, 0.03f, 0.16f});
    } else {
        b.Tube("Barrel", p.metal, {0.0f, y + 0.012f, front + s.barrel * 0.5f}, 0.028f, s.barrel);
        b.Tube("MagazineTube", p.metal, {0.0f, y - 0.016f, front + s.barrel * 0.4f}, 0.02f, s.barrel * 0.8f);
        b.Box("Pump", p.accent, {0.0f, y - 0.016f, front + 0.04f + s.fore * 0.5f}, {0.038f, 0.036f, s.fore});
    }
    b.Box("Stock", p.accent, {0.0f, y - 0.03f, back - s.stock * 0.5f}, {0.042f, 0.08f, s.stock}, -8.0f);
    b.Grip(22.0f);
    b.Points(muzzle, {0.0f, y - 0.045f, front + 0.1f}, 0.09f);
}

// Belt-fed and anti-materiel guns: a heavy receiver, a thick barrel or a rotating cluster of six.
void Heavy(Builder& b, const Shape& s) {
    const Palette& p = b.palette();
    const float y = 0.1f, back = -0.12f, front = back + s.body;
    const Vector3 muzzle{0.0f, y, front + s.barrel};
    if (s.barrels == 6) {
        b.Tube("Housing", p.body, {0.0f, y, (back + front) * 0.5f}, 0.13f, s.body);
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * 1.0471976f;
            b.Tube("Barrel", p.metal, {0.038f * std::cos(a), y + 0.038f * std::sin(a), front + s.barrel * 0.5f}, 0.022f,
                   s.barrel);
        }
        b.Tube("BarrelClamp", p.metal, {0.0f, y, front + s.barrel * 0.75f}, 0.11f, 0.025f);
        if (s.feed == Feed::Drum) b.Disc("AmmoDrum", p.accent, {-0.11f, y - 0.02f, back + 0.1f}, 0.16f, 0.09f);
        b.Box("Handle", p.metal, {0.0f, y + 0.095f, (back + front) * 0.5f}, {0.02f, 0.02f, s.body * 0.7f});
        b.Box("FrontGrip", p.accent, {0.0f, y - 0.09f, front + 0.03f}, {0.03f, 0.1f, 0.035f});
        b.Grip();
        b.Points(muzzle, {0.0f, y - 0.12f, front + 0.03f}, 0.12f);
        return;
    }
    b.Box("Receiver", p.body, {0.0f, y, (back + front) * 0.5f}, {0.07f, 0.085f, s.body});
    const float shroud = s.feed == Feed::Belt ? s.barrel * 0.7f : 0.0f;
    if (shroud > 0.0f) b.Tube("Shroud", p.metal, {0.0f, y, front + shroud * 0.5f}, 0.06f, shroud);
    b.Tube("Barrel", p.metal, {0.0f, y, front + s.barrel * 0.5f}, 0.034f, s.barrel);
    b.Box("MuzzleBrake", p.metal, {0.0f, y, front + s.barrel - 0.03f}, {0.06f, 0.045f, 0.07f});
    if (s.feed == Feed::Belt) {
        b.Box("AmmoBox", p.accent, {-0.075f, y - 0.05f, back + 0.14f}, {0.07f, s.feedLength, 0.14f});
    } else {
        b.Box("Magazine", p.metal, {0.0f, y - 0.04f - s.feedLength * 0.5f, 0.06f}, {0.03f, s.feedLength, 0.06f});
    }
    if (s.stock > 0.0f) b.Box("Stock", p.accent, {0.0f, y - 0.01f, back - s.stock * 0.5f}, {0.045f, 0.09f, s.stock});
    if (s.scope) b.Scope(y + 0.08f, (back + front) * 0.5f, 0.3f);
    // A bipod folded down under the barrel's far end.
    for (float x : {-0.03f, 0.03f}) {
        b.Box(x < 0 ? "BipodLeft" : "BipodRight", p.metal, {x, y - 0.1f, front + s.barrel * 0.6f},
              {0.012f, 0.2f, 0.012f}, 20.0f);
    }
    b.Grip();
    b.Points(muzzle, {0.0f, y - 0.05f, front + 0.08f}, 0.1f);
}

}  // namespace

Prefab Make(const GunInfo& gun) {
    const Shape shape = kShapes[static_cast<std::size_t>(gun.data.gunName)];
    const Color colour = gun.textures.empty() ? kMetal : gun.textures.front().tint;
    // Every copy of one gun shares its materials, so a skin laid on them changes every copy at once.
    const Palette palette{Material::Create(colour), Material::Create(kMetal), Material::Create(shape.accent),
                          Material::Create(kGlass), Material::Create(Color::black(), kFlashGlow)};
    const GunFamily family = gun.family;
    return {std::string(ToString(gun.data.gunName)), [shape, palette, family](SceneObject& root) {
                AudioSource& source = root.AddComponent<AudioSource>();
                source.playOnAwake = false;
                source.spatialBlend = 1.0f;
                Builder b(root, palette);
                switch (family) {
                    case GunFamily::Pistol:
                        Pistol(b, shape);
                        break;
                    case GunFamily::Rifle:
                        Rifle(b, shape);
                        break;
                    case GunFamily::Shotgun:
                        Shotgun(b, shape);
                        break;
                    case GunFamily::Heavy:
                        Heavy(b, shape);
                        break;
                }
            }};
}

}  // namespace rp::GunModels
