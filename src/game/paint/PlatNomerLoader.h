#pragma once
// Sits on a plate and shows the saved plate text, again whenever it is saved.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace zup {
class Text;
class Transform;
}  // namespace zup

namespace zup::game {

class PlatNomerLoader : public Behaviour {
public:
    Ref<Text> textPlatUtama;
    Ref<Text> textBulanTahun;

    void onEnable() override;
    void onDisable() override;
    void RefreshPlat();

    /// A world-space canvas with the two plate texts under the plate object, and this loader on it.
    static PlatNomerLoader* Pasang(Transform& plat, float lebar, float tinggi);

private:
    EventToken token_{};
};

}  // namespace zup::game
