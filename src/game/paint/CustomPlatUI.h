#pragma once
// The number-plate panel: one plate text for the whole game (a main line and
// a month/year line), kept on this phone only and shown on every plate.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace zup {
class Button;
class GameObject;
class InputField;
class Transform;
}  // namespace zup

namespace zup::game {

class CustomPlatUI : public Behaviour {
public:
    static constexpr const char* KUNCI_UTAMA = "CUSTOM_PLAT_NOMER";
    static constexpr const char* KUNCI_BULAN = "CUSTOM_PLAT_BULAN";
    static constexpr const char* BAWAAN_UTAMA = "B 6969 GGG";
    static constexpr const char* BAWAAN_BULAN = "12 . 29";

    Ref<GameObject> panelPlatUI;
    Ref<InputField> inputPlatUtama;
    Ref<InputField> inputBulanTahun;
    Ref<Button> btnSave;
    Ref<Button> btnClose;

    /// Raised after a save.
    static Event<>& OnPlatNomerChanged();

    void start() override;
    void OpenPanel();
    void SavePlatNomer();
    void ClosePanel();
    /// Builds the panel under a canvas ("PanelPlat").
    void Bangun(Transform& kanvas);
};

}  // namespace zup::game
