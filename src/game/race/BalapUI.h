#pragma once
// The offline race's on-screen layer, built in code under the director: skip hint and
// name card during the intro, the start screen with its summary card, the flag prompt
// and countdown digits, the launch meter, the pause button and panel, the progress bar,
// the wrong-way warning, the back-to-track button and a banner line. It holds no race
// logic: buttons call the director and values come from it. The static builders and the
// palette are shared by every race screen.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/race/BalapDirektur.h"
#include "game/race/TahapBalap.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Text.h"

namespace zup {
class Font;
class GameObject;
class Image;
class RectTransform;
class Sprite;
}  // namespace zup

namespace zup::game {

class BalapUI : public Behaviour {
public:
    /// @name Palette (themed entries read the theme on every read)
    ///@{
    static constexpr Color HijauTerang{139 / 255.0f, 224 / 255.0f, 78 / 255.0f, 1};
    static constexpr float BILAH_W = 640;
    static Color Gelap();
    static Color Kuning();
    static Color Hijau();
    static Color Merah();
    static Color Garis();
    static Color TombolUtama();
    static Color TombolKedua();
    static Color TombolInfo();
    static Color TombolBahaya();
    ///@}

    /// Creates "Balap_UI (v2)" under the director and builds everything.
    static BalapUI* Bikin(BalapDirektur& d);
    /// The full-screen cover "Balap_LayarSiap" shown while the race is prepared.
    static GameObject* LayarSiap(Transform* induk);
    /// Fades the cover out over `lama` seconds (unscaled) and destroys it.
    static Routine TutupLayarSiap(Ref<GameObject> go, float lama);

    /// @name Shared builders
    ///@{
    static GameObject* Kotak(const std::string& nama, Transform* induk, const Color& warna,
                             const std::shared_ptr<Sprite>& sp = nullptr);
    static void Penuh(GameObject& go);
    static void Taruh(GameObject& go, Vector2 jangkar, Vector2 pos, Vector2 ukuran, Vector2 pivot);
    Text* Txt(const std::string& nama, Transform* induk, const std::string& isi, float ukuran, TextAlignment rata,
              const Color& warna);
    /// A 560 x 160 pause-panel button "Tombol_" + teks, top-anchored at (0, y).
    GameObject* Tombol(Transform* induk, const std::string& teks, const Color& warna, float y,
                       std::function<void()> aksi);
    ///@}

    /// @name Called by the director
    ///@{
    void TahapBerubah(TahapBalap t);
    /// The intro's name card for a racer (its name, nickname and bike), or hidden for none.
    void KartuNama(const BalapDirektur::Pembalap* p);
    void TampilLayarStart(bool tip);
    void Angka(const std::string& s, bool go);
    void AbaAba(bool on);
    /// The launch verdict; while the big countdown text is up it waits and shows once that goes.
    void TeksStart(const std::string& s, const Color& warna);
    /// Drops the start verdict, shown or waiting for "GO!" to go (a restart begins clean).
    void BuangTeksStart();
    /// The big countdown text (a digit or "GO!") is on screen.
    bool AngkaTampil() const;
    void TampilJeda(bool on);
    void Progres(const BalapDirektur& d);
    void SalahArah(bool on);
    void Banner(const std::string& s);
    ///@}

    /// @name Read by other race screens
    ///@{
    const std::shared_ptr<Sprite>& SpKotak() const { return _spKotak; }
    RectTransform* Akar() const;
    Component* HudHidup() const { return _hudHidup.get(); }
    ///@}

    void update() override;

    /// @name Read by tests
    ///@{
    GameObject* objek(const std::string& nama) const;
    float angkaSejak() const { return _angkaSejak; }
    ///@}

private:
    void Bangun();
    void BangunMeter(Transform* induk);
    void BangunPanelJeda(Transform* induk);
    void BangunTahap3(Transform* induk);
    void isiKartuInfo();
    static void aktif(const Ref<GameObject>& go, bool on);

    Ref<BalapDirektur> _d;
    std::shared_ptr<Font> _font;
    Color _kuning, _merah;
    std::shared_ptr<Sprite> _spKotak;
    Ref<RectTransform> _root;
    Ref<GameObject> _penangkap, _labelLewati, _kartu;
    Ref<Text> _kartuNama, _kartuInfo;
    Ref<GameObject> _layarStart;
    Ref<Text> _ketuk, _tip;
    Ref<Text> _angka;
    float _angkaSejak = -10;
    bool _angkaGo = false;
    Ref<GameObject> _meter;
    Ref<RectTransform> _jarum, _meterIsi;
    Ref<Image> _jarumImg;
    Ref<Text> _teksStart;
    float _teksStartSejak = -10;
    bool _teksStartTunda = false;  // a verdict waiting for the countdown text to go
    Ref<GameObject> _tombolJeda, _panelJeda;
    Ref<GameObject> _banner;
    Ref<Text> _bannerTeks;
    bool _bannerAda = false;  // a banner text is set (shown unless the pause card is up)
    Ref<GameObject> _bilah;
    Ref<RectTransform> _bilahIsi;
    std::vector<Ref<Image>> _titik;
    Ref<GameObject> _salahArah, _tombolLintasan;
    Ref<Component> _hudHidup;
    Ref<GameObject> _abaAba;
    Ref<Text> _abaAbaTeks;
    Ref<RectTransform> _bilahKamu;
    Ref<Text> _bilahSisa;
    Ref<Text> _hadiah, _batas;
};

}  // namespace zup::game
