/*
 * Scene JSON becomes objects in stages: the text is parsed into a tree of specs, all templates are
 * checked, the objects are created parent first, and UI entries are linked last. Errors in the
 * first two stages return before anything is created, so a rejected file leaves no half-built
 * scene. Creation relies on those checks and does not repeat them.
 */
#include "platform/scenedata/SceneFile.h"

#include <vector>

#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/scenedata/SceneUi.h"
#include "platform/ui/RectTransform.h"

namespace zup {
namespace {

constexpr int kMaxObjects = 100000;

// One entry of the file with its children nested inside. The initial values are what an entry gets
// when it leaves a key out.
struct ObjectSpec {
    std::string name = "Object";
    std::string templatePath;
    Vector3 position{};
    Vector3 euler{};
    Vector3 scale{1, 1, 1};
    bool active = true;
    std::string tag = "Untagged";
    int layer = 0;
    std::vector<ObjectSpec> children;
    JsonValue entry;  // for the UI sections
    bool ui = false;
};

// A missing key is no error and leaves the default in place. The output is written only once all
// three numbers have been read, so a bad third number does not leave a half-changed vector.
bool readVector(const JsonValue& object, const char* key, Vector3& out, std::string& error) {
    const JsonValue* v = object.find(key);
    if (!v) return true;
    if (!v->isArray() || v->size() != 3) {
        error = std::string("'") + key + "' needs three numbers";
        return false;
    }
    float parts[3];
    for (size_t i = 0; i < 3; ++i) {
        auto f = v->at(i).asFloat();
        if (!f) {
            error = std::string("'") + key + "' needs three numbers";
            return false;
        }
        parts[i] = *f;
    }
    out = {parts[0], parts[1], parts[2]};
    return true;
}

bool readSpec(const JsonValue& json, ObjectSpec& spec, int& count, std::string& error) {
    if (!json.isObject()) {
        error = "an object entry must be a JSON object";
        return false;
    }
    // The counter is shared by the whole file, nested children included: entry 100000 is accepted
    // and the next one fails.
    if (++count > kMaxObjects) {
        error = "too many objects";
        return false;
    }
    if (const JsonValue* v = json.find("name")) {
        auto s = v->asString();
        // The comma expression sets the error text and then returns false; the checks below use
        // the same form.
        if (!s) return error = "'name' must be text", false;
        spec.name = std::string(*s);
    }
    if (const JsonValue* v = json.find("template")) {
        auto s = v->asString();
        if (!s) return error = "'template' must be text", false;
        spec.templatePath = std::string(*s);
    }
    if (const JsonValue* v = json.find("tag")) {
        auto s = v->asString();
        if (!s) return error = "'tag' must be text", false;
        spec.tag = std::string(*s);
    }
    if (const JsonValue* v = json.find("active")) {
        auto b = v->asBool();
        if (!b) return error = "'active' must be true or false", false;
        spec.active = *b;
    }
    if (const JsonValue* v = json.find("layer")) {
        auto n = v->asInt64();
        if (!n || *n < 0 || *n > 31) return error = "'layer' must be 0..31", false;
        spec.layer = static_cast<int>(*n);
    }
    if (!SceneUi::check(json, error)) return false;
    spec.ui = json.find("rect") || json.find("group") || json.find("components");
    // Only UI entries keep a copy of their JSON. For the rest the entry stays empty, so create
    // finds no "rect" in it.
    if (spec.ui) spec.entry = json;
    if (!readVector(json, "position", spec.position, error) || !readVector(json, "euler", spec.euler, error) ||
        !readVector(json, "scale", spec.scale, error))
        return false;
    if (const JsonValue* v = json.find("children")) {
        if (!v->isArray()) return error = "'children' must be a list", false;
        for (size_t i = 0; i < v->size(); ++i) {
            ObjectSpec child;
            if (!readSpec(v->at(i), child, count, error)) return false;
            spec.children.push_back(std::move(child));
        }
    }
    return true;
}

// Walks the whole tree before any object exists, which is why create can dereference the loaded
// template without a test.
bool checkTemplates(const ObjectSpec& spec, std::string& error) {
    if (!spec.templatePath.empty() && !Resources::loadTemplate(spec.templatePath)) {
        error = "no template '" + spec.templatePath + "'";
        return false;
    }
    for (const auto& c : spec.children)
        if (!checkTemplates(c, error)) return false;
    return true;
}

using Links = std::vector<std::pair<Ref<GameObject>, const ObjectSpec*>>;

// Builds one object, then its children below it. The links store pointers into the spec tree, so
// the specs must stay alive and unmoved until linking is done.
void create(const ObjectSpec& spec, Transform* parent, Links& links) {
    GameObject* go = nullptr;
    // A template takes precedence over "rect": with both keys the object is a copy of the
    // template.
    if (!spec.templatePath.empty()) {
        go = instantiate(*Resources::loadTemplate(spec.templatePath), parent, false);
        go->setName(spec.name);
    } else if (spec.entry.find("rect")) {
        go = &RectTransform::create(spec.name, parent)->gameObject();
    } else {
        go = GameObject::create(spec.name, parent);
    }
    Transform& t = go->transform();
    // With a "rect" the "position" key is not applied; the entry goes to SceneUi::apply instead.
    if (!spec.entry.find("rect")) t.setLocalPosition(spec.position);
    t.setLocalEulerAngles(spec.euler);
    t.setLocalScale(spec.scale);
    go->setTag(spec.tag);
    go->setLayer(spec.layer);
    if (spec.ui) {
        SceneUi::apply(*go, spec.entry);
        links.emplace_back(go, &spec);
    }
    for (const auto& c : spec.children) create(c, &t, links);
    // Comes last, so the UI sections and the children are in place before the object is switched
    // off.
    if (!spec.active) go->setActive(false);
}

}  // namespace

bool SceneFile::build(const std::string& jsonText) {
    auto root = JsonValue::parse(jsonText);
    if (!root || !root->isObject()) {
        Log::error("[Scene] the scene file is not a JSON object");
        return false;
    }
    std::vector<ObjectSpec> specs;
    std::string error;
    int count = 0;
    // A file without "objects" is valid and builds nothing.
    if (const JsonValue* objects = root->find("objects")) {
        if (!objects->isArray()) {
            Log::error("[Scene] 'objects' must be a list");
            return false;
        }
        for (size_t i = 0; i < objects->size(); ++i) {
            ObjectSpec spec;
            if (!readSpec(objects->at(i), spec, count, error)) {
                Log::error("[Scene] object " + std::to_string(i) + ": " + error);
                return false;
            }
            specs.push_back(std::move(spec));
        }
    }
    for (const auto& s : specs) {
        if (!checkTemplates(s, error)) {
            Log::error("[Scene] " + error);
            return false;
        }
    }
    Links links;
    for (const auto& s : specs) create(s, nullptr, links);
    // A second pass, because only now does every object exist, including those created after the
    // one being linked. An object destroyed in the meantime gives null and is skipped.
    for (auto& [go, spec] : links)
        if (GameObject* g = go.get()) SceneUi::link(*g, spec->entry);
    return true;
}

void SceneFile::registerScene(const std::string& sceneName, const std::string& resourcePath) {
    // The names are captured by value because the callback outlives this call. The file is read
    // when the callback runs, so a missing resource is logged then and not at registration.
    SceneManager::registerScene(sceneName, [sceneName, resourcePath](Scene) {
        auto text = Resources::load<TextAsset>(resourcePath);
        if (!text) {
            Log::error("[Scene] no scene file '" + resourcePath + "' for " + sceneName);
            return;
        }
        build(text->text());
    });
}

}  // namespace zup
