#pragma once
// Object trees described as data, for bike and part templates made of
// primitive shapes or models:
//
//   { "name": "Knalpot", "position": [0, 0, 0], "euler": [0, 0, 0], "scale": [1, 1, 1],
//     "active": true, "primitive": "Cylinder", "color": [r, g, b, a],
//     "model": "Models/Motor/BanDepan" (a glTF model built under the node, instead of a primitive),
//     "collider": "box" | "mesh" | "convex", "trigger": false,
//     "components": ["KindName", "KindName:argument"] (game components by registered kind, as
//                   scene files name them; added after the shape and model),
//                   or {"kind": "KindName", "settings": {...}} (a kind a feature registered with
//                   TambahKomponen, built after the node's children so its settings can name
//                   renderers and objects below the node by path),
//     "children": [ ... ] }
//
// A child entry with "find": "Bodi/Fairing" names a piece a model built under its parent
// instead of making a new object: it keeps its pose unless the entry gives one.
#include <functional>
#include <string>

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

    /// A node key read by another feature (after the node's shape, before its children):
    /// the reader gets the key's value and the object; false with the problem in error.
    using PembacaKunci = std::function<bool(const JsonValue& nilai, GameObject& object, std::string& error)>;
    /// Registers (or replaces) the reader of a key.
    static void TambahKunci(const std::string& kunci, PembacaKunci pembaca);

    /// A component kind with settings: the maker adds the component to the object and reads
    /// the settings object (empty when the entry gives none); false with the problem in error.
    using PembuatKomponen = std::function<bool(const JsonValue& setelan, GameObject& object, std::string& error)>;
    /// Registers (or replaces) the maker of a kind.
    static void TambahKomponen(const std::string& jenis, PembuatKomponen pembuat);
    /// Builds a "components" list on an object that no node describes (a template's root):
    /// named kinds and kinds with settings alike; false with the problem in error.
    static bool BangunKomponen(const JsonValue& daftar, GameObject& object, std::string& error);
};

}  // namespace zup::game
