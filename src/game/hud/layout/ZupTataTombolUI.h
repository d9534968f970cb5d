#pragma once
// The layout editor: a screen built in code on its own canvas above the HUD,
// with a dim layer that deselects, one handle over each control of the edited
// layout (tap selects, drag moves) and a panel for the selection's shown
// state and size, the whole layout's transparency, resets, cancel and save.
// Everything it changes goes straight into the HUD's live layout, which the
// per-frame pass shows at once.
//
//   game::installTataTombol();   // once at start-up: the drawer's editor button appears
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/hud/core/ZupHudRapi.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup {
class Sprite;
class UiCamera;
}  // namespace zup

namespace zup::game {

class ZupTataTombolUI final : public Behaviour {
public:
    using Elemen = ZupHudRapi::TataElemen;

    /// One handle over a control.
    struct Pegangan {
        Ref<RectTransform> rt;
        Ref<Image> bingkai, isi;
        Ref<Text> label;
        const Elemen* e = nullptr;
    };

    static constexpr float LebarPanel = 860;
    static constexpr int Urutan = 30000;
    static constexpr float JedaCek = 0.5f;

    /// Builds the screen for the HUD that opened the editing mode.
    void Mulai(ZupHudRapi& hud);

    // --- Handles ---
    void SegarkanPegangan();
    void BikinPegangan(const Elemen& e);
    void PosisiPegangan(Pegangan& h);
    void TaruhLabelPegangan(Pegangan& h);
    void MinggirPanel();
    void WarnaiPegangan();
    /// Selects a control, or none.
    void Pilih(const Elemen* e);
    /// Moves a control by one drag step of `delta` screen pixels.
    void Geser(const Elemen* e, Vector2 delta);
    static Rect KotakLayar(const RectTransform& rt);
    static const UiCamera* KameraDari(const RectTransform& rt);

    // --- Panel ---
    void SegarkanPanel();
    void Petunjuk(const std::string& teks);
    void SaklarTampil();
    void GeserUkuran(float nilai);
    void GeserTransparan(float nilai);
    void ResetSatu();
    void ResetSemua();
    void PindahPanel();

    // --- Widget kit ---
    static RectTransform* Obj(const std::string& nama, Transform* induk);
    static void Stretch(RectTransform* rt, float inset);
    static RectTransform* Baris(Transform* induk, const std::string& nama, float tinggi, float jarak);
    Text* Teks(Transform* induk, const std::string& isi, float ukuran, const Color& warna, TextAlignment rata);
    Button* Tombol(Transform* induk, const std::string& teks, Text** label, float ukuranTeks, const Color& latar,
                   const Color& warnaTeks, float sudut, float lebar, float tinggi);
    Slider* BarisSlider(Transform* induk, const std::string& label, float min, float maks, float langkah,
                        std::function<void(float)> aksi, Text** nilai, std::vector<Button*>* tombolLangkah);
    static void Langkah(Slider* s, int arah, float langkah);
    Slider* BikinSlider(Transform* induk);
    static std::shared_ptr<Sprite> SprKotak();
    static std::shared_ptr<Sprite> SprBingkai();
    static std::shared_ptr<Sprite> SprBulat();
    static std::shared_ptr<Sprite> BikinKotak(bool bingkai);
    /// A value as a whole percentage, halves to even ("80%").
    static std::string Persen(float nilai);

    // --- Palette: the theme's colours, these as fallbacks ---
    static Color Garis();
    static Color Panel();
    static Color Kartu();
    static Color Rel();
    static Color Aksen();
    static Color TeksAksen();
    static Color TeksH();
    static Color SubH();
    static Color Emas();
    static Color Biru();
    static Color Merah();

    // --- What tests and the self-test read ---
    const Elemen* pilihan() const { return pilih_; }
    const std::map<const Elemen*, Pegangan>& pegangan() const { return pegangan_; }
    RectTransform* panel() const { return panel_.get(); }
    Text* nama() const { return nama_.get(); }
    Text* petunjuk() const { return petunjuk_.get(); }
    Button* tombolTampil() const { return tampil_.get(); }
    Text* teksTampil() const { return tampilTeks_.get(); }
    Image* latarTampil() const { return tampilBg_.get(); }
    Slider* sliderUkuran() const { return ukuran_.get(); }
    Slider* sliderTransparan() const { return transparan_.get(); }
    Text* nilaiUkuran() const { return nilaiUkuran_.get(); }
    Text* nilaiTransparan() const { return nilaiTransparan_.get(); }
    Button* tombolResetSatu() const { return resetSatu_.get(); }
    const std::vector<Ref<Button>>& langkahUkuran() const { return langkahUkuran_; }
    bool panelBawah() const { return panelBawah_; }

    void update() override;
    void lateUpdate() override;
    /// After the HUD's upkeep, so handles sit where this frame's layout put the controls.
    int executionOrder() const override { return 10001; }

private:
    void BangunPanel();
    void TaruhPanel();
    ZupHudRapi* hud() const { return hr_.get(); }

    Ref<ZupHudRapi> hr_;
    std::shared_ptr<Font> font_;
    Ref<RectTransform> kanvas_, wadahPegangan_, panel_;
    std::map<const Elemen*, Pegangan> pegangan_;
    const Elemen* pilih_ = nullptr;
    bool panelBawah_ = false;
    bool sibukIsi_ = false;
    float cekLagi_ = 0;
    Ref<Text> nama_, petunjuk_;
    Ref<Button> tampil_;
    Ref<Text> tampilTeks_;
    Ref<Image> tampilBg_;
    Ref<Slider> ukuran_, transparan_;
    Ref<Text> nilaiUkuran_, nilaiTransparan_;
    Ref<Button> resetSatu_;
    std::vector<Ref<Button>> langkahUkuran_;
};

/// The touch receiver on a handle: a press selects its control, a drag moves it.
class ZupTataTombolSeret final : public Behaviour,
                                 public PointerDownHandler,
                                 public BeginDragHandler,
                                 public DragHandler,
                                 public EndDragHandler {
public:
    Ref<ZupTataTombolUI> ui;
    const ZupHudRapi::TataElemen* e = nullptr;

    void onPointerDown(PointerEventData& ev) override;
    void onBeginDrag(PointerEventData&) override {}
    void onDrag(PointerEventData& ev) override;
    void onEndDrag(PointerEventData&) override {}
};

/// Fills the HUD's editor hook, so its riding drawer offers "ATUR TOMBOL"; call once at start-up.
void installTataTombol();

/// The layout in force as the developer key reports it: each control's screen centre and state.
std::string TesTata();

}  // namespace zup::game
