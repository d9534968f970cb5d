#pragma once
// The card that closes an offline race: the place, the finishing table with times and
// gaps, the player's statistics, the prize counting up with its breakdown, a hint, the
// finish photo when there is one, and the buttons for the doubled prize, the replay, a
// quick restart and the garage. It lives on the race UI and reads the director.

#include <memory>
#include <string>
#include <vector>

#include "game/race/BalapDirektur.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"

namespace zup {
class GameObject;
class RawImage;
class RectTransform;
class Text;
class UiTexture;
}  // namespace zup

namespace zup::game {

class BalapUI;

class BalapLayarHasil : public Behaviour {
public:
    static constexpr Color Emas{245 / 255.0f, 197 / 255.0f, 24 / 255.0f, 1};
    static constexpr Color Perak{216 / 255.0f, 222 / 255.0f, 230 / 255.0f, 1};
    static constexpr Color Perunggu{217 / 255.0f, 140 / 255.0f, 74 / 255.0f, 1};
    static constexpr float HITUNG_LAMA = 1.2f;
    /// The doubled prize's count starts this far into its curve, seconds.
    static constexpr float MAJU_GANDA = 0.3f;

    /// Creates "LayarHasil" over the race UI, built and hidden.
    static BalapLayarHasil* Bikin(BalapUI& ui, BalapDirektur& d);

    /// rank 99 or more: the player did not finish.
    void Tampil(int rank, int hadiah, const std::string& rincian, bool rekorBaru);
    /// The finish photo, or none to take the frame away.
    void PasangFoto(std::shared_ptr<UiTexture> foto);
    /// The advert paid off: the counter runs on to the doubled total.
    void HadiahDigandakan(int total);
    void SimpanFoto();
    void Sembunyi();
    void TampilLagi();
    /// Rebuilds the finishing table from the director's racers.
    void SegarkanTabel();

    /// The prize text for a shown amount: "+15.000 koin".
    static std::string TeksHadiah(int64_t n);
    /// The prize amount the count shows at that (unscaled) time.
    int Tampak(float sekarang) const;

    void update() override;

    /// @name Read by tests
    ///@{
    Text* judul() const { return _judul.get(); }
    Text* tabel() const { return _tabel.get(); }
    Text* statistik() const { return _statistik.get(); }
    Text* hadiah() const { return _hadiah.get(); }
    Text* rincian() const { return _rincian.get(); }
    Text* tip() const { return _tip.get(); }
    Text* fotoLabel() const { return _fotoLabel.get(); }
    GameObject* tombolGanda() const { return _tombolGanda.get(); }
    GameObject* tombolReplay() const { return _tombolReplay.get(); }
    GameObject* fotoAkar() const { return _fotoAkar.get(); }
    ///@}

private:
    void Bangun();
    GameObject* Tombol(const std::string& label, const Color& warna, float x, float lebar, std::function<void()> aksi);
    /// Seconds along the count's curve at that time.
    float Lewat(float sekarang) const;

    Ref<BalapUI> _ui;
    Ref<BalapDirektur> _d;
    Ref<GameObject> _panel;
    Ref<Text> _judul, _tabel, _statistik, _hadiah, _rincian, _tip;
    Ref<GameObject> _tombolGanda, _tombolReplay;
    Ref<GameObject> _fotoAkar;
    Ref<RawImage> _foto;
    Ref<Text> _fotoLabel;
    bool _fotoSimpan = false;
    int _hadiahTampil = 0, _hadiahTarget = 0;
    float _hitungSejak = -100;
    float _hitungMaju = 0;  // head start into the count's curve, seconds
    int _tertulis = -1;
    float _segar = 0;
    std::string _rincianTeks;
    std::vector<const BalapDirektur::Pembalap*> _urut;
};

}  // namespace zup::game
