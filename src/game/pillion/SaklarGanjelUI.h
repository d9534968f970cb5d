#pragma once
// The garage's two cargo switches beside a cargo chip of the modification
// menu: "GANJEL JOK" (the cargo item wedged under the opened seat) and
// "BONCENG" (the item rides on the pillion). Built in code the first time a
// cargo category opens, shown only while one is open, the bike on show
// carries cargo and the chip is visible and not covered; a tap changes the
// cargo's mode, which stores and sends itself.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/catalogue/MotorPartType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"

namespace zup {
class Button;
class Canvas;
class Font;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace zup

namespace zup::game {

class MotorModManager;
class ZupModifButton;

class SaklarGanjelUI : public Behaviour {
public:
    static inline bool Aktif = true;
    static inline std::string labelChip = "Bonceng Velg";
    static constexpr float TINGGI = 64, LEBAR = 236, JARAK = 8, SELA = 8;

    /// The bike's cargo as the switches see it.
    struct Mode {
        bool ganjel = false;
        bool bonceng = false;
    };
    /// @name The cargo feature's side (unset: no cargo; the switches stay hidden)
    ///@{
    /// Whether the carried-goods feature is on.
    static inline std::function<bool()> barangAktif;
    /// Whether the type is a carried-goods type.
    static inline std::function<bool(MotorPartType)> tipeBarang;
    /// The display name of a carried-goods type's slot.
    static inline std::function<std::string(MotorPartType)> namaSlot;
    /// The modes of the bike's cargo component; none without one.
    static inline std::function<std::optional<Mode>(MotorModManager&)> mode;
    /// Wedges (or frees) the cargo, storing and sending it.
    static inline std::function<void(MotorModManager&, bool)> ubahGanjel;
    /// Puts the cargo on the pillion (or back), storing and sending it.
    static inline std::function<void(MotorModManager&, bool)> ubahBonceng;
    ///@}

    /// Palette: the UI theme's colours, else these.
    static Color Aksen();
    static Color Latar();
    static Color JalurMati();
    static Color Teks();
    static Color TeksGelap();

    struct Pil {
        Ref<Image> latar;
        Ref<Text> label;
        Ref<Image> jalur;
        Ref<RectTransform> kenop;
        Ref<Text> status;
        Ref<Button> tombol;
    };

    /// A category opened (open: a carried-goods type in bike mode) or closed (false).
    static void SaatKategoriGarasi(bool buka, MotorPartType tipe);
    static void Klik();
    static void KlikBonceng();
    /// The garage's block, or none before a cargo category opened.
    static SaklarGanjelUI* Blok() { return blok_.get(); }
    /// 0 hidden, else 1 + wedge + 2 × pillion.
    static int KodeState(bool tampil, const Mode& m) { return tampil ? 1 + (m.ganjel ? 1 : 0) + (m.bonceng ? 2 : 0) : 0; }
    static std::shared_ptr<Sprite> SpritePil();

    /// @name The block
    ///@{
    void Segarkan();
    ZupModifButton* CariChip() const;
    bool Tertutup() const;
    int KodeTampil() const { return kodeTampil_; }
    /// How many times the switches were drawn (a changed state only).
    int JumlahGambar() const { return jumlahGambar_; }
    const Pil& PilGanjel() const { return pil_[0]; }
    const Pil& PilBonceng() const { return pil_[1]; }
    RectTransform* Akar() const { return akar_.get(); }
    GameObject* Wadah() const { return wadah_.get(); }
    bool SudahTata() const { return sudahTata_; }
    ///@}

    void onEnable() override;
    void onDestroy() override;
    void lateUpdate() override;

private:
    static void Buat();
    static void Balik(bool Mode::*mode, const std::function<void(MotorModManager&, bool)>& ubah);
    void Bangun(const std::shared_ptr<Font>& font);
    Pil BuatPil(Transform& induk, const std::string& nama, const std::string& label, float y,
                const std::shared_ptr<Font>& font, std::function<void()> klik);
    void TampilPil(Pil& p, bool nyala);
    void MasukKanvasModif();
    void IkutChip();
    void PakaiGayaAtur();
    bool GayaAturPil(Pil& p);
    Routine Ulang();

    static inline Ref<SaklarGanjelUI> blok_;
    static inline bool kategoriBuka_ = false;

    Ref<RectTransform> akar_;
    Ref<GameObject> wadah_;
    std::array<Pil, 2> pil_;
    float lebarJalur_ = 0;
    int kodeTampil_ = -1;
    int jumlahGambar_ = 0;
    Ref<ZupModifButton> chip_;
    bool sudahTata_ = false;
    bool tampilSebelumnya_ = false;
    bool gayaDisalin_ = false;
};

}  // namespace zup::game
