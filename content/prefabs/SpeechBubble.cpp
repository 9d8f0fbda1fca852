/*
 * Builds the story's speech bubble, hidden, and gives the GameManager the bubble's object and the
 * audio source for its voice. The source sits on the canvas, not on the bubble, so switching the
 * bubble off leaves it active. The typewriter sits on the label's own object and is given the OK
 * button, which starts switched off inside the bubble.
 */
#include "content/prefabs/SpeechBubble.h"

#include "content/prefabs/Widgets.h"
#include "gameplay/GameManager.h"
#include "missions/UITextTypeWriter.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rp {

namespace {
constexpr int kSortingOrder = 40;  // over the HUD (0), under the popups (50)
constexpr Vector2 kBubble{1480, 300};
constexpr Vector2 kButton{220, 88};
constexpr float kMargin = 48;
const Color kPanel(0.07f, 0.08f, 0.11f, 0.92f);
const Color kEdge(1.0f, 0.82f, 0.25f);
const Color kSpeech(0.95f, 0.95f, 0.97f);
const Color kOk(0.20f, 0.62f, 0.30f);
}  // namespace

void BuildSpeechBubble(GameManager& game) {
    SceneObject& canvas = Widgets::Canvas("Speech Canvas", kSortingOrder);
    AudioSource& voice = canvas.AddComponent<AudioSource>();
    voice.playOnAwake = false;
    game.voiceOverAudioSource = &voice;

    Image& bubble = Widgets::Box("SpeechBubble", canvas.transform(), kPanel, {0.5f, 0.0f}, kBubble, {0, 60});
    // The pivot on the lower edge makes the offset of 60 the clear space under the bubble.
    bubble.GetComponent<RectTransform>()->pivot = {0.5f, 0.0f};
    bubble.shape = ImageShape::RoundedRectangle;
    bubble.cornerRadius = 30;
    // The first child: the typewriter's label.
    Text& speech = Widgets::Label("Speech", bubble.transform(), "", 44, {0.0f, 1.0f},
                                  {kBubble.x - kButton.x - kMargin * 3, kBubble.y - kMargin * 2}, {kMargin, -kMargin});
    // The pivot matches the top-left anchor, so the offset is a plain margin. The width, 1480 -
    // 220 - 3 * 48 = 1116, ends the text at 1164, one margin short of the button's left edge at
    // 1212.
    speech.GetComponent<RectTransform>()->pivot = {0.0f, 1.0f};
    speech.alignment = TextAnchor::UpperLeft;
    speech.color = kSpeech;

    // A gold band along the top edge sets the story speaking apart from the HUD.
    Image& band = Widgets::Box("Band", bubble.transform(), kEdge, {0.5f, 1.0f}, {kBubble.x - 60, 8}, {0, -4});
    band.shape = ImageShape::RoundedRectangle;
    band.cornerRadius = 4;
    band.raycastTarget = false;

    Image& face = Widgets::Box("OkButton", bubble.transform(), kOk, {1.0f, 0.0f}, kButton, {-kMargin, kMargin});
    // Anchored and pivoted at the lower right corner, the button keeps one margin from both edges.
    face.GetComponent<RectTransform>()->pivot = {1.0f, 0.0f};
    face.shape = ImageShape::RoundedRectangle;
    face.cornerRadius = 20;
    Text& label = Widgets::Label("Text", face.transform(), "OK", 44, {0.5f, 0.5f}, kButton);
    label.bold = true;
    label.wrap = false;
    label.raycastTarget = false;
    Button& ok = face.gameObject().AddComponent<Button>();
    ok.targetGraphic = &face;
    // Switched off separately from the bubble, so showing the bubble does not by itself show OK.
    face.gameObject().SetActive(false);

    UITextTypeWriter& writer = speech.gameObject().AddComponent<UITextTypeWriter>();
    writer.button = &face.gameObject();

    // Hidden only once its contents are wired, so the GameManager receives a finished bubble that
    // it can simply switch on.
    bubble.gameObject().SetActive(false);
    game.speechBubble = &bubble.gameObject();
}

}  // namespace rp
