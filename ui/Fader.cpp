/*
 * Tweens the cover's alpha towards 1 or 0 in unscaled time, so a fade also runs while the game is
 * paused. The environment-loaded event starts the fade out. That path also hides the loading text
 * and sets the time scale to 1 straight away, while the cover is still fading.
 */
#include "ui/Fader.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "ui/GameTimeScale.h"

namespace rp {

namespace {

// Only the alpha is new; the colour is kept, rounded to its stored level. A channel of 0.5 gives
// 127.5, which rounds to 128 and becomes about 0.502.
Color WithCoverAlpha(const Color& c, float alpha) {
    return {Fader::EightBit(c.r), Fader::EightBit(c.g), Fader::EightBit(c.b), alpha};
}

}  // namespace

// Round half to even under the default rounding mode.
float Fader::EightBit(float c) { return std::nearbyint(255.0f * std::clamp(c, 0.0f, 1.0f)) / 255.0f; }

void Fader::OnEnable() { EventManager::AddOnEnvironmentLoadedEventListener({this, &Fader::FadeOut}); }

void Fader::OnDisable() { EventManager::RemoveOnEnvironmentLoadedEventListener({this, &Fader::FadeOut}); }

void Fader::SetFadeIn(bool value) {
    if (value)
        FadeIn();
    else
        FadeOut();
    // FadeIn leaves Faded alone, so this line is what makes it false after a fade in.
    Faded = !value;
}

void Fader::FadeIn() {
    Image* cover = fadeImage.get();
    if (!cover) return;
    // A finished fade out switched the object off, so it has to be on again for the cover to be
    // seen.
    cover->gameObject().SetActive(true);
    Tweens::ColorTo(*cover, WithCoverAlpha(cover->color, 1.0f), FadeTime).SetUnscaledTime();
}

void Fader::FadeOut() {
    if (SceneObject* text = LoadingTextOBJ.get()) text->SetActive(false);
    if (Image* cover = fadeImage.get()) {
        auto gone = [ref = Ref<Image>(cover)] {
            // The alpha is checked again because a fade in may have taken over; the cover then
            // stays on.
            if (Image* faded = ref.get(); faded && faded->color.a == 0.0f) faded->gameObject().SetActive(false);
        };
        Tween fade = Tweens::ColorTo(*cover, WithCoverAlpha(cover->color, 0.0f), FadeTime).SetUnscaledTime();
        fade.OnComplete(gone);
        // With nothing to run tweens the cover goes at once rather than hiding the game for good.
        if (!fade.IsActive()) {
            // The alpha must be 0 before gone() runs, or its check would leave the cover on.
            cover->color = WithCoverAlpha(cover->color, 0.0f);
            gone();
        }
    }
    Faded = true;
    SetGameTimeScale(1.0f, "faded_out");
}

}  // namespace rp
