#pragma once
// Scenes described as data: a JSON file under the content folder listing
// objects (by template or empty), their pose, flags and children.
//
//   { "objects": [
//       { "name": "Tanah", "template": "Peta/Tanah", "position": [0, 0, 0],
//         "euler": [0, 0, 0], "scale": [1, 1, 1], "active": true,
//         "tag": "Untagged", "layer": 0, "children": [ ... ] } ] }
//
// Entries may also describe UI objects and game components (SceneUi.h).

#include <string>

namespace zup {

class SceneFile {
public:
    /// Registers a scene whose objects come from the resource at `resourcePath`
    /// ("Scenes/SCENEGAMEPLAY"). Problems are logged at load time; the
    /// objects before the fault stay.
    static void registerScene(const std::string& sceneName, const std::string& resourcePath);
    /// Builds the described objects into the active scene; false (logged) on
    /// a missing or malformed file, with nothing created.
    static bool build(const std::string& jsonText);
};

}  // namespace zup
