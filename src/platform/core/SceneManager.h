#pragma once
// Scenes registered by name and built in code when loaded. Loads asked for
// inside a frame happen at the end of that frame, so the caller's objects
// live until their current call returns.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace zup {

/// Fills a freshly created scene with its objects.
using SceneBuilder = std::function<void(Scene)>;

/// Progress of an asynchronous scene load or unload.
class AsyncOperation {
public:
    /// 0..0.9 while loading, held at 0.9 until activation is allowed, then 1.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void setAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    int priority() const { return priority_; }
    void setPriority(int priority) { priority_ = priority; }
    /// False when the scene does not exist; the operation is then done at once.
    bool succeeded() const { return succeeded_; }
    Event<AsyncOperation&> completed;

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
    bool succeeded_ = true;
    int priority_ = 0;
};

class SceneManager {
public:
    /// @name Registry
    ///@{
    /// Registers (or replaces) a scene; buildIndex -1 takes the next free index.
    static void registerScene(const std::string& name, SceneBuilder builder, int buildIndex = -1);
    static bool hasScene(const std::string& name);
    static std::vector<std::string> registeredScenes();
    ///@}

    /// @name Loading
    ///@{
    /// Loads a registered scene; false when unknown. Inside a frame it
    /// happens at the end of the frame; outside, at once.
    static bool loadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads over the coming frames; activation can be held at 90 %.
    static std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads a loaded scene over the coming frame; null when not loaded.
    static std::shared_ptr<AsyncOperation> unloadSceneAsync(Scene scene);
    /// An empty scene made at run time (loaded, additive); invalid when the name is taken.
    static Scene createScene(const std::string& name);
    ///@}

    /// @name Loaded scenes
    ///@{
    static Scene activeScene();
    /// False for scenes that are not loaded.
    static bool setActiveScene(Scene scene);
    static Scene getSceneByName(const std::string& name);
    static Scene getSceneByBuildIndex(int index);
    /// Loaded scenes, not counting the kept-across-loads scene.
    static int sceneCount();
    static Scene getSceneAt(int index);
    /// Every loaded scene, the kept-across-loads scene last.
    static std::vector<Scene> loadedScenes();
    /// The scene that keeps objects across single loads ("DontDestroyOnLoad").
    static Scene keptScene();
    /// Moves a root object into another loaded scene; false otherwise.
    static bool moveGameObjectToScene(GameObject* object, Scene scene);
    ///@}

    /// @name Notifications
    ///@{
    static Event<Scene, LoadSceneMode>& sceneLoaded();
    static Event<Scene>& sceneUnloaded();
    static Event<Scene, Scene>& activeSceneChanged();
    ///@}

    /// @name Called by the frame loop and the object model
    ///@{
    static void processPending();
    static bool isHandleLoaded(int handle);
    static std::string nameOf(int handle);
    static int buildIndexOf(int handle);
    /// Unloads everything and forgets the registry (tests, shutdown).
    static void reset();
    ///@}
};

/// Static start-up hooks, registered from anywhere (also during static
/// initialisation) and run by the frame loop around the first scene.
class StartupHooks {
public:
    static void addBeforeFirstScene(std::function<void()> hook);
    static void addAfterFirstScene(std::function<void()> hook);
    static void runBeforeFirstScene();
    static void runAfterFirstScene();
    static void clear();
};

}  // namespace zup
