/*
 * Checks the path from a camera through a texture into the interface: the preview camera draws a
 * red box into the texture, a RawImage shows it over a green panel, and the tests read the final
 * picture. SetUp builds the whole scene and hands the texture, the preview camera and the raw
 * image to the tests as members. The fixture, the camera and the image each hold the texture, and
 * the last test makes all three let go.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRenderer.h"
#include "tests/render/RenderWorld.h"

namespace rp {
namespace {

/// A main camera looking at a blue box, and far off a second camera that draws a red box into
/// a texture, shown by the interface in the screen's left half over a green panel.
class RenderTextureTest : public test::RenderWorld {
protected:
    void SetUp() override {
        // The base class has to go first, since the lines below already use the world it prepares.
        RenderWorld::SetUp();
        world.engine().AddService<UiRenderer>();
        SceneObject::Create("Sun").AddComponent<Light>().shadows = false;

        SceneObject& main = SceneObject::Create("Main Camera");
        main.SetTag("MainCamera");
        main.AddComponent<Camera>();
        // Twenty units wide and high with its near face at z = 3.5, so the blue reaches well out
        // to the point sampled in the right half.
        Box({0, 0, 4}, Color::blue()).transform().SetLocalScale({20, 20, 1});

        texture = std::make_shared<RenderTexture>(64, 96);
        SceneObject& eye = SceneObject::Create("Preview Camera");
        eye.transform().SetPosition({100, 0, -3});
        preview = &eye.AddComponent<Camera>();
        preview->targetTexture = texture;
        preview->clearFlags = CameraClearFlags::SolidColor;
        preview->fieldOfView = 30.0f;
        Box({100, 0, 0}, Color::red());

        SceneObject& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        // Created before the picture, because siblings are drawn in order and the panel has to end
        // up beneath it.
        Widget("Panel", canvas.transform()).AddComponent<Image>().color = Color::green();
        image = &Widget("Picture", canvas.transform()).AddComponent<RawImage>();
        image->texture = texture;
    }

    static SceneObject& Box(Vector3 at, Color color) {
        SceneObject& o = SceneObject::Create("Box");
        o.transform().SetPosition(at);
        o.AddComponent<MeshRenderer>(PrimitiveType::Box, color);
        return o;
    }
    /// Covers the left half of the screen.
    static SceneObject& Widget(const char* name, Transform& parent) {
        SceneObject& o = SceneObject::Create(name, &parent);
        auto& rt = o.AddComponent<RectTransform>();
        // The anchors span the left half and the full height. With a sizeDelta of zero the
        // rectangle is exactly the anchored area, whatever size the screen has.
        rt.anchorMin = {0, 0};
        rt.anchorMax = {0.5f, 1};
        rt.sizeDelta = {0, 0};
        return o;
    }

    std::shared_ptr<RenderTexture> texture;
    Camera* preview = nullptr;
    RawImage* image = nullptr;
};

TEST_F(RenderTextureTest, ACameraDrawsIntoItsTextureAndTheInterfaceShowsIt) {
    const RgbaImage& img = Capture();
    const Color onScreen = img.Pixel(kWidth * 3 / 4, kHeight / 2);
    EXPECT_GT(onScreen.b, 0.4f) << "the main camera still draws the screen";
    EXPECT_LT(onScreen.r, 0.2f);
    const Color inPicture = img.Pixel(kWidth / 4, kHeight / 2);
    EXPECT_GT(inPicture.r, 0.4f) << "the preview's box in the interface";
    EXPECT_LT(inPicture.g, 0.2f);
    // Near the corner the preview holds only its background. SetUp picks no background colour, so
    // this rests on the camera's default one being see-through.
    const Color around = img.Pixel(4, 4);
    EXPECT_GT(around.g, 0.9f) << "the preview's clear background shows the panel beneath";
    EXPECT_LT(around.r, 0.1f);
    EXPECT_NE(texture->nativeTexture(), 0u);
    EXPECT_EQ(render->stats().cameras, 2);
}

TEST_F(RenderTextureTest, ATargetCameraMeasuresItsPictureNotTheScreen) {
    const Rect r = preview->pixelRect();
    EXPECT_EQ(r.width, 64.0f);
    EXPECT_EQ(r.height, 96.0f);
    // The projection has to take its shape from the texture, 64 / 96 or about 0.67, or the picture
    // would come out stretched.
    EXPECT_FLOAT_EQ(preview->aspect(), 64.0f / 96.0f);
}

TEST_F(RenderTextureTest, ATextureNobodyHoldsIsLeftOutOfTheFrame) {
    // This first frame puts the texture to use, so the second one shows that it can go away again,
    // not merely that it was absent from the start.
    Capture();
    preview->targetTexture.reset();
    image->texture.reset();
    // The camera and the image let go above, so this is the last of the scene's holds, and the
    // next frame has to do without the texture.
    texture.reset();
    const RgbaImage& img = Capture();
    EXPECT_GT(img.Pixel(kWidth / 4, kHeight / 2).g, 0.9f) << "only the panel is left in the left half";
}

}  // namespace
}  // namespace rp
