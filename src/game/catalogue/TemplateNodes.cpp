/*
 * Turns JSON node descriptions into live game objects: BangunAnak makes or finds an object for
 * each list entry, terapkan fills it in, and the two recurse through "children". Within a node the
 * order is fixed: pose, active flag, shape, light, collider, named components, keys registered by
 * other features, children, and last the components with settings, which may name objects below
 * the node. The first problem stops the work and travels up as false with its text in the shared
 * error string, while what was already built stays. Readers and makers sit in static maps, so a
 * feature must register them before a template using them is built.
 */
#include "game/catalogue/TemplateNodes.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "platform/anim/GltfModel.h"
#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"
#include "platform/physics/MeshData.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/scenedata/SceneUi.h"

namespace zup::game {
namespace {

// Bounds the recursion between terapkan and bangunAnak. The outermost list has depth 0 and each
// level adds one, so a list at depth 64 still builds and one at depth 65 is an error.
constexpr int kMaksKedalaman = 64;

/// One material per colour for every primitive node: equal parts then draw as one instanced run.
/// Whoever recolours a single part takes the renderer's own copy (`material()`), never this one.
/// No colour (the shader's own) is its own entry.
std::shared_ptr<Material> bahanWarna(const std::optional<std::array<float, 4>>& warna) {
    // The map holds weak pointers, so it keeps no material alive: when the last renderer lets go,
    // the entry expires and the next request makes a new one. Colours match only when all four
    // numbers are equal, so 0.5 and 0.501 give two materials.
    static std::map<std::optional<std::array<float, 4>>, std::weak_ptr<Material>> bersama;
    if (auto ada = bersama[warna].lock()) return ada;
    auto mat = std::make_shared<Material>();
    if (warna) mat->setColor(Color{(*warna)[0], (*warna)[1], (*warna)[2], (*warna)[3]});
    bersama[warna] = mat;
    return mat;
}

// An absent key is a success that leaves out alone, so callers put the default there first.
// Because out is written only after all three numbers are read, a bad list never leaves it half
// changed.
bool bacaVektor(const JsonValue& node, const char* key, Vector3& out, std::string& error) {
    const JsonValue* v = node.find(key);
    if (!v) return true;
    if (!v->isArray() || v->size() != 3) return error = std::string("'") + key + "' needs three numbers", false;
    float f[3];
    for (size_t i = 0; i < 3; ++i) {
        auto x = v->at(i).asFloat();
        if (!x) return error = std::string("'") + key + "' needs three numbers", false;
        f[i] = *x;
    }
    out = {f[0], f[1], f[2]};
    return true;
}

// The match is exact, including case: "Cube" is found and "cube" is not. The map's string_view
// keys point at literals, which live as long as the program.
std::optional<PrimitiveType> bentuk(std::string_view s) {
    static const std::map<std::string_view, PrimitiveType> nama = {
        {"Cube", PrimitiveType::Cube},         {"Sphere", PrimitiveType::Sphere}, {"Capsule", PrimitiveType::Capsule},
        {"Cylinder", PrimitiveType::Cylinder}, {"Plane", PrimitiveType::Plane},   {"Quad", PrimitiveType::Quad}};
    auto it = nama.find(s);
    if (it == nama.end()) return std::nullopt;
    return it->second;
}

// One mesh per primitive kind, shared by every template.
std::shared_ptr<Mesh> meshBentuk(PrimitiveType t) {
    // Strong pointers here keep each mesh until the program ends. Every node of that kind draws
    // this same mesh, so a change to it would show on all of them.
    static std::map<PrimitiveType, std::shared_ptr<Mesh>> cache;
    auto& m = cache[t];
    if (!m) m = MeshPrimitives::create(t);
    return m;
}

// Collision data comes from the drawn mesh's vertices and its index list 0, so collider and shape
// agree. It is made once per kind and shared as const.
std::shared_ptr<const MeshData> dataTabrak(PrimitiveType t) {
    static std::map<PrimitiveType, std::shared_ptr<const MeshData>> cache;
    auto& d = cache[t];
    if (!d) {
        auto m = meshBentuk(t);
        auto data = std::make_shared<MeshData>();
        data->vertices = m->vertices();
        data->indices = m->indices(0);
        d = data;
    }
    return d;
}

// Declared early because bangunAnak and terapkan call each other. The default for sudahAda stands
// here and may not be repeated at the definition.
bool terapkan(const JsonValue& node, GameObject& go, std::string& error, int depth, bool sudahAda = false);

// A static inside a function is created on first use, so registering works even from another
// file's static initialiser.
std::map<std::string, TemplateNodes::PembacaKunci>& kunciTambahan() {
    static std::map<std::string, TemplateNodes::PembacaKunci> m;
    return m;
}

std::map<std::string, TemplateNodes::PembuatKomponen>& pembuatKomponen() {
    static std::map<std::string, TemplateNodes::PembuatKomponen> m;
    return m;
}

// The entries of "components" that give a kind with settings, once the node's children stand.
bool bangunKomponenSetelan(const JsonValue& daftar, GameObject& go, std::string& error) {
    // Stands in for missing "settings", so a maker can read its argument as an object without
    // checking.
    static const JsonValue kosong = *JsonValue::parse("{}");
    for (size_t i = 0; i < daftar.size(); ++i) {
        const JsonValue& e = daftar.at(i);
        // Entries given as plain text were already handed to SceneUi::addComponents by the
        // callers, so they are passed over here.
        if (!e.isObject()) continue;
        const JsonValue* k = e.find("kind");
        const auto jenis = k ? k->asString() : std::nullopt;
        if (!jenis) return error = "a component entry needs a 'kind' in node " + go.name(), false;
        const JsonValue* setelan = e.find("settings");
        if (setelan && !setelan->isObject())
            return error = "the settings of " + std::string(*jenis) + " must be an object in node " + go.name(), false;
        // A kind registered with an empty function is reported like an unknown one, since calling
        // an empty std::function would throw.
        auto it = pembuatKomponen().find(std::string(*jenis));
        if (it == pembuatKomponen().end() || !it->second)
            return error = "no component kind '" + std::string(*jenis) + "' in node " + go.name(), false;
        // The maker writes only its own problem; the kind and node name are put in front here, so
        // the message tells where in the template to look.
        if (!it->second(setelan ? *setelan : kosong, go, error)) {
            error = std::string(*jenis) + " in node " + go.name() + ": " + error;
            return false;
        }
    }
    return true;
}

// A real-time lamp: {"kind": "point"|"spot", "color": [r,g,b,a], "intensity", "range", "spotAngle"}.
bool bacaLampu(const JsonValue& v, GameObject& go, std::string& error) {
    // Without "kind" the lamp is a point light. Intensity, range and spot angle keep the
    // component's own defaults when their keys are absent, but a value that is not a number is an
    // error.
    if (!v.isObject()) return error = "'light' must be an object in node " + go.name(), false;
    auto* l = go.addComponent<Light>();
    l->type = LightType::Point;
    if (const JsonValue* k = v.find("kind")) {
        const auto s = k->asString();
        if (s && *s == "spot")
            l->type = LightType::Spot;
        else if (!s || *s != "point")
            return error = "unknown light kind in node " + go.name(), false;
    }
    // Only a list of four entries is taken; anything else leaves the light's default colour. An
    // entry that is not a number counts as 1.
    if (const JsonValue* c = v.find("color"); c && c->isArray() && c->size() == 4)
        l->color = Color{c->at(0).asFloat().value_or(1.0f), c->at(1).asFloat().value_or(1.0f),
                         c->at(2).asFloat().value_or(1.0f), c->at(3).asFloat().value_or(1.0f)};
    const std::pair<const char*, float*> angka[] = {
        {"intensity", &l->intensity}, {"range", &l->range}, {"spotAngle", &l->spotAngle}};
    for (const auto& [kunci, tujuan] : angka) {
        const JsonValue* x = v.find(kunci);
        if (!x) continue;
        const auto f = x->asFloat();
        if (!f) return error = std::string("'") + kunci + "' must be a number in node " + go.name(), false;
        *tujuan = *f;
    }
    // Template lamps cast no shadows, and no key turns them on.
    l->shadows = LightShadows::None;
    return true;
}

bool bangunAnak(const JsonValue& nodes, GameObject& parent, std::string& error, int depth) {
    if (!nodes.isArray()) return error = "'children' must be a list", false;
    if (depth > kMaksKedalaman) return error = "nodes nest too deep", false;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const JsonValue& n = nodes.at(i);
        if (!n.isObject()) return error = "a node must be an object", false;
        if (const JsonValue* f = n.find("find")) {
            // A piece a model built under the parent, given components of its own.
            auto jalur = f->asString();
            if (!jalur) return error = "'find' must be text", false;
            // The path is looked up below the parent, whose model terapkan has already
            // instantiated before it reaches "children". Passing true for sudahAda below keeps the
            // piece's pose.
            Transform* ada = parent.transform().find(std::string(*jalur));
            if (!ada) return error = "no object " + std::string(*jalur) + " under " + parent.name(), false;
            if (!terapkan(n, ada->gameObject(), error, depth + 1, true)) return false;
            continue;
        }
        std::string name = "Node";
        if (const JsonValue* v = n.find("name")) {
            auto s = v->asString();
            if (!s) return error = "'name' must be text", false;
            name = std::string(*s);
        }
        // The object joins the parent before its node is applied, so a failing node leaves its
        // partly filled object in the tree.
        GameObject* child = GameObject::create(name, &parent.transform());
        if (!terapkan(n, *child, error, depth + 1)) return false;
    }
    return true;
}

// Applies one node to an object, in an order later steps rely on. sudahAda tells a piece found by
// path from a new object, and changes only how the pose is treated.
bool terapkan(const JsonValue& n, GameObject& go, std::string& error, int depth, bool sudahAda) {
    // A found piece keeps the pose its model gave it unless the node names one.
    Vector3 p = go.transform().localPosition(), e = go.transform().localEulerAngles(), s = go.transform().localScale();
    // A new object starts from zero position, zero rotation and scale 1, whatever its transform
    // held.
    if (!sudahAda) p = e = Vector3{}, s = Vector3{1, 1, 1};
    // All three vectors are read before one is set, so an error in "scale" does not leave a new
    // position behind.
    if (!bacaVektor(n, "position", p, error) || !bacaVektor(n, "euler", e, error) || !bacaVektor(n, "scale", s, error))
        return false;
    // On a found piece only the keys the node gives are written. Writing back Euler angles that
    // were merely read could shift the rotation by rounding.
    if (!sudahAda || n.find("position")) go.transform().setLocalPosition(p);
    if (!sudahAda || n.find("euler")) go.transform().setLocalEulerAngles(e);
    if (!sudahAda || n.find("scale")) go.transform().setLocalScale(s);
    if (const JsonValue* v = n.find("active")) {
        auto b = v->asBool();
        if (!b) return error = "'active' must be true or false", false;
        go.setActive(*b);
    }
    // Remembered past this block: a model is refused when it is set, and a mesh collider needs it.
    std::optional<PrimitiveType> prim;
    if (const JsonValue* v = n.find("primitive")) {
        auto str = v->asString();
        prim = str ? bentuk(*str) : std::nullopt;
        if (!prim) return error = "unknown primitive in node " + go.name(), false;
        auto* filter = go.addComponent<MeshFilter>();
        filter->sharedMesh = meshBentuk(*prim);
        auto* renderer = go.addComponent<MeshRenderer>();
        std::optional<std::array<float, 4>> warna;
        // Without a list of four the colour stays empty, which picks the shared material that
        // keeps the shader's own colour.
        if (const JsonValue* c = n.find("color"); c && c->isArray() && c->size() == 4) {
            warna = std::array<float, 4>{1, 1, 1, 1};
            for (size_t i = 0; i < 4; ++i) (*warna)[i] = c->at(i).asFloat().value_or(1.0f);
        }
        renderer->setSharedMaterial(bahanWarna(warna));
    }
    if (const JsonValue* v = n.find("model")) {
        // A glTF model under content/ built as this node's children.
        auto str = v->asString();
        if (!str) return error = "'model' must be text", false;
        if (prim) return error = "node " + go.name() + " has both a primitive and a model", false;
        auto model = GltfModel::load(std::string(*str));
        if (!model) return error = "missing model " + std::string(*str) + " in node " + go.name(), false;
        model->instantiate(&go.transform());
    }
    if (const JsonValue* v = n.find("light"))
        if (!bacaLampu(*v, go, error)) return false;
    if (const JsonValue* v = n.find("collider")) {
        auto str = v->asString();
        if (!str) return error = "'collider' must be text", false;
        if (*str == "box") {
            go.addComponent<BoxCollider>();
        } else if (*str == "mesh" || *str == "convex") {
            // The collision data exists per primitive kind, so "mesh" and "convex" cannot be used
            // on a node that has only a model.
            if (!prim) return error = "a mesh collider needs a primitive in node " + go.name(), false;
            auto* mc = go.addComponent<MeshCollider>();
            mc->setSharedMesh(dataTabrak(*prim));
            mc->setConvex(*str == "convex");
        } else {
            return error = "unknown collider in node " + go.name(), false;
        }
        // Read only inside the collider block, so "trigger" on a node without "collider" has no
        // effect.
        if (const JsonValue* t = n.find("trigger")) {
            // A tap target: found by ray casts, never pushing the body it rides on.
            auto b = t->asBool();
            if (!b) return error = "'trigger' must be true or false", false;
            if (auto* c = go.getComponent<ColliderComponent>()) c->setTrigger(*b);
        }
    }
    if (const JsonValue* c = n.find("components")) {
        // Game components by registered kind, as scene files name them; built after the
        // shape and model so a component finds its renderer.
        if (!c->isArray()) return error = "'components' must be a list in node " + go.name(), false;
        // The whole list is checked before anything is added, so an entry of the wrong type leaves
        // no components from this list behind.
        for (size_t i = 0; i < c->size(); ++i)
            if (!c->at(i).asString() && !c->at(i).isObject())
                return error = "a component must be named by text in node " + go.name(), false;
        SceneUi::addComponents(go, *c);  // the named kinds; entries with settings come below
    }
    // Readers run in the sorted order of the map, not the order the keys have in the JSON, so one
    // reader must not count on the template's order. A key with no reader is ignored.
    for (const auto& [kunci, baca] : kunciTambahan()) {
        const JsonValue* v = n.find(kunci);
        if (v && baca && !baca(*v, go, error)) return false;
    }
    if (const JsonValue* c = n.find("children"))
        if (!bangunAnak(*c, go, error, depth)) return false;
    // Comes after the children so paths in the settings can reach them. Since the children build
    // their own components first, inner nodes are finished before outer ones.
    if (const JsonValue* c = n.find("components")) return bangunKomponenSetelan(*c, go, error);
    return true;
}

}  // namespace

bool TemplateNodes::BangunAnak(const JsonValue& nodes, GameObject& parent, std::string& error) {
    return bangunAnak(nodes, parent, error, 0);
}

void TemplateNodes::TambahKunci(const std::string& kunci, PembacaKunci pembaca) {
    kunciTambahan()[kunci] = std::move(pembaca);
}

void TemplateNodes::TambahKomponen(const std::string& jenis, PembuatKomponen pembuat) {
    pembuatKomponen()[jenis] = std::move(pembuat);
}

// Does both component passes in a row. Objects the settings name by path must therefore already
// stand below the object when this is called.
bool TemplateNodes::BangunKomponen(const JsonValue& daftar, GameObject& object, std::string& error) {
    if (!daftar.isArray()) return error = "'components' must be a list in node " + object.name(), false;
    for (size_t i = 0; i < daftar.size(); ++i)
        if (!daftar.at(i).asString() && !daftar.at(i).isObject())
            return error = "a component must be named by text in node " + object.name(), false;
    SceneUi::addComponents(object, daftar);
    return bangunKomponenSetelan(daftar, object, error);
}

// The object counts as new here, so a position, rotation or scale the node leaves out is reset to
// its default and not kept.
bool TemplateNodes::Terapkan(const JsonValue& node, GameObject& object, std::string& error) {
    return terapkan(node, object, error, 0);
}

}  // namespace zup::game
