#pragma once
// What the two livery shops (the bike's and the car's) share: a slot button
// dressed from the shop's template, the preview of a picture, and the gallery
// pick with its access question, size checks and decoding. Each shop keeps its
// own words and log lines (LiveryTokoTeks); the steps are these.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/paint/LiveryType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/image/Image.h"
#include "platform/math/Color.h"

namespace zup {
class GameObject;
class RawImage;
class Sprite;
class Text;
class Texture2D;
class Transform;
}  // namespace zup

namespace zup::game {

/// A slot's icon on the slot buttons.
struct LiveryIkon {
    LiveryType type = LiveryType::Body_Halus;
    std::shared_ptr<Sprite> icon;
};

/// One shop's words: status texts and log lines around a gallery pick. A null line is not logged.
struct LiveryTokoTeks {
    const char* judulGaleri;      ///< the picker's title
    const char* aksesDitolak;     ///< warning after a refused gallery access
    const char* dipilihTakAktif;  ///< warning for a pick arriving once the shop is closed
    const char* pickerGagal;      ///< error when the picker did not open
    const char* pickerGagalDev;   ///< and a warning in development builds
    const char* berkasDitolak;    ///< warning of a file over the cap: {0} MB, {1} path
    const char* ukuranTakTerbaca; ///< warning, followed by the path
    const char* dimensiDitolak;   ///< warning of sides over the cap: {0} x {1}
    const char* decodeMaks;       ///< info before decoding: {0} side, {1} quality level, {2} its name
    const char* oom;              ///< error: {0} message, {1} x {2} source sides, {3} KB
    const char* galatDecode;      ///< error, as oom
    const char* teksOom;          ///< status of an out-of-memory decode
    const char* teksRusak;        ///< status of a picture that does not decode
    const char* namaTekstur;      ///< the decoded picture's name
};

/// A livery shop: its panels, slot list, preview and status line, the slot icons, and the
/// slot being edited with its picture.
class LiveryToko : public Behaviour {
public:
    Ref<GameObject> modPanelToHide;
    Ref<GameObject> mainLiveryPanel;
    Ref<Transform> buttonContainer;
    Ref<GameObject> uploadPanel;
    Ref<RawImage> previewImage;
    Ref<Text> statusText;
    std::vector<LiveryIkon> partIcons;
    LiveryType currentType = LiveryType::Body_Halus;
    std::shared_ptr<Texture2D> currentTexture;
    bool isDeletedMode = false;

    static constexpr std::uintmax_t kBatasBerkas = 8u * 1024u * 1024u;
    static constexpr int kBatasSisi = 4096;

    /// A picked picture that passed the checks and decoded.
    struct Hasil {
        std::shared_ptr<Texture2D> tex;
        ImageSize sisi{};
        int64_t kb = 0;
    };

    /// Dresses a slot button copied from the template: "Slot_" + slot name, its label, its
    /// icon, its click, and a pop-in delayed by `jeda` seconds.
    static void IsiTombol(GameObject& b, LiveryType type, const std::vector<LiveryIkon>& ikon,
                          std::function<void()> klik, float jeda);
    /// Shows a picture in the preview under `nama` (its rows run bottom up, as the preview's);
    /// none clears it. With `kosong` the preview is tinted that colour when empty, white otherwise.
    static void Pratinjau(RawImage* img, const std::shared_ptr<Texture2D>& tex, const std::string& nama,
                          const Color* kosong = nullptr);
    /// Asks for gallery access and opens the picker; a picked path goes to `dipilih` while
    /// `toko` is still active and enabled.
    static Routine BukaGaleri(Behaviour& toko, const LiveryTokoTeks& teks, std::function<void(const std::string&)> status,
                              std::function<void(const std::string&)> dipilih);
    /// Checks a picked file (8 MB, 4096 px a side), lets go of `lama` and decodes the picture
    /// with no side over `sisiMaks`; `hasil.tex` stays none after a refusal or failure (status shown).
    static Routine Proses(std::string path, const LiveryTokoTeks& teks, int sisiMaks,
                          std::function<void(const std::string&)> status, std::shared_ptr<Texture2D>& lama,
                          Hasil& hasil);
};

}  // namespace zup::game
