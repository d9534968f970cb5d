#pragma once
// The lobby's setup-file buttons: export the bike on show as a ".zup" file,
// and import one onto it. Installs itself in the lobby ("ZupSetelanUI
// (otomatis)"); refusals reach the player through the shared message popup.

#include <string>

#include "game/catalogue/ZupSetelanFile.h"
#include "platform/core/Core.h"

namespace zup::game {

class MotorModManager;

class ZupSetelanUI : public Behaviour {
public:
    static inline Ref<ZupSetelanUI> Instance;
    /// Adds the lobby's start-up hook; call once at start-up.
    static void Pasang();

    void awake() override;
    void onDestroy() override;

    /// Exports the bike on show; the outcome is logged, a failure also shown.
    void Ekspor();
    /// Imports a picked file onto the bike on show, then shows the bike again.
    void Impor();
    /// The lobby's bike shown again from its saved parts (after an import).
    static void MuatUlangMotor();

private:
    void selesaiImpor(const ZupSetelanFile::Hasil& h);
};

}  // namespace zup::game
