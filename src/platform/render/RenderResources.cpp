/*
 * Loads textures and materials by resource path and builds materials from JSON text. Both path
 * lookups run install() first, which registers the .mat reader; material() then goes through
 * Resources::load and unwraps the MaterialAsset it gets. That reader takes the file's text and
 * hands it to parseMaterial, whose "textures" entries call back into texture(), so parsing one
 * material can load pictures as well.
 */
#include "platform/render/RenderResources.h"

#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/math/Vector4.h"

namespace zup {
namespace {

// Takes the text after the last slash up to the first dot, so "Parts/Cat/Merah.mat" gives "Merah"
// and "a/b.c.mat" gives "b".
std::string stem(const std::string& file) {
    const size_t slash = file.find_last_of('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::shared_ptr<Asset> readMaterial(const std::string& file) {
    auto text = Files::readAll(file);
    if (!text) return nullptr;
    auto material = RenderResources::parseMaterial(*text, stem(file));
    if (!material) return nullptr;  // warned by the parser
    return std::make_shared<MaterialAsset>(std::move(material));
}

// Accepts exactly three or four numbers. The result is gathered in a local array first, so out is
// left untouched when an element is not a number.
bool readColor(const JsonValue& v, Color& out) {
    if (!v.isArray() || (v.size() != 3 && v.size() != 4)) return false;
    // Alpha starts at 1 for the three-number form: [1, 0, 0] becomes (1, 0, 0, 1).
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        auto x = v.at(i).asFloat();
        if (!x) return false;
        c[i] = *x;
    }
    out = Color{c[0], c[1], c[2], c[3]};
    return true;
}

}  // namespace

// Later calls return at once, which lets texture() and material() call it each time without
// registering the loader again.
void RenderResources::install() {
    static bool done = false;
    if (done) return;
    done = true;
    TextureAsset::install();
    Resources::registerLoader<MaterialAsset>({".mat"}, readMaterial);
}

std::shared_ptr<Texture2D> RenderResources::texture(const std::string& path) {
    install();
    return TextureAsset::load(path);
}

std::shared_ptr<Material> RenderResources::material(const std::string& path) {
    install();
    auto asset = Resources::load<MaterialAsset>(path);
    return asset ? asset->material() : nullptr;
}

std::shared_ptr<Texture2D> RenderResources::decodeTexture(const std::string& bytes, const std::string& name) {
    return TextureAsset::decode(bytes, name);
}

// One bad value rejects the whole material: values go into a local object that is returned only at
// the end, so no caller sees it half filled. Top-level keys other than "shader" and the section
// names below are ignored.
std::shared_ptr<Material> RenderResources::parseMaterial(const std::string& json, const std::string& name) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<Material> {
        Log::warning("[Resources] material " + name + " is malformed: " + why);
        return nullptr;
    };
    auto root = JsonValue::parse(json);
    if (!root || !root->isObject()) return fail("not a JSON object");
    // Used when the key is absent; a "shader" that is present but not text fails instead.
    std::string shader = "Lit";
    if (const JsonValue* s = root->find("shader")) {
        auto text = s->asString();
        if (!text) return fail("\"shader\" is not text");
        shader = std::string(*text);
    }
    auto material = std::make_shared<Material>(shader);
    material->setName(name);
    struct Section {
        const char* key;
        bool (*apply)(Material&, const std::string&, const JsonValue&);
    };
    // Sections are applied in table order, whatever their order in the JSON. The lambdas capture
    // nothing, which is what lets them convert to the plain function pointer in Section.
    static const Section sections[] = {
        {"floats", [](Material& m, const std::string& k, const JsonValue& v) {
             auto x = v.asFloat();
             if (x) m.setFloat(k, *x);
             return x.has_value();
         }},
        {"ints", [](Material& m, const std::string& k, const JsonValue& v) {
             auto x = v.asInt64();
             // The range is checked before narrowing to int: 2147483647 passes, 2147483648 rejects
             // the material.
             if (!x || *x < INT32_MIN || *x > INT32_MAX) return false;
             m.setInt(k, int(*x));
             return true;
         }},
        {"colors", [](Material& m, const std::string& k, const JsonValue& v) {
             Color c;
             if (!readColor(v, c)) return false;
             m.setColor(k, c);
             return true;
         }},
        {"textures", [](Material& m, const std::string& k, const JsonValue& v) {
             auto path = v.asString();
             // Only a path that is not text is an error; a path that finds no texture still counts
             // as applied.
             if (!path) return false;
             auto texture = RenderResources::texture(std::string(*path));
             // A missing picture leaves the slot empty, as an unassigned map would.
             if (!texture) Log::warning("[Resources] material " + m.name() + ": no texture at " + std::string(*path));
             m.setTexture(k, std::move(texture));
             return true;
         }},
    };
    for (const Section& section : sections) {
        const JsonValue* values = root->find(section.key);
        if (!values) continue;
        if (!values->isObject()) return fail(std::string("\"") + section.key + "\" is not an object");
        for (size_t i = 0; i < values->size(); ++i) {
            const std::string key(values->keyAt(i));
            if (!section.apply(*material, key, values->at(i)))
                return fail(std::string("bad value for ") + key + " in \"" + section.key + "\"");
        }
    }
    return material;
}

}  // namespace zup
