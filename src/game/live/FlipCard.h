#pragma once
// One card of the flip-card show: a cover side and a content side, a flip
// about y that swaps them past 90°, an optional emphasis grow, and a burn
// that shrinks, drops, tilts and fades the card before disabling it.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Core.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"

namespace zup {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
class Tween;
}  // namespace zup

namespace zup::game::Gacha {

class FlipCard : public Behaviour {
public:
    Ref<Text> isiText;
    Ref<GameObject> sisiDepan, sisiBelakang;
    bool paksaRotasiBelakang = true;
    float durasiFlip = 0.4f;
    Ease easeFlip = Ease::OutQuad;
    float skalaMenonjol = 1;
    float durasiSkala = 0.2f;
    float durasiHangus = 0.5f;
    Ease easeHangus = Ease::InBack;
    float skalaHangus = 0.55f;
    float geserHangusY = -60;
    float putarHangusZ = 12;

    bool SudahTerbuka() const { return sudahTerbuka_; }
    bool Terkunci() const { return terkunci_; }
    void SetTerkunci(bool on) { terkunci_ = on; }
    bool SudahHangus() const { return sudahHangus_; }
    Vector3 SkalaAwal() const { return skalaAwal_; }
    Vector2 PosisiAwal() const { return posisiAwal_; }
    bool TampilBelakang() const { return _tampilBelakang; }

    void awake() override;
    void onDestroy() override;

    void SetCallback(std::function<void(FlipCard*)> onKlik) { _onKlik = std::move(onKlik); }
    void SetIsi(const std::string& teks);
    void Diklik();
    void TutupInstan();
    void Buka(float durasi, bool menonjol);
    void Flip(float dari, float ke, float durasi);
    void Tutup(float durasi);
    void Hangus(float durasi);
    void PasangSisi(bool belakang);

private:
    void BunuhSemua();

    Ref<RectTransform> _rt;
    Ref<Button> _btn;
    Ref<CanvasGroup> _cg;
    std::shared_ptr<Tween> _flipTween, _skalaTween, _hangusTween;
    std::function<void(FlipCard*)> _onKlik;
    bool _tampilBelakang = false;
    bool sudahTerbuka_ = false, terkunci_ = false, sudahHangus_ = false;
    Vector3 skalaAwal_{1, 1, 1};
    Vector2 posisiAwal_{};
    EventToken klik_{};
};

}  // namespace zup::game::Gacha
