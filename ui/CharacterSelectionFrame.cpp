/*
 * Pressing a card broadcasts its character, and the cards react to that broadcast rather than to
 * the press itself. Each enabled card compares the broadcast character with its own, so a single
 * event both raises the new card and lowers the old one without the cards knowing about each
 * other. A selection raised elsewhere moves them in the same way.
 */
#include "ui/CharacterSelectionFrame.h"

#include "core/CharacterData.h"
#include "core/GameController.h"
#include "core/UIEventManager.h"
#include "core/UISFX.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace rp {

namespace {
constexpr const char* kSelectedParameter = "Selected";
}  // namespace

void CharacterSelectionFrame::OnEnable() {
    UIEventManager::AddOnCharacterSelectedEventListener({this, &CharacterSelectionFrame::OnCharacterSelected});
}

void CharacterSelectionFrame::OnDisable() {
    UIEventManager::RemoveOnCharacterSelectedEventListener({this, &CharacterSelectionFrame::OnCharacterSelected});
}

void CharacterSelectionFrame::OnPointerDown(const PointerEventData&) {
    UIEventManager::InvokeOnCharacterSelectedEvent(characterData);
}

void CharacterSelectionFrame::OnCharacterSelected(CharacterData* data) {
    // Matched by id, not by address. A null broadcast, or a card without a character, counts as
    // not selected. With id 2 broadcast, the card of id 2 grows to 1.2 and the card of id 0 goes
    // back to 1.
    if (data && characterData && data->CharacterID == characterData->CharacterID) {
        OnSelected();
    } else {
        OnDeselected();
    }
}

void CharacterSelectionFrame::OnSelected() {
    ScaleTo(kSelectedScale);
    if (Animator* a = characterAnimator.get()) a->SetBool(kSelectedParameter, true);
    if (UISFX* sfx = UISFX::Instance.get()) sfx->PlayBtnSFX();
}

void CharacterSelectionFrame::OnDeselected() {
    ScaleTo(1.0f);
    if (Animator* a = characterAnimator.get()) a->SetBool(kSelectedParameter, false);
}

void CharacterSelectionFrame::OnClickSelect() { GameController::LoadScene("Gameplay"); }

void CharacterSelectionFrame::ScaleTo(float scale) {
    // A card pressed while it still grows in from the screen's opening would otherwise end at
    // whichever scale finished last.
    Tweens::Kill(transform());
    // The target is an absolute scale, so choosing the same card twice leaves it at 1.2.
    Tweens::Scale(transform(), scale, kScaleSeconds).SetEase(Ease::OutQuint);
}

}  // namespace rp
