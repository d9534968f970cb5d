#pragma once
// The modification menu: rails of categories, each with item chips (a part
// type opens the garage's item list) and tool chips (other features' panels).
// Other features add rails, chips and tools, anchor their panels on `screen`
// and register their action rows and right-hand tools.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/catalogue/MotorPartType.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/ui/UiEvent.h"

namespace zup {
class Button;
class Font;
class Image;
class RectTransform;
class Sprite;
class Text;
}

namespace zup::game {

class MotorModManager;
class ZupModifButton;
struct ModSlot;

class ZupModifUI : public Behaviour {
public:
    struct PartEntry {
        MotorPartType type = MotorPartType::ExhaustPipe;
        std::string label;
        int tierPremium = 0;
    };
    struct ToolEntry {
        std::string label;
        bool premium = false;
        std::string penjelasan;
        std::shared_ptr<Sprite> icon;
        /// Shown as the right-hand tool button rather than a chip.
        bool kanan = false;
        /// Raised when the player opens the tool.
        UiEvent<> onBuka;
        /// The tool's own screen: whether it is open, and its close (unset for a tool without one).
        std::function<bool()> terbuka;
        std::function<void()> tutup;
    };
    struct RailEntry {
        std::string label;
        std::shared_ptr<Sprite> icon;
        std::vector<PartEntry> parts;
        /// Held by pointer so listeners bound by their features stay with them.
        std::vector<std::shared_ptr<ToolEntry>> tools;
    };
    /// One rider category: a chip of the rider rails.
    struct KategoriChar {
        int rail = -1;
        int chip = -1;
        bool alat = false;
        MotorPartType tipe = MotorPartType::ExhaustPipe;
        std::string label;
        std::shared_ptr<Sprite> ikonRail;
    };
    /// A premium feature card of the shop row; any field may be missing.
    struct KartuPremium {
        Ref<Text> judul;
        Ref<Button> btnBeli;
        Ref<Text> txtBeli;
        Ref<Image> gambar;
        std::vector<Ref<GameObject>> baris;
        std::vector<Ref<Text>> barisTeks;
        Ref<Text> isi;
        Ref<Text> status;
        Ref<Button> btnDiamond;
        Ref<Image> bingkai;
        Ref<GameObject> kotakAktif;
    };

    static constexpr int AKSI_PAPAS = 20;
    static constexpr int AKSI_TULIS = 40;
    static inline Ref<ZupModifUI> Instance;
    /// Right-hand tool providers: part type -> click action or nothing; the first answer wins.
    static inline std::vector<std::function<std::function<void()>(MotorPartType)>> AlatKananKhusus;
    /// A seat tool added to a rail that lists no seat type (while the all-seats type is off).
    static inline std::shared_ptr<ToolEntry> ChipJokTanpaSlot;

    /// @name Objects (built at creation when not set)
    ///@{
    Ref<GameObject> screen;
    Ref<GameObject> main;
    Ref<Transform> railContainer;
    Ref<Transform> chipRow;
    Ref<Transform> chipContainer;
    Ref<ZupModifButton> chipTemplate;
    Ref<Text> txtNamaMotor;
    Ref<Text> txtHint;
    Ref<Button> btnAlatKanan;
    std::string teksAlatKanan = "Atur";
    std::shared_ptr<Sprite> ikonAlatKanan;
    Ref<Button> btnBukaModif;
    Ref<Button> btnBukaToko;
    Ref<Button> btnBukaMobil;
    Ref<GameObject> panelTokoDiamond;
    Ref<GameObject> popupPremium;
    Ref<GameObject> lobiBar;
    bool sembunyiLobby = false;
    std::vector<KartuPremium> kartuToko;
    ///@}

    /// Bike rails, then the rider rails of the avatar mode.
    std::vector<RailEntry> railMotor;
    std::vector<RailEntry> railChar;
    bool modeAvatar = false;

    /// @name The garage's side (set by the garage and others)
    ///@{
    /// GarageUIManager.OpenCategory.
    static inline std::function<void(MotorPartType)> bukaKategori;
    /// The bike on show; the lobby's show bike until set.
    static inline std::function<MotorModManager*()> motorSaatIni;
    /// Opens the shop on its first tab (the shop's button beside the menu's).
    static inline std::function<void()> bukaToko;
    /// Opens the car shop (the lobby bar's third button).
    static inline std::function<void()> bukaMobil;
    /// Another garage screen (the car shop) is on screen: the lobby steps aside as for the menu.
    static inline std::function<bool()> layarLainTerbuka;
    /// Marks the cloud upload after the menu closes.
    static inline std::function<void()> tandaiUnggah;
    /// The garage's ownership refresh after the menu closes.
    static inline std::function<void()> setelahTutup;
    /// The garage's preview cancel (GarageUIManager.CancelPreview) on rail changes and closing;
    /// unset cancels the bike's own previews.
    static inline std::function<void()> batalPratinjau;
    /// (available, total) premium tiers.
    static inline std::function<std::pair<int, int>()> tierPremium;
    /// Closes the garage's part list and its action panel (GarageUIManager.OnCloseCategory) when a
    /// tool opens in its place.
    static inline std::function<void()> tutupKategori;
    /// Fills one shop card (names, pictures, rental state).
    static inline std::function<void(KartuPremium&, int)> isiKartu;
    /// The passenger panel (BoncenganManager.OpenPanel); unset when there is none.
    static inline std::function<bool()> bukaBoncengan;
    /// Width the style-slot strip takes on the right of the chip row.
    static inline std::function<float()> lebarSlotGaya;
    /// The rider's top or bottom livery upload panel in avatar mode.
    static inline std::function<void(MotorPartType)> bukaLiveryChar;
    /// The cross-bike exhaust feature (KnalpotLintas): its switch, the bike's exhaust slot, every
    /// exhaust type in order, a type's label and the group choice when a chip is picked.
    struct KnalpotLintas {
        std::function<bool()> Aktif;
        std::function<ModSlot*(MotorModManager&)> SlotPipa;
        std::function<std::vector<MotorPartType>()> SemuaPipa;
        std::function<std::string(MotorPartType)> Label;
        std::function<void(MotorPartType grup)> Pilih;
    };
    static inline KnalpotLintas knalpotLintas;
    /// The cross-bike seat feature (JokLintas): its switch, the all-seats switch (unset: the bike
    /// has an all-seats slot), the other bikes' seat groups for this bike's seat type, a group's
    /// label and the pick (whether a group was picked, the group).
    struct JokLintas {
        std::function<bool()> Aktif;
        std::function<bool()> SemuaAktif;
        std::function<void(MotorPartType jokSendiri, std::vector<MotorPartType>& grup)> IsiGrup;
        std::function<std::string(MotorPartType)> Label;
        std::function<void(bool adaGrup, MotorPartType grup)> Pilih;
    };
    static inline JokLintas jokLintas;
    ///@}

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;

    /// True when the menu's screen exists and is active.
    bool IsOpen() const;
    /// Opens the menu on the current bike (or rider) with its rails laid out.
    void Buka();
    /// Closes the menu, cancels unpaid previews of the bike and marks the cloud upload.
    void Tutup();

    /// Rebuilds the chips of every rail; raises VersiEntri.
    void SusunEntri();
    /// Adds a tool to the bike rail of that label, first or last, unless the rail already has a
    /// tool of that label; false when there is no such rail. The caller rebuilds the chips.
    bool TambahAlat(const std::string& rail, const std::string& label, std::function<void()> buka, bool diDepan = false,
                    std::function<bool()> terbuka = {}, std::function<void()> tutup = {});
    /// A tool's panel is up (set active itself).
    static bool PanelTampil(const GameObject* panel);
    /// A tool that is a component: opened and closed by its own calls, open while `terbuka`
    /// says so; all three do nothing once the component is gone.
    template <class T>
    bool TambahAlatKomponen(const std::string& rail, const std::string& label, T* alat, void (T::*buka)(),
                            bool (*terbuka)(const T&), void (T::*tutup)(), bool diDepan = false) {
        Ref<T> r = alat;
        return TambahAlat(
            rail, label,
            [r, buka] {
                if (T* a = r.get()) (a->*buka)();
            },
            diDepan, [r, terbuka] { return r && terbuka(*r.get()); },
            [r, tutup] {
                if (T* a = r.get()) (a->*tutup)();
            });
    }
    int VersiEntri() const { return versiEntri_; }
    /// Whether the screen of the tool last opened from a chip is still open (the lobby stays
    /// hidden under it even when the tool hid the menu).
    bool AlatTerbuka() const;
    /// The menu or one of its tools is on screen: the lobby's own screens step aside.
    bool LayarGarasiTerbuka() const { return IsOpen() || AlatTerbuka() || (layarLainTerbuka && layarLainTerbuka()); }
    /// Closes the screen of the tool last opened from a chip, when it is still open.
    void TutupAlat();
    /// Selects a rail (its first chip is not picked).
    void PilihRail(int rail);
    /// Picks a chip of the selected rail as a tap would.
    void PilihChip(int chip);
    int RailAktif() const { return railAktif_; }
    int ChipAktif() const { return chipAktif_; }
    /// Chip labels of the selected rail, in order.
    std::vector<std::string> LabelChip() const;

    /// True with the selected item chip's type; false (type 0) with no selection or a tool chip.
    bool ChipBarangAktif(MotorPartType& tipe) const;
    /// Whether the selected rail holds that part type.
    bool RailPunyaTipe(MotorPartType tipe) const;
    /// Rider categories: one per chip of every rider rail, in order.
    void DaftarKategoriChar(std::vector<KategoriChar>& daftar) const;
    /// Selects a rider rail and chip as a tap would; ignored for a rail out of range.
    void PilihKategoriChar(int rail, int chip);
    /// Shows the rider rails (or the bike rails) from the first rail on.
    void AturModeAvatar(bool avatar);

    /// Lists a panel's action row at that order (or moves it); none is ignored.
    void DaftarAksi(RectTransform* rect, int urutan);
    /// Lays the shown action rows out in a row above the chips, in order, 14 apart.
    void TataAksi();
    /// The selected chip's rectangle when shown, else the chip tray's, else none.
    RectTransform* ChipAtauTray() const;
    /// The icon of the first right-hand tool, in rail order, that has one.
    std::shared_ptr<Sprite> IkonAlatKanan() const;
    /// Copies the right-hand tool button's look onto the image; false (white, no font) without one.
    bool SalinGayaTombolAtur(Image* target, Color& warnaTeks, std::shared_ptr<Font>& font) const;
    /// Narrows the chip strip on the right by the larger of the tool button's width + 14 and the style strip.
    void SegarkanLebarChip();
    /// Binds the right-hand tool button to the first provider that answers for the selected chip.
    void SegarkanAlatKanan();

    /// "Premium", or "Premium " + available + "/" + total.
    static std::string TeksTombolPremium();
    void BukaPopupPremium(int tier);
    int TierSorot() const { return tierSorot_; }
    void SegarkanKartuToko();
    /// The passenger entry: a bound passenger tool, else the passenger panel, else a hint.
    void BukaMenuBoncengan();
    /// A cross-bike chip: not a tool, and its group is a seat or exhaust type (or, without a
    /// group, its own type is an exhaust type).
    bool ChipLintas(int rail, int chip) const;
    /// The group a chip installs as (exhaust chips the bike lacks); none for an ordinary chip.
    std::optional<MotorPartType> GrupChip(int rail, int chip) const;

    /// A run-together name as words: "SpakborBelakang" -> "Spakbor Belakang"; capitals in a row stay.
    static std::string PisahKata(const std::string& label);
    /// Widths of chips with these labels sharing a row `ada` wide: up to six share it evenly;
    /// more get what their longest word needs at a readable size plus an even share of the rest,
    /// all scaled down only when even that does not fit.
    static std::vector<float> LebarChip(const std::vector<Text*>& label, float ada);
    /// Room a chip needs for its longest word at the readable size, its gap included.
    static float PerluChip(Text* label);

    /// The screenshot hook; does nothing.
    void Jepret(const std::string& label, float delay) {}

private:
    struct Chip {
        bool alat = false;
        MotorPartType tipe = MotorPartType::ExhaustPipe;
        std::string label;
        std::shared_ptr<ToolEntry> tool;
        std::optional<MotorPartType> grup;
        int tier = 0;
        Ref<ZupModifButton> tombol;
    };
    void susunChipKnalpot(const RailEntry& rail, std::vector<Chip>& chips) const;
    void susunChipJok(std::vector<Chip>& chips) const;
    std::vector<RailEntry>& rails() { return modeAvatar ? railChar : railMotor; }
    const std::vector<RailEntry>& rails() const { return modeAvatar ? railChar : railMotor; }
    std::vector<Chip> chipRail(const RailEntry& rail) const;
    void bangunTampilan();
    void tampilkanRail();
    void tampilkanChip();
    /// Sizes the shown chips to the row's present width.
    void aturLebarChip();
    void isiRailBawaan();

    std::vector<std::vector<Chip>> chips_;
    /// The tool opened last from a chip; one tool screen is open at a time.
    std::shared_ptr<ToolEntry> alatTerbuka_;
    struct Aksi {
        Ref<RectTransform> rect;
        int urutan = 0;
    };
    std::vector<Aksi> aksi_;
    std::vector<Ref<ZupModifButton>> tombolRail_;
    int railAktif_ = -1;
    int chipAktif_ = -1;
    int versiEntri_ = 0;
    int tierSorot_ = 0;
    float insetKananChip_ = 0;
    float lebarChip_ = -1;
};

}  // namespace zup::game
