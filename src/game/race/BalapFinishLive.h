#pragma once
// The player's finish staged like a broadcast: a moment before the line the camera cuts to
// a tripod beside it, the game slows while the rider crosses, a "FINIS!" banner with the
// place and time springs open, and the camera comes back behind the bike. Real time
// throughout, since the show itself slows the game.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zup {
class Camera;
class CanvasGroup;
class RectTransform;
}  // namespace zup

namespace zup::game {

class BalapDirektur;

class BalapFinishLive : public Behaviour {
public:
    enum class Fase { Siaga = 0, Pra = 1, Lewat = 2, Selesai = 3 };

    static constexpr float DETIK_SEBELUM = 0.9f, JARAK_MIN = 10, LAMBAT = 0.35f, LAMBAT_DTK = 0.9f;
    static constexpr float LEPAS_KAMERA = 1.4f, PITA_DTK = 2.6f, TINGGI_TRIPOD = 1, LEBAR_BINGKAI = 9;

    static inline bool FITUR_AKTIF = true;
    /// The tripod camera holds the camera.
    static inline bool Aktif = false;
    /// The crossing show is running.
    static inline bool Jalan = false;

    static BalapFinishLive* Pasang(BalapDirektur& d);
    /// Quick restart: time, camera and banner back, the tripod forgotten.
    void ResetUlang();
    void Ganti(Fase f);

    /// The tripod's field of view for a rider d metres away: a frame about 9 m wide.
    static float FovTripod(float d);
    /// The roadside point at s along the path on a side (+1 right) at edge offset o.
    bool TitikPinggir(float s, int sisi, float o, Vector3& out) const;
    /// Nothing but racers and moving bodies between c and a.
    bool Terlihat(const Vector3& c, const Vector3& a) const;
    bool CariTripod();

    /// @name Read by tests
    ///@{
    Fase fase() const { return _fase; }
    const Vector3& tripod() const { return _tripod; }
    bool adaTripod() const { return _adaTripod; }
    GameObject* pita() const { return _pita.get(); }
    Text* teksPosisi() const { return _teksPosisi.get(); }
    Text* teksWaktu() const { return _teksWaktu.get(); }
    Image* kotakPosisi() const { return _kotakPosisi.get(); }
    /// Remaining distance of the player at the cut.
    float sisaSaatPotong() const { return _sisaPotong; }
    ///@}

    int executionOrder() const override { return 2000; }
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    void Siaga();
    void Pra(float e);
    void Lewat(float e);
    void MulaiPra();
    void Batal();
    void MulaiLewat();
    void LepasKamera(bool keBelakang);
    void KembalikanWaktu();
    void TampilPita();
    void BangunPita();
    void AnimPita(float u);
    float Sisa() const;
    bool Milik(const Component* c) const;

    Fase _fase = Fase::Siaga;
    float _faseSejak = 0;
    Ref<BalapDirektur> _d;
    Ref<Camera> _cam;
    float _fovAsli = 60;
    float _fixedAsli = 0;
    bool _lambat = false;
    bool _sudahFoto = false;
    bool _potong = false;
    Vector3 _tripod;
    bool _adaTripod = false;
    float _cariBerikut = 0;
    Quaternion _rot = Quaternion::identity();
    Ref<GameObject> _pita;
    Ref<RectTransform> _pitaRt;
    Ref<CanvasGroup> _pitaCg;
    Ref<Text> _teksFinis, _teksPosisi, _teksWaktu;
    Ref<Image> _kotakPosisi;
    float _sisaPotong = -1;
};

}  // namespace zup::game
