#pragma once
// What the code-built editor panels on the modification menu share: the
// palette, the look copied from the garage's fitment panel, the control
// builders, the click sound and the cloud-upload request.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

namespace zup {
class Font;
class GameObject;
class Image;
class LayoutElement;
class RectTransform;
class Slider;
class Sprite;
class Transform;
}  // namespace zup

namespace zup::game {

class ZupModifUI;

namespace decor {

/// The look of the panels, copied once from the fitment panel.
struct PanelGaya {
    bool siap = false;
    std::shared_ptr<Font> font;
    std::shared_ptr<Sprite> spKotak;
    Ref<Image> tplGaris;
    Ref<Slider> tplSlider;

    void Siapkan(ZupModifUI* ui);
};

/// A chip's box and label.
struct Pilih {
    Ref<Image> bg;
    Ref<Text> teks;
};

/// A tab's object, text and underline.
struct Tab {
    Ref<GameObject> go;
    Ref<Text> teks;
    Ref<Image> garis;
};

Color TeksH();
Color SubH();
Color EmasH();
Color OranyeH();
Color GelapH();
Color DockH();
Color TombolKecilH();
inline constexpr Color Bening{0, 0, 0, 0};

Transform* CariNama(Transform* akar, const std::string& nama);
RectTransform* Obj(const std::string& nama, Transform* induk);
Image* Kotak(const PanelGaya& g, GameObject& go, const Color& warna, bool sentuh);
void Garis(const PanelGaya& g, Transform* induk);
RectTransform* Baris(const std::string& nama, Transform* induk, float tinggi, TextAnchor rata);
Text* Teks(const PanelGaya& g, const std::string& nama, Transform* induk, const std::string& isi, float ukuran,
           const Color& warna, TextAlignment rata, bool tebal);
LayoutElement* LE(GameObject& go, float tinggi, float lebar = 0);
void Penuh(RectTransform* r);
Tab BuatTab(const PanelGaya& g, Transform* induk, const std::string& nama, const std::string& label, float tinggi,
            float lebar, float ukuranTeks, std::function<void()> klik);
Pilih TombolAksi(const PanelGaya& g, Transform* induk, const std::string& nama, const std::string& teks,
                 std::function<void()> klik, float lebar, const Color& latar, const Color& warnaTeks,
                 float ukuranTeks = 30);
Slider* SliderPolos(const PanelGaya& g, Transform* induk);
Slider* SalinSlider(Slider* tpl, Transform* induk);
/// The panel's value slider: the template's copy or a plain one, 56 high, flexible width.
Slider* SliderNilai(const PanelGaya& g, Transform* induk, bool bulat);
/// The frame's root: under the menu's screen, bottom centre, 16 up, a touch-taking dock box
/// with a vertical layout.
RectTransform* AkarPanel(const PanelGaya& g, ZupModifUI& ui, const std::string& nama, Vector2 ukuran,
                         const RectOffset& pad, float sela, bool garis);
/// Width of an opened panel: the parent's width less 32, at most `lebar`.
void AturLebar(RectTransform* panel, float lebar);
/// Hides the garage's item action panel while an editor covers the same place; none when none was shown.
Ref<GameObject> SembunyikanAksiGarasi();
/// Shows it again (when it still exists).
void KembalikanAksiGarasi(Ref<GameObject>& disembunyikan);
void Bunyi();
void MintaCloud();
void Pesan(const std::string& teks);

}  // namespace decor
}  // namespace zup::game
