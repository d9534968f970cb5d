#pragma once
// Object trees described as data, for bike and part templates made of
// primitive shapes or models:
//
//   { "name": "Knalpot", "position": [0, 0, 0], "euler": [0, 0, 0], "scale": [1, 1, 1],
//     "active": true, "primitive": "Cylinder", "color": [r, g, b, a],
//     "model": "Models/Motor/BanDepan" (a glTF model built under the node, instead of a primitive),
//     "collider": "box" | "mesh" | "convex", "trigger": false,
//     "components": [ { "kind": "FitmentPart", "arg": any JSON } ] (game components by registered kind),
//     "children": [ ... ] }
#include <functional>
#include <string>
#include <string_view>

namespace zup {
class GameObject;
class JsonValue;
}

namespace zup::game {

struct TemplateNodes {
    /// Builds every node of the array under parent; false with the problem in error
    /// (the nodes before the fault stay).
    static bool BangunAnak(const JsonValue& nodes, GameObject& parent, std::string& error);
    /// Applies one node's pose, flags, shape and collider to an existing object, then its children.
    static bool Terapkan(const JsonValue& node, GameObject& object, std::string& error);

    /// Adds a component of one kind to a node's object; arg is the entry's "arg" (none when
    /// absent). False with the problem in error refuses the node.
    using PembuatKomponen = std::function<bool(GameObject& object, const JsonValue* arg, std::string& error)>;
    /// Registers (or replaces) a component kind; "FitmentPart" is built in.
    static void DaftarKomponen(std::string kind, PembuatKomponen pembuat);
};

}  // namespace zup::game
