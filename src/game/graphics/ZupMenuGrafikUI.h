#pragma once
// The GRAFIK screen: five preset cards, a row of segmented buttons per field of
// the graphics choice, the colour filter row, automatic lowering, the phone's
// load bars and warnings. Every change previews at once (the costly quality
// switch waits 0.45 s after the last one and runs behind a curtain); SIMPAN
// keeps it, any other way out returns to the saved settings. Also the banner
// and toast every feature may show, and the small builders they share.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/graphics/ZupMenuGrafik.h"
#include "platform/core/Core.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace zup {
class Button;
class Font;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace zup

namespace zup::game {

class ZupMenuGrafikUI : public Behaviour {
public:
    static constexpr float JEDA_QUALITY = 0.45f;
    static Color Gelap();
    static Color Hijau();
    static Color Merah();

    /// @name The screen
    ///@{
    static void Buka();
    static void Tutup();
    static bool Terbuka();
    static ZupMenuGrafikUI* Inst() { return _inst; }
    ///@}

    /// @name Banners
    ///@{
    static void Peringatan(const std::string& pesan, float detik);
    static void Toast(const std::string& pesan, float detik = 2.6f);
    /// Puts a shown toast where it keeps off the open screen's rows and warning.
    static void AturToast();
    /// Takes a shown toast away at once.
    static void HapusToast();
    ///@}

    /// Marks the scene's older "Panel_Grafik" panels so the new screen opens in their place.
    static void GantiPanelLama(Scene scene);

    struct Beban {
        int gpu, panas, baterai;
    };
    static Beban HitungBeban(const ZupMenuGrafik::Setelan& s);
    /// Device memory in whole GB for the info line (halves to even, at least 1).
    static int RamGB(int mb);

    /// @name Widget builders
    ///@{
    static std::shared_ptr<Font> CariFont();
    static RectTransform* Obj(const std::string& nama, Transform& induk);
    static void Stretch(RectTransform* rt);
    static Text* Teks(Transform& induk, const std::string& nama, const std::string& isi, Vector2 pos, Vector2 ukuran,
                      float besar, Color warna, bool kiri = false);
    static Image* Kotak(Transform& induk, const std::string& nama, Color warna, Vector2 pos, Vector2 ukuran);
    static Button* TombolKotak(Transform& induk, const std::string& label, Color warna, Vector2 pos, Vector2 ukuran,
                               float besar, Color warnaTeks, std::function<void()> klik);
    static std::shared_ptr<Sprite> SprBulat();
    static void Outline(GameObject& go, Color warna);
    ///@}

    /// @name Taps (also what the tests drive)
    ///@{
    void PilihPreset(int i);
    void PilihOpsi(int baris, int i);
    void GeserFilter(int arah);
    void FlipAuto();
    void Reset();
    void Simpan();
    void TutupDalam(bool disimpan);
    ///@}

    /// @name State (read by tests)
    ///@{
    std::optional<ZupMenuGrafik::Setelan> _draft;
    bool _berubah = false;
    int _filterIdx = 0;
    std::vector<std::string> _opsiFilter;
    bool _tundaJalan = false;
    float _tundaSampai = 0;
    int _jumlahGantiQuality = 0;
    bool _tiraiJalan = false;
    std::string _teksInfo, _teksPeringatan;
    ///@}

    void onDestroy() override;

private:
    struct Baris {
        const char* label;
        std::vector<std::string> opsi;
    };
    static std::vector<Baris> SemuaBaris();
    static int Terpilih(int baris, const ZupMenuGrafik::Setelan& s);
    static bool Terkunci(int baris, int i);
    void Bangun();
    void BangunKartu(Transform& panel);
    void BangunBaris(Transform& panel);
    void BangunBeban(Transform& panel);
    void Tampil();
    void Segarkan();
    void Ubah(const std::function<void(ZupMenuGrafik::Setelan&)>& ubah, bool custom);
    void PilihFilter(int idx);
    void JalankanDiBalikTirai(std::function<void()> aksi);
    Routine TungguQuality();
    Routine Tirai(std::function<void()> aksi);

    static inline ZupMenuGrafikUI* _inst = nullptr;
    static inline std::shared_ptr<Sprite> _spr;
    GameObject* _akar = nullptr;
    GameObject* _tirai = nullptr;
    std::shared_ptr<Font> _font;
    std::vector<std::function<void()>> _segarkan;
    Text* _info = nullptr;
    Text* _peringatan = nullptr;
    Image* _centangAuto = nullptr;
    Image* _bar[3] = {};
    RectTransform* _barRT[3] = {};
};

}  // namespace zup::game
