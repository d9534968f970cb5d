#pragma once
// UI objects of scene files: each object entry may carry these sections.
//
//   "rect":   {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//              "position": [x, y], "size": [w, h]}           (a RectTransform)
//   "canvas": {"order": 0, "reference": [1920, 1080], "match": 0.5}
//             (an overlay canvas with a scaler and a graphic ray caster)
//   "image":  {"color": [r, g, b, a], "sprite": "HudZup/kotak_r20", "sliced": true, "raycast": true}
//   "text":   {"text": "GAS", "size": 36, "color": [...], "align": "center", "bold": false}
//   "button": {"onClick": [{"target": "Canvas/Panel", "method": "Name"}]}
//   "slider": {"min": 0, "max": 1, "value": 0, "fill": "Fill Area/Fill", "handle": "Handle Area/Handle"}
//   "input":  {"text": "Text", "placeholder": "Placeholder"}     (child paths)
//   "scroll": {"content": "Viewport/Content", "viewport": "Viewport"}
//   "group":  {"alpha": 1, "interactable": true, "blocksRaycasts": true}
//   "components": ["KindName", "KindName:argument"]           (registered kinds)
//
// Listener targets are scene paths from a root object of the loaded file;
// methods and component kinds are registered by name before the load. A
// name nobody registered (its feature is not installed) is skipped with a
// warning; wrong types refuse the whole file.
#include <functional>
#include <string>
#include <vector>

namespace zup {

class GameObject;
class JsonValue;

class SceneUi {
public:
    using ComponentMaker = std::function<void(GameObject& object, const std::string& argument)>;
    using Method = std::function<void(GameObject& target)>;

    /// A component kind scene files may name; a later registration replaces it.
    static void registerComponent(const std::string& kind, ComponentMaker maker);
    /// A method a button's persistent listener may name.
    static void registerMethod(const std::string& name, Method method);
    static bool hasComponent(const std::string& kind);
    static bool hasMethod(const std::string& name);

    /// Checks an entry's UI sections; false with the reason on a wrong type.
    static bool check(const JsonValue& entry, std::string& error);
    /// Adds the entry's components (children not yet made).
    static void apply(GameObject& object, const JsonValue& entry);
    /// Adds the components a list of "KindName" / "KindName:argument" texts names (other
    /// entries are skipped; unknown kinds with a warning). Object trees of other files use it.
    static void addComponents(GameObject& object, const JsonValue& list);
    /// The same for texts already read (a map layout's own list, for one); the number made.
    static int addComponents(GameObject& object, const std::vector<std::string>& kinds);
    /// Links what names other objects (child paths, listener targets) once the whole file is built.
    static void link(GameObject& object, const JsonValue& entry);
};

}  // namespace zup
