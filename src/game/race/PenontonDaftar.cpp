#include "game/race/PenontonDaftar.h"

#include "game/race/PenontonGerak.h"
#include "platform/anim/TestFigure.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

std::shared_ptr<PenontonDaftar> PenontonDaftar::Muat() {
    auto file = Resources::load<TextAsset>(JALUR);
    if (!file) return nullptr;
    auto doc = JsonValue::parse(file->text());
    if (!doc || !doc->isObject()) {
        Log::warning(std::string("[Penonton] ") + JALUR + " tidak terbaca");
        return nullptr;
    }
    auto d = std::make_shared<PenontonDaftar>();
    const JsonValue* s = doc->find("slot");
    d->adaSlot = s && s->isArray();
    if (d->adaSlot)
        for (size_t i = 0; i < s->size(); ++i) {
            const JsonValue& e = s->at(i);
            Slot slot;
            if (const JsonValue* n = e.find("nama"); n && n->asString()) slot.nama = std::string(*n->asString());
            if (const JsonValue* a = e.find("aktif"); a && a->asBool()) slot.aktif = *a->asBool();
            d->slot.push_back(slot);
        }
    return d;
}

GameObject* PenontonDaftar::MuatPrefab(const std::string& nama) {
    if (nama.empty()) return nullptr;
    return Resources::loadTemplate(FOLDER + nama);
}

void PenontonDaftar::DaftarTemplat() {
    struct Model {
        const char* nama;
        Color baju;
    };
    static const Model model[] = {{"PenontonA", {0.85f, 0.2f, 0.2f, 1}},
                                  {"PenontonB", {0.2f, 0.55f, 0.3f, 1}},
                                  {"PenontonC", {0.95f, 0.75f, 0.2f, 1}},
                                  {"PenontonD", {0.35f, 0.35f, 0.4f, 1}}};
    TestFigure::registerTemplate();
    for (const Model& m : model) {
        const std::string jalur = std::string(FOLDER) + m.nama;
        if (Resources::hasTemplate(jalur)) continue;
        Resources::registerTemplate(jalur, [baju = m.baju, nama = std::string(m.nama)](GameObject& root) {
            GameObject* figur = Resources::loadTemplate(TestFigure::kTemplatePath);
            if (!figur) return;
            GameObject* f = instantiate(*figur, &root.transform(), false);
            if (!f) return;
            f->setName("Badan");
            // The shirt colour tells the four apart.
            for (SkinnedMeshRenderer* r : f->getComponentsInChildren<SkinnedMeshRenderer>(true)) {
                auto mat = r->sharedMaterial() ? std::make_shared<Material>(*r->sharedMaterial()) : std::make_shared<Material>();
                mat->setColor(baju);
                r->setSharedMaterial(mat);
            }
            root.addComponent<PenontonGerak>();
        });
    }
}

}  // namespace zup::game
