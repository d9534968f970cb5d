/*
 * Turns the stored bike choice into a live bike in the scene. SpawnPlayerMotor is the main path:
 * it asks for a camera, resolves a template name through pilihTemplate, creates the bike locally
 * or through the network hook with the string from BuildModDataForSpawn, then runs the remaining
 * hooks on it. Hooks and contributors are static, so all managers share them and they outlive a
 * scene. They must be registered before the spawn that should use them, and start() may already
 * spawn.
 */
#include "game/shell/GameplayManager.h"

#include <algorithm>

#include "platform/prefs/PreferenceStore.h"
#include "platform/text/StringUtil.h"

namespace zup::game {
namespace {

struct Kontributor {
    int urutan;
    std::string nama;
    std::function<void(const MotorSpawnInfo&, std::vector<std::string>&)> isi;
};

// Function-local static: the list is built on first use, so a contributor may register during
// static initialisation of another source file.
std::vector<Kontributor>& kontributor() {
    static std::vector<Kontributor> k;
    return k;
}

// Two decimals for the log; snprintf cuts a very long number to the buffer instead of writing past
// it.
std::string fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", double(v));
    return buf;
}

}  // namespace

GameplayManager::Kait& GameplayManager::kait() {
    static Kait k;
    return k;
}

void GameplayManager::DaftarDataModif(int urutan, std::string nama,
                                      std::function<void(const MotorSpawnInfo&, std::vector<std::string>&)> isi) {
    auto& k = kontributor();
    k.push_back(Kontributor{urutan, std::move(nama), std::move(isi)});
    // Sorting at each registration keeps the list ready to run. The sort must be stable for ties
    // to keep registration order: adding 300, 100, 300 gives 100, the first 300, the second 300.
    std::stable_sort(k.begin(), k.end(), [](const Kontributor& a, const Kontributor& b) { return a.urutan < b.urutan; });
}

void GameplayManager::resetKait() {
    kait() = Kait{};
    kontributor().clear();
}

void GameplayManager::awake() { claimSingleton(Instance, this); }

void GameplayManager::onDestroy() {
    // Only the manager that holds Instance may clear it; a duplicate being destroyed must leave
    // the active one registered.
    if (Instance.get() == this) Instance.reset();
}

void GameplayManager::start() {
    // A bike assigned before start() suppresses the automatic spawn, so the scene does not get a
    // second one.
    if (spawnSaatMulai && defaultStartPoint && !playerMotorObject) SpawnPlayerMotor(defaultStartPoint.get());
}

bool GameplayManager::IsLocalCameraReady() const {
    const Kait& k = kait();
    // An unset hook counts as not ready, which sends EnsureFreeOrbitCamera on to the creation
    // hook.
    return k.kameraSiap && k.kameraSiap();
}

void GameplayManager::EnsureFreeOrbitCamera() {
    if (IsLocalCameraReady()) return;
    if (!kait().buatKamera) {
        Log::error("[Gameplay] template kamera tidak ada, kamera ikut tidak dibuat");
        return;
    }
    kait().buatKamera();
}

std::optional<std::string> GameplayManager::pilihTemplate() const {
    const std::string id = PreferenceStore::shared().getString(KUNCI_MOTOR);
    auto loadable = [](const std::string& name) { return !name.empty() && Resources::hasTemplate(FOLDER_MOTOR + name); };
    if (!id.empty()) {
        // Order of choice: the database hook, the scene's parallel lists, then the id itself as a
        // template name. Each candidate must also be loadable, so a known id without a template
        // falls through to the next source.
        if (kait().templateUntukMotor) {
            if (auto name = kait().templateUntukMotor(id); name && loadable(*name)) return name;
        }
        // Bounded by both lists because their lengths may differ: with 3 ids and 2 names only
        // indices 0 and 1 are compared.
        for (size_t i = 0; i < motorIDLazy.size() && i < motorPrefabNames.size(); ++i)
            if (motorIDLazy[i] == id && loadable(motorPrefabNames[i])) return motorPrefabNames[i];
        if (loadable(id)) return id;
        Log::warning("[Gameplay] motor pilihan " + id + " tidak ada di scene ini, pakai motor pertama");
    }
    // Reached without a warning when no bike was ever selected.
    for (const auto& name : motorPrefabNames)
        if (loadable(name)) return name;
    return std::nullopt;
}

GameObject* GameplayManager::SpawnPlayerMotor(Transform* spawn) {
    if (!spawn) {
        Log::error("SPAWN LOCATION NULL! Gabisa spawn motor!");
        return nullptr;
    }
    EnsureFreeOrbitCamera();
    const auto name = pilihTemplate();
    if (!name) {
        Log::error("[Gameplay] tidak ada template motor yang bisa dimuat");
        return nullptr;
    }
    const std::string path = FOLDER_MOTOR + *name;
    GameObject* templat = Resources::loadTemplate(path);
    if (!templat) {
        Log::error("[Gameplay] template motor hilang: " + path);
        return nullptr;
    }
    const Kait& k = kait();
    GameObject* motor = nullptr;
    // Networked creation needs both the room check and the creation hook; if either is unset the
    // bike is made locally and no modification string is built.
    if (k.diRoom && k.diRoom() && k.buatJaringan) {
        const auto data = BuildModDataForSpawn(*templat);
        std::vector<std::string> isi;
        if (data && !data->empty()) isi.push_back(*data);
        motor = k.buatJaringan(path, spawn->position(), spawn->rotation(), isi);
    } else {
        motor = instantiate(*templat, spawn->position(), spawn->rotation());
    }
    if (!motor) {
        Log::error("[Gameplay] motor gagal dibuat: " + path);
        return nullptr;
    }
    // Tag and reference are set before the hooks below, so a hook can already find the bike
    // through either.
    motor->setTag(TAG_MOTOR);
    playerMotorObject = motor;

    if (k.arahkanKamera) {
        k.arahkanKamera(*motor);
    } else {
        Log::warning("[Gameplay] FreeOrbitCamera tidak ada, kamera tidak diarahkan ke motor");
    }
    // Without an id from the template, the template name stands in as the id passed to the
    // after-spawn steps.
    std::string motorId = *name;
    if (k.idMotorTemplate) {
        if (auto id = k.idMotorTemplate(*templat)) motorId = *id;
    }
    // This walks the live list, not a copy, so a step must not add to or clear setelahSpawn while
    // it runs.
    for (const auto& step : k.setelahSpawn)
        if (step) step(*motor, motorId);

    PreferenceStore& prefs = PreferenceStore::shared();
    // Both volumes default to full and are multiplied: engine 0.80 with master 0.50 gives 0.40.
    const float mesin = prefs.getFloat("VOL_Engine", 1.0f);
    const float master = prefs.getFloat("VOL_Master", 1.0f);
    if (k.aturVolumeMesin) k.aturVolumeMesin(*motor, mesin * master);
    Log::info("[Gameplay] motor " + *name + " siap; volume mesin " + fmt(mesin) + " x master " + fmt(master) + " = " +
              fmt(mesin * master));
    return motor;
}

std::optional<std::string> GameplayManager::BuildModDataForSpawn(GameObject& templat) {
    if (!kait().idMotorTemplate) return std::nullopt;
    const auto id = kait().idMotorTemplate(templat);
    if (!id) return std::nullopt;
    const MotorSpawnInfo info{&templat, *id};
    std::vector<std::string> entri;
    // A contributor may register others while it runs: work on a copy.
    const auto semua = kontributor();
    for (const auto& k : semua)
        if (k.isi) k.isi(info, entri);
    // Empty entries go before the tidy hook sees the list; left in, they would put separators side
    // by side. "a", "", "b" becomes "a||b".
    std::erase_if(entri, [](const std::string& e) { return e.empty(); });
    if (kait().rapikanDataModif) kait().rapikanDataModif(entri);
    // Checked after the tidy hook, since that may have removed the last entry.
    if (entri.empty()) return std::nullopt;
    std::string joined = StringUtil::join(entri, "||");
    Log::info("[SPAWN-DATA] " + std::to_string(entri.size()) + " data modif disiapkan untuk " + *id + " (" +
              std::to_string(joined.size()) + " chars)");
    return joined;
}

}  // namespace zup::game
