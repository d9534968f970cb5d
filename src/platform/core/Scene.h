#pragma once
// A scene as the game holds it: a small value naming a loaded scene.

#include <string>
#include <vector>

namespace zup {

class GameObject;

enum class LoadSceneMode { Single, Additive };

struct Scene {
    static constexpr int kNone = 0;
    static constexpr int kTemplateStorage = -1;

    int handle = kNone;

    /// True for a scene that exists (loaded or loading).
    bool isValid() const;
    bool isLoaded() const;
    /// Empty for an invalid scene.
    std::string name() const;
    int buildIndex() const;
    size_t rootCount() const;
    std::vector<GameObject*> getRootGameObjects() const;
    /// The object at "Root/child/..." in this scene (inactive ones too); null when missing or empty.
    GameObject* findPath(const std::string& path) const;
    bool operator==(const Scene&) const = default;
};

}  // namespace zup
