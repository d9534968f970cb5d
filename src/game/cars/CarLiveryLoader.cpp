/*
 * Dresses a car's LiveryPart surfaces from saved preferences or from received bytes. InitAndLoad
 * sets the car id and walks all surfaces; each one ends with its saved picture or, when any step
 * fails, its original one. Kunci and NamaFile build the names that the livery screen also uses for
 * saving, so both sides must keep the same form.
 */
#include "game/cars/CarLiveryLoader.h"

#include "game/paint/GarageLiveryManager.h"
#include "game/paint/LiveryPart.h"
#include "game/paint/MotorLiveryLoader.h"
#include "platform/core/GameObject.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

// Car "a" and a slot named "b" give "LIVERY_a_b"; changing this form would orphan the choices
// already saved.
std::string CarLiveryLoader::Kunci(const std::string& car, LiveryType t) {
    return "LIVERY_" + car + "_" + std::string(NamaLivery(t));
}

std::string CarLiveryLoader::NamaFile(const std::string& car, LiveryType t) {
    return "livery_" + car + "_" + std::string(NamaLivery(t)) + ".png";
}

void CarLiveryLoader::InitAndLoad(const std::string& carId) {
    _carID = carId;
    LoadAllLiveries();
}

namespace {
void asli(LiveryPart& p) { CarLiveryLoader::ApplyTexture(p, p.originalTexture); }
}  // namespace

void CarLiveryLoader::LoadAllLiveries() {
    if (_carID.empty()) return;
    const PreferenceStore& prefs = PreferenceStore::shared();
    // Inactive surfaces are included, since a livery surface may be switched off until it has a
    // picture.
    for (LiveryPart* part : gameObject().getComponentsInChildren<LiveryPart>(true)) {
        part->Siapkan();
        const std::string kunci = Kunci(_carID, part->type);
        // Without a key the surface gets its original picture and its active state is left alone.
        if (!prefs.hasKey(kunci)) {
            asli(*part);
            continue;
        }
        // A key switches the surface on even if its file then proves missing; it shows the
        // original picture in that case.
        part->gameObject().setActive(true);
        const auto path = GarageLiveryManager::ResolveLiveryPath(prefs.getString(kunci));
        if (!path || !Files::exists(*path)) {
            asli(*part);
            continue;
        }
        const auto bytes = Files::readAll(*path);
        auto tex = bytes ? MotorLiveryLoader::BuatGambar(*bytes, std::string(NamaLivery(part->type))) : nullptr;
        if (!tex) {
            Log::warning("[CarLivery] Gagal load file " + path->string() + ": " +
                         (bytes ? "gambar tidak terbaca" : "file tidak terbaca"));
            asli(*part);
            continue;
        }
        ApplyTexture(*part, tex);
    }
}

void CarLiveryLoader::ApplyTexture(LiveryPart& part, const std::shared_ptr<Texture>& tex) {
    part.TerapkanGambar(tex);
}

void CarLiveryLoader::ApplyTextureFromNetwork(LiveryType type, const std::string& bytes) {
    if (bytes.empty()) return;
    // Decoded once and shared by all surfaces of the slot. Nothing is saved, and bytes that do not
    // decode leave the present pictures in place.
    auto tex = MotorLiveryLoader::BuatGambarJaringan(bytes, std::string(NamaLivery(type)));
    if (!tex) return;
    for (LiveryPart* part : gameObject().getComponentsInChildren<LiveryPart>(true)) {
        if (part->type != type) continue;
        part->gameObject().setActive(true);
        ApplyTexture(*part, tex);
    }
}

}  // namespace zup::game
