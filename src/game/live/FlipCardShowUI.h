#pragma once
// The flip-card show: a panel deals a row of face-down cards, the player
// picks one, it turns over and every other card burns away one after another.
// A presentation only: nothing is shuffled, paid or stored.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/math/Vector3.h"

namespace zup {
class Button;
class CanvasGroup;
class Tween;
}  // namespace zup

namespace zup::game::Gacha {

class FlipCard;

class FlipCardShowUI : public Behaviour {
public:
    Ref<GameObject> panel;
    Ref<CanvasGroup> panelGroup;
    std::vector<Ref<FlipCard>> kartu;
    std::vector<std::string> isiKartu;
    Ref<Button> tombolBuka, tombolTutup, tombolReset;
    float durasiFade = 0.2f;
    float durasiSkalaPanel = 0.3f;
    float durasiMasukKartu = 0.3f;
    float jedaAntarKartu = 0.08f;
    float durasiFlipPilihan = 0.4f;
    float jedaSebelumHangus = 0.5f;
    float durasiHangus = 0.5f;
    float jedaAntarHangus = 0.15f;
    bool resetOtomatisSaatBuka = true;
    bool pakaiUnscaledTime = false;

    void awake() override;
    void onDestroy() override;

    void TerapkanIsi();
    void BukaPanel();
    void TutupPanel();
    void TogglePanel();
    void ResetRonde();
    void OnKartuDiklik(FlipCard* dipilih);
    void Lacak(const std::shared_ptr<Tween>& t);
    void MatikanTween();
    void ResetKartuInstan();
    void AnimasiKartuMasuk();
    bool RondeJalan() const { return _rondeJalan; }

private:
    std::vector<std::shared_ptr<Tween>> _tweens;
    Vector3 _skalaPanelAwal{1, 1, 1};
    bool _rondeJalan = false;
    EventToken buka_{}, tutup_{}, reset_{};
};

}  // namespace zup::game::Gacha
