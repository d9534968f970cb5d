#pragma once
// Cinema mode in the HUD: while the show camera is on, round glass buttons,
// a settings drawer and two sticks steer it; in play-while-filming only the
// main controls and a draggable camera bubble stay, the rest of the screen
// being faded by a reversible filter.
//
//   hud.sinema().BukaSinemaNaik();   // the riding camera button's action
//
// The camera is reached through `KameraSinema::layanan()`, which the camera
// subsystem fills at install.
#include <array>
#include <climits>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/hud/core/ZupHudRapi.h"
#include "game/hud/cinema/KameraSinema.h"
#include "platform/ui/EventHandlers.h"

namespace zup {
class UiCamera;
}

namespace zup::game {

/// One canvas group's state before the play-view filter first hid it.
struct ZupHudRapi::SaringSinema {
    Ref<CanvasGroup> cg;
    float a = 1;
    bool b = true, i = true;
};

/// A ring with a knob and four arrow pads that holds four of the camera's flags.
class ZupHudRapi::Joystik final : public Behaviour,
                                  public PointerDownHandler,
                                  public DragHandler,
                                  public PointerUpHandler {
public:
    Ref<RectTransform> kenop;
    bool geser = false;  ///< the move stick (offset flags); else the turn stick
    std::shared_ptr<KameraSinema> cine;
    std::array<bool, 4> panah{};  ///< held pads: left, right, up, down

    void Kirim();
    void Lepas();
    void Set(bool& simpan, bool nilai, int idx);
    /// A drag step to a screen point; false when the point cannot be placed on the ring.
    bool Seret(Vector2 layar, const UiCamera* kamera);
    Vector2 arah() const { return arah_; }
    /// The last state sent for a direction (0 left, 1 right, 2 up, 3 down).
    bool terkirim(int idx) const;
    static KameraSinema::Tahan Bendera(bool geser, int idx);

    void onPointerDown(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onDisable() override;

private:
    Vector2 arah_{0, 0};
    bool ki_ = false, ka_ = false, at_ = false, ba_ = false;
};

/// One arrow pad on a stick's rim, held like a button.
class ZupHudRapi::PanahJoy final : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    static constexpr int Tanpa = INT_MIN;
    Ref<Joystik> joy;
    int idx = 0;
    Ref<Image> gambar;

    void Atur(bool tahan);
    int jari() const { return jari_; }

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onDisable() override;

private:
    int jari_ = Tanpa;
};

/// The bubble's touch: a short press is a tap, more than 18 px a drag.
class ZupHudRapi::GelembungSeret final : public Behaviour,
                                         public PointerDownHandler,
                                         public DragHandler,
                                         public PointerUpHandler {
public:
    static constexpr float Ambang = 18;
    std::function<void()> klik;
    std::function<void(Vector2)> geser;
    std::function<void()> selesai;

    void Tekan(Vector2 layar);
    void Gerak(Vector2 layar);
    void Angkat();
    bool diseret() const { return seret_; }

    void onPointerDown(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;

private:
    Vector2 awal_{0, 0};
    bool seret_ = false;
};

/// The cinema controls of one HUD: their objects, state and arrangers.
struct ZupHudRapi::Sinema {
    explicit Sinema(ZupHudRapi& h) : hud(h) {}
    ZupHudRapi& hud;

    static inline bool SINEMA_TATA_BARU = true;
    static constexpr Color KacaIsi{0.047f, 0.055f, 0.07f, 0.45f};
    static constexpr Color KacaGaris{1, 1, 1, 0.1575f};
    static constexpr float KacaAlpha = 0.45f;
    static constexpr float PanahJarak = 0.385f, PanahSetengah = 0.11f, KenopUkuran = 0.3f, KenopJalan = 0.11f;
    static constexpr float ZonaMati = 0.35f;
    static constexpr Color PanahDiam{1, 1, 1, 0};
    static constexpr const char* KunciGelembungX = "ZUP_SINEMA_GELEMBUNG_X";
    static constexpr const char* KunciGelembungY = "ZUP_SINEMA_GELEMBUNG_Y";
    static constexpr const char* KunciPetunjuk = "ZUP_SINEMA_PETUNJUK";
    static constexpr const char* JalurPanel = "CanvasCinem/PanelControls";
    static constexpr const char* JalurHideUI = "CanvasCinem/TombolHideUI";
    static const std::vector<std::string>& DPad();
    static const std::vector<std::string>& JalurSisaSinema();

    // --- State ---
    std::shared_ptr<KameraSinema> cine;
    bool sinemaTadi = false, laciSinema = false;
    Ref<GameObject> kanvasSinema, teksTarget, bgSlider;
    Ref<CanvasGroup> cgSinema;
    Ref<GameObject> tombolModeS;
    Ref<GameObject> btnSetelanS, btnMainS, btnJoyS, btnTembusS, btnGetarS, pitaS, petunjukS;
    Ref<Joystik> geser, putar;
    Ref<GameObject> kanvasMainS, gelembung, bakiBg;
    Ref<CanvasGroup> cgMainS;
    std::vector<Ref<GameObject>> bakiTombol;
    bool bakiBuka = false;
    float bakiSampai = 0;
    bool gelembungDilapor = false;
    std::vector<SaringSinema> saringS;
    std::set<int> saringId;
    std::vector<Ref<RectTransform>> putihS;
    std::vector<Ref<CanvasGroup>> hantuSisa;

    // --- Controls ---
    void BukaSinemaNaik();
    void BikinSinema();
    void BikinSinemaBaru();
    void AturLaciSinema(Transform* panel, bool buka);
    static GameObject* TombolSinema(const std::string& nama, Transform* induk, std::function<void()> aksi);
    /// The opacity switch's next see-through value after `t`.
    static float LangkahTembus(float t);
    static std::string LabelTembus(float t);
    static std::string NamaModePendek(const std::string& lengkap);
    static void Kaca(Transform* t);
    static void WarnaKaca(Graphic* g, const Color& warna);
    /// Equal within the tolerance that saves needless alpha writes.
    static bool KiraSama(float a, float b);
    void AturSinemaLama();
    void MulaiPetunjuk();

    // --- Sticks ---
    Joystik* BikinJoystik(const std::string& nama, const std::string& label, bool geser);
    static std::shared_ptr<Sprite> SprSegitiga();
    static float JarakSisi(Vector2 p, Vector2 a, Vector2 b);
    static void JoyLepasUmpet(GameObject* go, float alpha);

    // --- Bubble ---
    void AturGelembung(bool main, int umpet);
    void BikinGelembung();
    Vector2 PosisiGelembung(float uk) const;
    Vector2 JepitGelembung(Vector2 p, float uk) const;
    void KlikGelembung();
    void GeserGelembung(Vector2 q);
    void SelesaiGelembung();
    /// Closes the tray; `segera` also hides it now (a drag), else the next pass does.
    void TutupBaki(bool segera);

    // --- Arrangement and play-view filter ---
    void AturSinema();
    void AturSaringMain();
    void AturSisaSinema();
    bool BolehTampilMain(const TataElemen& e) const;
    void SaringAkar(GameObject* akar);
    void SembunyiSaring(Transform* t);
    void LepasSaringMain();
    void SisaUmpet(Transform* t, float f);

    /// The camera in use, or none once it is gone.
    KameraSinema* kamera() const { return cine && cine->ada() ? cine.get() : nullptr; }
};

}  // namespace zup::game
