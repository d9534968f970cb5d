/*
 * Registers the paint system with the bike code: the paintable part kind, a colour loader in the
 * shared loader list and a provider that adds saved colours to a bike's spawn data. The provider
 * runs later, whenever that data is gathered, and reads the preferences as they are then.
 */
#include "game/paint/CatMotorInstall.h"

#include <algorithm>

#include "game/paint/KunciCat.h"
#include "game/paint/MotorColorLoader.h"
#include "game/paint/PaintablePart.h"
#include "game/paint/TerimaCatJaringan.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {

void installCatMotor() {
    PaintablePart::DaftarkanJenis();

    auto& loaders = BikeNetworkSetup::kait().loaders;
    // The list is shared, so the name is checked first and a repeated call adds no second colour
    // loader.
    const bool ada = std::any_of(loaders.begin(), loaders.end(),
                                 [](const BikeNetworkSetup::Loader& l) { return l.name == "MotorColorLoader"; });
    if (!ada) {
        BikeNetworkSetup::Loader warna{
            "MotorColorLoader", [](const GameObject& go) { return go.getComponent<MotorColorLoader>() != nullptr; },
            [](GameObject& go) { go.addComponent<MotorColorLoader>(); }};
        // The colour loader comes before the livery loader, whichever installed first.
        auto tempat = std::find_if(loaders.begin(), loaders.end(),
                                   [](const BikeNetworkSetup::Loader& l) { return l.name == "MotorLiveryLoader"; });
        // If the livery loader is not in the list yet, the search yields the end and the colour
        // loader is simply appended.
        loaders.insert(tempat, std::move(warna));
    }

    // The room's copy of the bike carries the saved colours; finishes go with the state sync's own list.
    GameplayManager::DaftarDataModif(400, "Cat.Warna", [](const MotorSpawnInfo& info, std::vector<std::string>& entri) {
        const PreferenceStore& prefs = PreferenceStore::shared();
        for (PaintType t : SemuaPaintType()) {
            const std::string kunci = KunciCat::Warna(info.motorId, t);
            // Only zones with a saved colour send an entry, made of "COLOR_", the zone name, ":"
            // and the stored text unchanged. A missing entry therefore means no saved colour.
            if (prefs.hasKey(kunci)) entri.push_back("COLOR_" + std::string(NamaPaintType(t)) + ":" + prefs.getString(kunci));
        }
    });
}

}  // namespace zup::game
