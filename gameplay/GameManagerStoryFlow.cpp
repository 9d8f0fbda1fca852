/*
 * Passes what the story levels ask for on to the GameManager registered in GameManager::Instance.
 * Nothing is cached: each call looks the instance up again, so an answer follows whichever manager
 * is registered at that moment. SetCurrentLevel does more than forward, since it also copies the
 * level's reward and screen time into the manager.
 */
#include "gameplay/GameManagerStoryFlow.h"

#include "gameplay/GameManager.h"
#include "missions/DisableSelf.h"
#include "missions/StoryModeLevelData.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {
GameManager* Game() { return GameManager::Instance.get(); }
}  // namespace

void GameManagerStoryFlow::SpawnPlayer(const SceneObject& at) {
    if (GameManager* game = Game()) game->SpawnPlayer(at);
}
SceneObject* GameManagerStoryFlow::player() const { return Game() ? Game()->player.get() : nullptr; }

void GameManagerStoryFlow::SetCurrentLevel(StoryModeLevelData* level) {
    GameManager* game = Game();
    if (!game) return;
    game->currentLevel = level;
    // A null level clears the current one but leaves the last reward and screen time in place.
    if (!level) return;
    game->levelCompleteCash = level->levelCompleteCash;
    game->missionCompleteScreenTime = static_cast<float>(level->completeScreenTime);
    // DisableSelf reads its time when the screen is enabled, so the value has to be here before
    // the screen is shown; a later change affects only the next showing.
    if (SceneObject* screen = game->missionCompleteScreen.get())
        if (DisableSelf* timer = screen->GetComponent<DisableSelf>()) timer->time = level->completeScreenTime;
}
StoryModeLevelData* GameManagerStoryFlow::currentLevel() const { return Game() ? Game()->currentLevel.get() : nullptr; }
SceneObject* GameManagerStoryFlow::UI() const { return Game() ? Game()->UI.get() : nullptr; }
SceneObject* GameManagerStoryFlow::speechBubble() const { return Game() ? Game()->speechBubble.get() : nullptr; }
AudioSource* GameManagerStoryFlow::voiceOverAudioSource() const {
    return Game() ? Game()->voiceOverAudioSource.get() : nullptr;
}
MinimapRenderer* GameManagerStoryFlow::minimapRenderer() const {
    return Game() ? Game()->minimapRenderer.get() : nullptr;
}
RouteFinder* GameManagerStoryFlow::routes() const { return Game() ? Game()->routes.get() : nullptr; }
void GameManagerStoryFlow::OnMissioComplete() {
    if (GameManager* game = Game()) game->OnMissioComplete();
}

}  // namespace rp
