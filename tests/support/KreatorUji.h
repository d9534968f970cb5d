#pragma once
// The real creator service in a test's scene, the local code on the list or
// not, without a download.

#include "game/online/CreatorManager.h"
#include "game/online/PlayerCodeManager.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game::test {

inline constexpr const char* KODE_UJI = "UJI7K2";

/// Sets the local code when none is stored, then applies a list naming it (or not).
inline CreatorManager* pasangKreator(bool lokalKreator) {
    auto& prefs = PreferenceStore::shared();
    if (prefs.getString(PlayerCodeManager::PREFS_KEY, "").empty()) prefs.setString(PlayerCodeManager::PREFS_KEY, KODE_UJI);
    CreatorManager* m = CreatorManager::Instance.get();
    if (!m || m->isDestroyPending()) {
        GameObject* go = GameObject::create(CreatorManager::NAMA_OBJEK);
        go->setActive(false);
        m = go->addComponent<CreatorManager>();
        m->unduhOtomatis = false;
        go->setActive(true);
    }
    const std::string kode = prefs.getString(PlayerCodeManager::PREFS_KEY, "");
    m->ParseAndApply(lokalKreator ? R"({"creators":[{"id":")" + kode + R"("}]})" : std::string(R"({"h":[]})"));
    return m;
}

/// Ends the service (at once, so the next test starts without one).
inline void lepasKreator() {
    if (CreatorManager* m = CreatorManager::Instance.get()) destroyImmediate(&m->gameObject());
    CreatorManager::Instance.reset();
}

}  // namespace zup::game::test
