#pragma once
// The frame the code-built garage editors share (the seat, tape and lettering
// panels): how a panel component puts itself on the modification menu's own
// object, how the menu offers it (a right-hand tool or a chip button beside the
// selected item), the look copied once from the placement editor's panel, the
// builders of its rows and controls, stepping a value, and the cloud mark after
// saving. A panel keeps its own fields and calls these; nothing here holds a
// session.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/catalogue/MotorPartType.h"
#include "game/catalogue/ZupModifUI.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/LayoutGroup.h"

namespace zup {
class Button;
class Font;
class Image;
class LayoutElement;
class RectTransform;
class Slider;
class Sprite;
class Text;
class Transform;
}  // namespace zup

namespace zup::game {

/// What the frame needs of features it cannot see; each unset one is skipped.
struct KerangkaKait {
    /// CloudSaveManager.SaveToCloud when a cloud-save manager exists.
    std::function<void()> simpanCloud;
    static KerangkaKait& shared();
};

/// The look a panel copies once from the placement editor's panel "ZUP_Fitment".
struct GayaPanel {
    bool gayaSiap = false;
    std::shared_ptr<Font> font;
    std::shared_ptr<Sprite> spKotak;
    Ref<Image> tplGaris;
    Ref<Slider> tplSlider;
};

/// A label and selection underline of one tab button.
struct TabPanel {
    Ref<Text> teks;
    Ref<Image> garis;
};

/// A box and label pair of a choice button.
struct PilihPanel {
    Ref<Image> kotak;
    Ref<Text> teks;
};

/// The garage's item list and item action panel, set aside while a panel is open.
struct TahanGarasi {
    Ref<GameObject> daftar;
    Ref<GameObject> aksi;
    bool daftarAktif = false;
    bool aksiAktif = false;
    bool ditahan = false;
};

/// The chip button of a chip-offered panel: where it sits and when it is checked next.
struct PilChip {
    Ref<GameObject> pil;
    Ref<RectTransform> chipPil;
    float cekBerikut = 0;
};

class KerangkaPanel {
public:
    static constexpr float LEBAR = 1400;
    static constexpr float JEDA_CEK = 0.2f;
    static constexpr int LAYER_UI = 5;
    static const Color Bening;

    /// @name Palette: the theme's colour of each role, else the frame's own
    ///@{
    static Color TeksH();
    static Color SubH();
    static Color EmasH();
    static Color OranyeH();
    static Color GelapH();
    static Color DockH();
    static Color TombolKecilH();
    static Color GarisH();
    ///@}

    /// @name Self-install
    ///@{
    /// The menu: its singleton, else the first one in the loaded scenes (inactive ones too).
    static ZupModifUI* CariMenu();
    /// Adds a T to the menu's own object unless it carries one; nothing when off or without a menu.
    template <class T>
    static T* PasangDi(bool aktif) {
        if (!aktif) return nullptr;
        ZupModifUI* ui = CariMenu();
        if (!ui) return nullptr;
        if (T* ada = ui->gameObject().getComponent<T>()) return ada;
        return ui->gameObject().addComponent<T>();
    }
    /// The start-up hook: subscribes the scene-loaded handler once (dropping an earlier
    /// subscription first) and installs at once.
    template <class T>
    static void PasangOtomatis(const bool& aktif) {
        static EventToken token{};
        static bool ada = false;
        if (ada) SceneManager::sceneLoaded().remove(token);
        token = SceneManager::sceneLoaded().add([&aktif](Scene, LoadSceneMode) { PasangDi<T>(aktif); });
        ada = true;
        PasangDi<T>(aktif);
    }
    ///@}

    /// @name Offering the panel
    ///@{
    /// Registers a right-hand tool for one part type while the switch holds; the returned
    /// handle removes it again (LepasAlat).
    static std::shared_ptr<int> DaftarAlat(MotorPartType tipe, const bool& aktif, std::function<void()> buka);
    static void LepasAlat(const std::shared_ptr<int>& pegangan);
    /// The chip check while closed: every JEDA_CEK s of unscaled time it asks `boleh` and
    /// shows or hides the chip button (built by `buat` on first need); every frame a shown
    /// button is registered as the menu's action row at the order.
    static void CekChip(ZupModifUI& ui, PilChip& c, int urutan, const std::function<bool()>& boleh,
                        const std::function<GameObject*()>& buat);
    static void PerbaruiPil(ZupModifUI& ui, PilChip& c, int urutan, bool boleh, const std::function<GameObject*()>& buat);
    static void TempelKeChip(ZupModifUI& ui, PilChip& c, int urutan);
    static void SembunyikanPil(PilChip& c);
    /// A hidden chip button under the parent: centred anchors, pivot at its bottom centre, out of
    /// any layout, a box in the colour taking touches, calling klik.
    static RectTransform* BuatPil(const GayaPanel& g, Transform& induk, const std::string& nama, Vector2 ukuran,
                                  const Color& latar, std::function<void()> klik);
    /// The chip button's parent: the menu's main object, else its screen, else none.
    static Transform* IndukPil(ZupModifUI& ui);
    ///@}

    /// @name Opening
    ///@{
    /// min(parent width - 32, LEBAR) for a parent with a positive width, else LEBAR.
    static float LebarBuka(float lebarInduk, float lebarMaks = LEBAR);
    /// Sets the panel's width from its parent's.
    static void AturLebar(RectTransform& panel, float lebarMaks = LEBAR);
    /// The garage's item list and action panel draw over the menu's screen: hidden while a
    /// panel is open (their taps would reach the parts behind it), given back on closing.
    static void TahanDaftarGarasi(TahanGarasi& t);
    static void LepasDaftarGarasi(TahanGarasi& t);
    ///@}

    /// @name Look
    ///@{
    /// Copies the look once: the search root is the root canvas above the menu.
    static void SiapkanGaya(GayaPanel& g, ZupModifUI& ui, bool ambilGaris);
    /// Depth first by exact name, the node itself first; none for no root.
    static Transform* CariNama(Transform* akar, std::string_view nama);
    template <class T>
    static T* AmbilDari(Transform* akar, std::string_view nama) {
        Transform* t = CariNama(akar, nama);
        return t ? t->gameObject().template getComponent<T>() : nullptr;
    }
    ///@}

    /// @name Builders
    ///@{
    static RectTransform* Obj(const std::string& nama, Transform* induk);
    static Image* Kotak(const GayaPanel& g, GameObject& go, const Color& warna, bool sentuh);
    static void Garis(const GayaPanel& g, Transform& induk);
    static RectTransform* Baris(const std::string& nama, Transform& induk, float tinggi, TextAnchor rata);
    static Text* Teks(const GayaPanel& g, const std::string& nama, Transform& induk, const std::string& isi, float ukuran,
                      const Color& warna, TextAnchor rata, bool tebal);
    static LayoutElement* LE(GameObject& go, float tinggi, float lebar = 0);
    static void Penuh(RectTransform& r);
    /// A tab button of the width and height, calling klik; label T(label).
    static TabPanel BuatTab(const GayaPanel& g, Transform& induk, const std::string& nama, const std::string& label,
                            float lebar, float tinggi, float ukuran, std::function<void()> klik);
    static PilihPanel TombolPilih(const GayaPanel& g, Transform& induk, const std::string& nama, const std::string& teks,
                                  float lebar, std::function<void()> klik, float ukuran = 30);
    static PilihPanel TombolKecil(const GayaPanel& g, Transform& induk, const std::string& nama, const std::string& teks,
                                  std::function<void()> klik);
    static PilihPanel TombolAksi(const GayaPanel& g, Transform& induk, const std::string& nama, const std::string& teks,
                                 std::function<void()> klik, float lebar, const Color& latar, const Color& warnaTeks);
    /// The slider built when no template was found: rail, fill and handle in the given colours.
    static Slider* SliderPolos(const GayaPanel& g, Transform& induk, const Color& rel, float tebalRel, const Color& isi,
                               const Color& pegangan);
    static Slider* SliderPolos(const GayaPanel& g, Transform& induk);
    /// A copy of the template under the parent: named "Slider", active, no listeners, left to right.
    static Slider* SalinSlider(const Slider& tpl, Transform& induk);
    ///@}

    /// @name Values
    ///@{
    /// The slider's value plus step × direction, snapped to 1/perSatuan when that is positive,
    /// clamped, set as an ordinary change.
    static void Langkah(Slider* s, float langkah, int arah, float perSatuan = 0);
    /// v rounded to a multiple of 1/perSatuan (so repeated steps land on round numbers).
    static float Kisi(float v, float perSatuan);
    /// Rounded half to even.
    static int Bulat(float v);
    ///@}

    /// @name Actions
    ///@{
    /// The click sound, when the sound manager exists.
    static void Bunyi();
    /// "PREVIEW_BACKUP_MOTOR_" + bike id + "_" + the type's name exists: the garage previews that type.
    static bool AdaCadanganPratinjau(const std::string& idMotor, MotorPartType tipe);
    /// Marks the cloud upload; false (nothing done) without a manager, false and logged when
    /// the cloud save failed: the panel's own save stands either way.
    static bool SimpanCloud();
    ///@}
};

}  // namespace zup::game
