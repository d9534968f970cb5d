#pragma once
// One AI racer on its bike in an offline race. Twenty times a second it picks a lane, a
// steering target and throttle or brake from the track path: a speed-dependent look-ahead,
// overtaking on a side lane, and slowing for the tightest bend within braking distance by
// a grip model. Every frame it feeds the bike through the controller's one input entry,
// exactly as the touch controls do. Far behind the player and out of sight it turns into a
// ghost that slides along the path without physics; stuck, off the road or upside down it
// asks the director to put it back.

#include "game/race/BalapDirektur.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class RideBody;
class RodalajuBikeController;
class Transform;
}  // namespace zup

namespace zup::game {

class BalapAI : public Behaviour {
public:
    Ref<BalapDirektur> d;
    BalapDirektur::Pembalap* saya = nullptr;
    /// Riding style (Rapi 0, Agresif 1, Nekat 2).
    int gaya = 0;
    float kecepatanPuncak = 20;
    bool jalan = false;
    bool sulit = false;
    float kunciLajurSampai = 0;
    float dbgTarget = 0, dbgSudut = 0, dbgR = 0, dbgV = 0, dbgBoleh = 0;

    static constexpr float MU_G = 7.5f;
    static constexpr float REM = 9;
    static constexpr float LAJUR_MAKS = 4.2f;
    static constexpr float LAJUR_SALIP = 2.6f;
    static constexpr float KOREKSI_LAJUR = 0.12f;

    float DbgGas() const { return _gas; }
    float DbgRem() const { return _rem; }
    bool Hantu() const { return _hantu; }
    /// Forward speed along the heading reference; 0 without a body.
    float Kecepatan() const;

    /// Binds the rider to its racer and home lane once the track path exists.
    void Siapkan(BalapDirektur& direktur, BalapDirektur::Pembalap& p, float lateral);
    void Putuskan();
    void CekBangkit(float v);
    void CekHantu();
    void GerakHantu();
    bool TerlihatKamera() const;
    void ResetUlang();
    void Selesai();

    /// @name The decision's pieces (pure, shared with the director's log)
    ///@{
    static float Pandang(float v);
    /// Bend speed for a radius by style and difficulty.
    static float KecepatanBelok(float r, int gaya, bool sulit);
    static float FaktorBelok(int gaya, bool sulit);
    ///@}

    /// @name Read by tests and the director's log
    ///@{
    float lajur() const { return _lajur; }
    float lajurDasar() const { return _lajurDasar; }
    float lajurSampai() const { return _lajurSampai; }
    float setir() const { return _setir; }
    float setirTuju() const { return _setirTuju; }
    float hantuS() const { return _hantuS; }
    RodalajuBikeController* bike() const;
    ///@}

    void update() override;

private:
    RideBody* badan() const;
    void beri(float gas, float rem, float remTangan, float kiri, float kanan);
    /// Back to a real bike with the ghost's speed along the path.
    void Wujudkan(float t);

    Ref<RodalajuBikeController> _bike;
    Ref<RideBody> _rb;
    Ref<Transform> _arah;
    float _lajurDasar = 0;
    float _lajur = 0;
    float _lajurSampai = 0;
    float _setir = 0, _setirTuju = 0;
    float _gas = 0, _rem = 0;
    float _putusan = 0;
    float _diamSejak = -1, _keluarSejak = -1, _terbalikSejak = -1;
    bool _hantu = false;
    float _hantuS = 0;
    float _hantuCek = 0;
};

}  // namespace zup::game
