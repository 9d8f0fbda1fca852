/*
 * Draws the title, a percentage and a progress bar over a full backdrop, then hands the last two
 * to a LoadingManager on the canvas. The text and bar start at rest here; the manager holds the
 * pointers to both.
 */
#include "content/scenes/LoadingScene.h"

#include "content/prefabs/Widgets.h"
#include "core/LoadingManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rp {

void BuildLoadingScene(Scene& /*scene*/) {
    SceneObject& canvas = Widgets::Canvas("Loading Canvas");
    Transform& root = canvas.transform();
    Widgets::Fill("Backdrop", root, Color(0.07f, 0.08f, 0.11f));
    Text& title = Widgets::Label("Title", root, "RIDGEPORT", 120, {0.5f, 0.62f}, {1400, 160});
    title.bold = true;
    title.color = Color(0.98f, 0.78f, 0.2f);
    Text& percent = Widgets::Label("Percent", root, "0 %", 48, {0.5f, 0.3f}, {600, 70});
    Slider& bar = Widgets::Bar("Progress", root, Color(0.98f, 0.78f, 0.2f), {0.5f, 0.22f}, {1100, 36});

    // The manager is added after its widgets, and its pointers are filled before this function
    // returns.
    LoadingManager& manager = canvas.AddComponent<LoadingManager>();
    manager.m_Text = &percent;
    manager.loadingSlider = &bar;
}

}  // namespace rp
