#pragma once
// The lobby photo studio's door. Until the studio itself is built its click
// only says so; the studio replaces this stand-in in place.
//
// The door joins the lobby's button column under the lowest of MODIF, TOKO
// and the car button; when the column has none of them it becomes a row of
// the lobby's menu ("Menu_StudioFoto") instead.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace zup {
class Text;
}

namespace zup::game {

class ZupStudioLobi : public Behaviour {
public:
    static inline bool FITUR_AKTIF = true;
    static constexpr const char* TeksPintu = "STUDIO";
    static constexpr const char* TeksPintuSub = "Foto & sinematik tanpa tombol";
    static inline Ref<ZupStudioLobi> Instance;

    /// The studio is open (never, until it is built).
    static bool Aktif() { return false; }
    static void Boot();
    static void CekSceneAwal();

    void awake() override;
    void start() override;
    void onDestroy() override;

    bool PasangPintuLobi();
    void PasangBarisMenu();
    void SegarkanTeksPintu();
    void Masuk();

private:
    Routine pasangPintu();
    Ref<Text> _judulPintu, _ketPintu, _labelMenu;
    EventToken _langganan;
};

}  // namespace zup::game
