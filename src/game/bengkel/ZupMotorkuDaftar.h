#pragma once
// Records, while the lobby is open, which of the garage's bikes the player may
// ride: every 2 s of real time and once more when the lobby goes.
#include <vector>

#include "game/bengkel/ZupMotorkuData.h"
#include "platform/core/Component.h"

namespace zup::game {

class ZupMotorkuDaftar : public Behaviour {
public:
    static constexpr const char* NAMA_OBJEK = "ZupMotorkuDaftar (otomatis)";
    static constexpr float JEDA = 2.0f;

    /// Registers the recorder for the lobby's loads (once per run).
    static void Boot();
    /// Records the garage's current list; nothing without the lobby screen and the garage.
    void Catat();

    void update() override;
    void onDestroy() override;

private:
    float _berikut = 0;
    std::vector<ZupMotorkuData::Item> _buf;
};

}  // namespace zup::game
