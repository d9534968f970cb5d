#pragma once
// The video studio panel of the show camera: the frame mask and guide grid,
// the controls (styles, lens and tilt, aspect, rider, add, record, preview,
// undo), the step and gesture pills, the toast, the keyframe timeline with
// its chips and menus, and the render and result screens. It holds no path
// data: every control calls the camera side (RekamStudio), which calls
// Segarkan after each change.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace zup {
class CanvasGroup;
class Font;
class GraphicRaycaster;
class Image;
class RawImage;
class RectTransform;
class RenderTexture;
class Slider;
class Sprite;
class Text;
class Transform;
class VideoPlayer;
class UiTexture;
}  // namespace zup

namespace zup::game {

class RekamStudio;

class ZupRekamStudio : public Behaviour {
public:
    static constexpr const char* KunciGrid = "ZUP_REKAM_GRID";

    /// Creates the panel under the camera's object.
    static ZupRekamStudio* Bikin(RekamStudio& cine, const std::shared_ptr<Font>& fontCadangan);
    void Tampil(bool nyala);
    void Segarkan();
    void Kabar(const std::string& s);
    bool DiAtasUI(float x, float y) const;
    void MulaiRender(const std::shared_ptr<RenderTexture>& rt);
    void SimpanPoster(const std::shared_ptr<RenderTexture>& rt);
    /// The picture the live view copies from during a render.
    void SumberLive(const std::shared_ptr<RenderTexture>& rt) { _rtSumber = rt; }
    void SelesaiRender(const std::string* jalur, bool jadi, const std::string& galat);
    void TampilGagal(const std::string& galat);
    void TutupHasil();
    void AksiSimpan(bool lanjutBagikan);
    /// The gallery's answer to a save.
    void SelesaiSimpan(bool ok, const std::string& path, const std::string& album, bool lanjutBagikan);

    void KetukSlot(int i);
    void KetukChip(int i);
    void TutupMenu();
    void AksiMenu(int a);
    void AksiRuas(int a);

    /// Where the timeline's boxes go on a track of W x Th (slot centres from
    /// the track's left edge; index N is the ghost slot's).
    struct Timeline {
        float w = 0, h = 0;
        std::vector<float> x;
        bool ghost = false;
        float ghostW = 0, ghostH = 0, ghostX = 0;
        std::vector<float> chipX, chipW;  ///< chip k sits between slots k and k + 1
    };
    static Timeline HitungTimeline(int n, float W, float Th, int rasio, bool sibuk);
    /// A picture of w x h fitted into a parent: the height share, or 0.55 of the width.
    static Vector2 PasUkuran(Vector2 induk, int w, int h, float share);
    /// Where the result screen's video plays: its centre's x from the parent's left and its size,
    /// shrunk where need be so that it stays left of the result's button column.
    struct TempatVideo {
        float x = 0;
        Vector2 ukuran;
    };
    static TempatVideo TempatVideoHasil(Vector2 induk, Vector2 ukuran);
    static constexpr float LebarKolomHasil = 520, CelahHasil = 40;
    /// A chip's fill: the movement's colour, a quarter of the way to opaque white when selected.
    static Color WarnaRuas(int gerak, bool pilih);
    /// The result's info line.
    static std::string InfoHasil(float detik, int w, int h);
    /// A CPU copy of a render texture the UI can draw.
    static std::shared_ptr<UiTexture> SalinTekstur(const RenderTexture* rt);

    /// @name Probes and state for tests
    ///@{
    std::string InfoUI() const;
    std::string TesKetukChip(int i);
    int pilih() const { return _pilih; }
    int ruasPilih() const { return _ruasPilih; }
    bool menuTitikBuka() const;
    bool menuRuasBuka() const;
    bool hasilBuka() const;
    bool renderBuka() const;
    float alphaKontrol() const;
    float alphaTimeline() const;
    const std::string& kabarTerakhir() const { return kabar_; }
    const std::string& hasilJalur() const { return _jalurHasil; }
    const std::string& galeriJalur() const { return _jalurGaleri; }
    bool tersimpan() const { return _tersimpan; }
    bool adaPoster() const { return static_cast<bool>(_poster); }
    std::string teksStatus() const;
    std::string teksInfo() const;
    std::string teksMiring() const;
    bool lurusTampil() const;
    Vector2 ukuranGbrRender() const;
    Vector2 ukuranGbrHasil() const;
    int simpanDiminta() const { return simpanDiminta_; }
    VideoPlayer* pemutar() const;
    /// Whether the result picture shows the playing video rather than the poster.
    bool videoTampil() const { return videoTampil_; }
    ///@}

    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // Kit.
    RectTransform* Anak(Transform& parent, const std::string& name);
    static void Penuh(RectTransform& rt);
    static void Taruh(RectTransform& rt, Vector2 anchor, Vector2 pos, Vector2 size);
    RectTransform* Gambar(Transform& parent, const std::string& name, const Color& c, std::shared_ptr<Sprite> sp = nullptr);
    RectTransform* Kotak(Transform& parent, const std::string& name, const Color& c);
    void Garisi(RectTransform& rt);
    Image* Tombol(Transform& parent, const std::string& name, const Color& c, const std::string& teks, float ukuran,
                  std::function<void()> aksi, Text** label = nullptr, const std::string& ikon = "");
    Text* Teks(Transform& parent, const std::string& teks, float ukuran, const Color& c, int align = 1);
    static void Warnai(Image* img, bool aktif);
    static void PasPil(RectTransform& pil, Text& t, float pad);

    void BikinUI();
    void BikinKontrol(Transform& kontrol);
    void BikinAman(Transform& aman);
    void BikinTimeline(Transform& aman);
    void BikinMenu(Transform& aman);
    void BikinLayar(Transform& akar);
    void BikinSlot();
    void BikinChip();
    void TataLetak();
    void TataTimeline();
    void AturKepala(bool jalan);
    void TaruhMenu(int i);
    void TaruhMenuRuas(int i);
    void WarnaiMenuRuas(int i);
    void Langkah(float dt);
    void BukaHasil();
    void PasGambar(RectTransform& rt, int w, int h, float share);
    void PutarVideo(int w, int h);
    bool sibuk() const;

    Ref<RekamStudio> _cine;
    std::shared_ptr<Font> _font;
    int _pilih = -1, _ruasPilih = -1;
    float _kabarSampai = 0;
    bool _lensaDiisi = false;
    Rect _amanTadi{-1, -1, -1, -1};
    Vector2 _layarTadi{-1, -1}, _akarTadi{-1, -1};
    int _rasioTadi = -1;
    std::string kabar_;

    Ref<GraphicRaycaster> _ray;
    Ref<RectTransform> _akar, _aman, _kiri, _kanan, _garisKiri, _garisKanan, _grid, _jalur, _isi, _slotBaru, _kepala;
    Ref<RectTransform> _menuTitik, _menuRuas, _langkah, _gestur, _kabar, _stop;
    Ref<CanvasGroup> _grpMasker, _grpKontrol, _grpLangkah, _grpGestur, _grpKabar, _grpTimeline;
    Ref<Text> _txtLangkah, _txtGestur, _txtKabar, _txtUmpet, _txtPemain, _txtMiring, _txtTambah, _txtSlotBaru;
    Ref<Image> _btnGrid, _btnPemain, _btnR169, _btnR916, _btnBatal, _btnLurus;
    Ref<Slider> _lensa, _miring;
    std::vector<Ref<Image>> _gaya, _dur;
    std::vector<Ref<Text>> _txtDur;
    std::vector<Ref<RectTransform>> _slot;
    std::vector<Ref<Image>> _slotGbr, _slotBingkai;
    std::vector<Ref<Text>> _slotNo;
    std::vector<Ref<RectTransform>> _chip;
    std::vector<Ref<Text>> _chipTeks;
    std::array<Ref<Image>, 5> _btnRuas{};

    // Render and result screens.
    Ref<RectTransform> _layarRender, _gbrRender, _barRender, _layarHasil, _gbrHasil;
    Ref<Text> _txtRender, _txtHasilInfo, _txtHasilStatus;
    int _persenTadi = -1;
    std::shared_ptr<RenderTexture> _poster, _rtVideo, _rtSumber, _rtKecil;
    void SegarkanLive();
    Ref<VideoPlayer> _vp;
    std::string _jalurHasil, _jalurGaleri;
    bool _tersimpan = false, _lagiSimpan = false;
    int _ukHasilW = 0, _ukHasilH = 0;
    float _durHasil = 0;
    int simpanDiminta_ = 0;
    bool videoTampil_ = false;
    long _frameVideoTadi = -1;
    std::shared_ptr<UiTexture> _texVideo;
    void SalinVideo();
    std::shared_ptr<bool> _hidup = std::make_shared<bool>(true);
};

}  // namespace zup::game
