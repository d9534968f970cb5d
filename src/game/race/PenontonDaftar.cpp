/*
 * Turns the spectator list's JSON text into a PenontonDaftar and registers the figures its names
 * refer to. Muat fetches the text and Baca parses it, resolving controllers and sounds on the
 * spot, so a reader gets ready objects or null. Absent or wrongly typed fields take defaults; only
 * a text that is not a JSON object fails as a whole. MuatPrefab and DaftarTemplat build the same
 * folder + name path, which is what joins a list entry to its figure.
 */
#include "game/race/PenontonDaftar.h"

#include <filesystem>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimationResources.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/TestFigure.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {
namespace {

// A missing key and a value that is not a string both give an empty string, which the callers take
// as "none".
std::string teks(const JsonValue& o, const char* kunci) {
    const JsonValue* v = o.find(kunci);
    return v && v->asString() ? std::string(*v->asString()) : std::string();
}
// Falls back to awal unless the value is a real boolean; a number or the string "true" does not
// count.
bool saklar(const JsonValue& o, const char* kunci, bool awal) {
    const JsonValue* v = o.find(kunci);
    return v && v->asBool() ? *v->asBool() : awal;
}
std::shared_ptr<RuntimeAnimatorController> controller(const std::string& jalur) {
    return jalur.empty() ? nullptr : AnimationResources::findController(jalur);
}
// A sound named under the content folder; an empty name is no sound.
std::shared_ptr<AudioClip> klip(const std::string& nama) {
    // A name containing ".." is refused in the same way as an empty one.
    if (nama.empty() || nama.find("..") != std::string::npos) return nullptr;
    // The name carries no extension: the first existing file wins, so a .wav hides an .ogg of the
    // same name.
    for (const char* ext : {".wav", ".ogg", ".mp3"}) {
        const std::filesystem::path f = std::filesystem::path(Resources::contentRoot()) / (nama + ext);
        // With the error code, a failed file lookup counts as "not found" instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(f, ec)) return AudioClip::loadFile(f.string());
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<PenontonDaftar> PenontonDaftar::Muat() {
    auto file = Resources::load<TextAsset>(JALUR_RESOURCES);
    // A missing list returns quietly, while one that exists but cannot be parsed also logs a
    // warning.
    if (!file) return nullptr;
    auto d = Baca(file->text());
    if (!d) Log::warning(std::string("[Penonton] ") + JALUR_RESOURCES + " tidak terbaca");
    return d;
}

std::shared_ptr<PenontonDaftar> PenontonDaftar::Baca(const std::string& isi) {
    auto doc = JsonValue::parse(isi);
    if (!doc || !doc->isObject()) return nullptr;
    auto d = std::make_shared<PenontonDaftar>();
    const JsonValue* s = doc->find("slot");
    // Tells a list without the array from one whose array is empty; slot has no entries in either
    // case.
    d->adaSlot = s && s->isArray();
    if (d->adaSlot)
        for (size_t i = 0; i < s->size(); ++i) {
            const JsonValue& e = s->at(i);
            // Skipped entries leave no gap, so an index in slot can be lower than the one in the
            // asset.
            if (!e.isObject()) continue;
            Slot slot;
            slot.nama = teks(e, "nama");
            slot.aktif = saklar(e, "aktif", true);
            slot.placeholder = saklar(e, "placeholder", true);
            slot.catatan = teks(e, "catatan");
            if (const JsonValue* k = e.find("kelompok"); k && k->asDouble()) {
                // The range is tested before the cast, as a value outside the enum must not reach
                // it. Fractions are cut off: 2.7 becomes Kanan, while 4 leaves the slot at Bebas.
                const double n = *k->asDouble();
                // An unknown group stands anywhere rather than nowhere.
                if (n >= 0 && n <= 3) slot.kelompok = static_cast<Kelompok>(static_cast<int>(n));
            }
            // Inactive entries are kept too; whoever uses the list has to check aktif.
            d->slot.push_back(slot);
        }
    d->joki = teks(*doc, "joki");
    d->jokiPlaceholder = saklar(*doc, "jokiPlaceholder", true);
    d->bendera = teks(*doc, "bendera");
    d->controllerPenonton = controller(teks(*doc, "controllerPenonton"));
    d->controllerJoki = controller(teks(*doc, "controllerJoki"));
    d->suaraKerumunan = klip(teks(*doc, "suaraKerumunan"));
    d->suaraSorak = klip(teks(*doc, "suaraSorak"));
    return d;
}

GameObject* PenontonDaftar::MuatPrefab(const std::string& nama) {
    if (nama.empty()) return nullptr;
    return Resources::loadTemplate(FOLDER_RESOURCES + nama);
}

void PenontonDaftar::DaftarTemplat() {
    struct Model {
        const char* nama;
        Color baju;
    };
    // The shirt colour tells them apart; the flag starter wears black.
    static const Model model[] = {
        {"PenontonA", {0.85f, 0.2f, 0.2f, 1}},  {"PenontonB", {0.2f, 0.55f, 0.3f, 1}},
        {"PenontonC", {0.95f, 0.75f, 0.2f, 1}}, {"PenontonD", {0.35f, 0.35f, 0.4f, 1}},
        {"PenontonE", {0.2f, 0.4f, 0.85f, 1}},  {"PenontonF", {0.9f, 0.45f, 0.1f, 1}},
        {"PenontonG", {0.6f, 0.25f, 0.7f, 1}},  {"PenontonH", {0.15f, 0.65f, 0.7f, 1}},
        {"PenontonI", {0.9f, 0.9f, 0.88f, 1}},  {"PenontonJ", {0.5f, 0.35f, 0.2f, 1}},
        {"PenontonK", {0.95f, 0.5f, 0.6f, 1}},  {"PenontonL", {0.4f, 0.6f, 0.15f, 1}},
        {"PenontonM", {0.1f, 0.2f, 0.45f, 1}},  {"PenontonN", {0.75f, 0.1f, 0.35f, 1}},
        {"PenontonO", {0.55f, 0.55f, 0.55f, 1}}, {"JokiBendera", {0.08f, 0.08f, 0.08f, 1}}};
    // The figure's own text must be registered as well, because the builders below load it when
    // they run.
    TestFigure::registerTemplate();
    for (const Model& m : model) {
        const std::string jalur = std::string(FOLDER_RESOURCES) + m.nama;
        // Paths already registered are left alone, so a second call changes nothing and a model
        // registered earlier under the same path takes precedence.
        if (Resources::hasTemplate(jalur)) continue;
        // The colour is captured by value, so the builder holds its own copy when it runs after
        // this loop.
        Resources::registerTemplate(jalur, [baju = m.baju](GameObject& root) {
            // The figure is built on the model's root, so the animator and whatever moves
            // the spectator share one object.
            auto data = Resources::load<TextAsset>(TestFigure::kTemplatePath);
            // Without the figure's text, or if building fails, the root stays as it is, with no
            // shirt colour applied.
            if (!data || !TestFigure::build(root, data->text())) return;
            // The body's second slot is its shirt; a one-slot mesh takes the colour whole.
            for (SkinnedMeshRenderer* r : root.getComponentsInChildren<SkinnedMeshRenderer>(true)) {
                std::vector<std::shared_ptr<Material>> bahan = r->sharedMaterials();
                // One empty slot makes index 0 valid for a mesh without materials; it then gets a
                // new material below.
                if (bahan.empty()) bahan.push_back(nullptr);
                const size_t i = bahan.size() > 1 ? 1 : 0;
                // The colour goes on a copy. Painting the material itself would recolour every
                // other figure that shares it.
                auto mat = bahan[i] ? std::make_shared<Material>(*bahan[i]) : std::make_shared<Material>();
                mat->setColor(baju);
                bahan[i] = mat;
                r->setSharedMaterials(bahan);
            }
            // The crowd and the streets each give the model their own state machine.
            if (Animator* a = root.getComponent<Animator>()) a->setRuntimeController(nullptr);
        });
    }
}

}  // namespace zup::game
