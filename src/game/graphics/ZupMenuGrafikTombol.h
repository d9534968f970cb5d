#pragma once
// The round GRAFIK button the scene guard puts into the riding scenes; it opens
// the GRAFIK screen and stays away while that screen or a camera mode is on.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace zup {
class Sprite;
}

namespace zup::game {

class ZupMenuGrafikPenjaga;

class ZupMenuGrafikTombol : public Behaviour {
public:
    static inline bool TOMBOL_AKTIF = true;
    static inline const std::vector<std::string> SceneGameplay = {"SCENEGAMEPLAY", "SceneGameplayBandung",
                                                                  "SceneGameplaySirkuit", "InGameMabar",
                                                                  "InGameMabarBandung", "InGameMabarSirkuit"};
    static constexpr float POS_X = 80;
    static constexpr float POS_Y = -250;
    static constexpr float UKURAN = 96;

    /// Places the button under the guard when its scene is a riding scene and it has none yet.
    static void PasangKalauGameplay(ZupMenuGrafikPenjaga* penjaga);
    static std::shared_ptr<Sprite> SprBulat();
    /// Shown exactly when the screen is closed and no camera mode is on.
    bool HarusTampil() const;
    GameObject* Tombol() const { return _tombol; }

    void start() override;

private:
    void Bangun();
    Routine Pantau();
    static inline std::shared_ptr<Sprite> _spr;
    Ref<ZupMenuGrafikPenjaga> _penjaga;
    GameObject* _tombol = nullptr;
};

}  // namespace zup::game
