/*
 * Declares static, stateless calls that load, unload and query scenes by name or build index, so
 * callers need no loader object.
 */
#pragma once

#include <memory>
#include <string_view>

#include "platform/scene/SceneLoader.h"

namespace rp {

/// Static face of the current engine's scene loader, as the game's code calls it.
class SceneManager {
public:
    static void LoadScene(std::string_view name);
    // An index with no registered scene logs an error and loads nothing.
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Null for an index with no registered scene, so test the result before use.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static Scene& GetActiveScene();
    static bool SetActiveScene(Scene& scene);
    static Scene* GetSceneByName(std::string_view name);
    static int sceneCount();
    static int sceneCountInBuildSettings();
};

}  // namespace rp
