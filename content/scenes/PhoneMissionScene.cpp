#include "content/scenes/PhoneMissionScene.h"

#include "ai/CitizenAIController.h"
#include "content/GameContent.h"
#include "content/prefabs/HumanTemplates.h"
#include "content/scenes/GameplayScene.h"
#include "missions/PhoneManager.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"

namespace rp {

void BuildPhoneMissionScene(Scene& scene, const GameContent& content) {
    BuildGameplayScene(scene, content);
    CitizenAIController* pool = FindObjectOfType<CitizenAIController>(true);
    if (!pool) pool = &SceneObject::Create("CitizenAIController").AddComponent<CitizenAIController>();
    pool->humanAI.clear();
    for (int look = 0; look < static_cast<int>(HumanTemplates::GangsterLooks().size()); ++look)
        pool->humanAI.push_back(HumanTemplates::Gangster(look, nullptr));
    pool->humanPopulation = PhoneManager::kMaxEnemies;
    // The gang is the mission's: a spawn point that took one for the street would leave the
    // mission short.
    pool->maxActivatedAICount = 0;
}

}  // namespace rp
