/*
 * Puts the real character screen on a canvas of its own, with two hidden labelled panels for its
 * menu links to open. The panels come first because the links must hold their addresses when the
 * screen is built.
 */
#include "content/scenes/CharacterScreenScene.h"

#include "content/prefabs/CharacterScreen.h"
#include "content/prefabs/PopupScreens.h"
#include "content/prefabs/Widgets.h"
#include "content/scenes/DirectStartAds.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rp {

namespace {
/// A named full-screen panel standing in for a menu the screen leads to.
SceneObject& StandIn(Transform& canvas, const char* name) {
    Image& fill = Widgets::Fill(name, canvas, Color(0.1f, 0.11f, 0.14f));
    Widgets::Label("Name", fill.transform(), name, 72, {0.5f, 0.5f}, {1200, 120}).bold = true;
    // Hidden at the start, so a panel appears only when something follows the link to it.
    fill.gameObject().SetActive(false);
    return fill.gameObject();
}
}  // namespace

void BuildCharacterScreenScene(Scene&, const GameContent& content) {
    SceneObject& canvas = Widgets::Canvas("Menu Canvas");
    MenuLinks links;
    links.mainMenu = &StandIn(canvas.transform(), "MainMenu");
    links.modeMenu = &StandIn(canvas.transform(), "ModeSelection");
    BuildCharacterScreen(canvas.transform(), content, links).SetActive(true);
    BuildPopupScreens();
    StartAdsOnDirectStart(content);
}

}  // namespace rp
