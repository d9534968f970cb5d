#pragma once
// The garage menus: the bike or rider mode, one category button per part
// type that has something to show, the item list of an opened category, the
// preview of a tapped item with its action panel, the payment by the item's
// kind and the keeping or putting back, and the play and tool buttons.
// Rider items, wardrobe panels, diamonds, missions and other features built
// later are reached through GarageUIKait (absent means off).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/catalogue/ModPartData.h"
#include "game/catalogue/MotorPartType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace zup {
class Button;
class Sprite;
class Text;
}  // namespace zup

namespace zup::game {

class GarageCamera;
class GarageManager;
class ModItemUI;
class MotorModManager;
class SimpleRotator;

/// The garage's two modes.
enum class GarageMode { Motor, Avatar };

/// The race mode the riding scene reads.
enum class GameMode { Freeride = 0, Race1v1 = 1, Race1v4 = 2 };
struct RaceSessionData {
    static inline GameMode CurrentMode = GameMode::Freeride;
    /// 0 easy, 1 normal, 2 hard.
    static inline int Kesulitan = 1;
};

/// What the garage menus ask of features built after them; each hook is optional.
struct GarageUIKait {
    /// @name The rider's look (AvatarCustomizer)
    ///@{
    std::function<std::vector<MotorPartType>()> avatarSlots;
    std::function<void(MotorPartType)> applyPart;
    std::function<Transform*(MotorPartType)> getCameraFocus;
    std::function<bool()> punyaEkspresi;
    std::function<bool(MotorPartType)> isWarna;
    std::function<bool(MotorPartType)> isWarnaOutfit;
    std::function<bool(MotorPartType)> punyaWarnaBadan;
    std::function<bool(MotorPartType)> punyaWarnaOutfit;
    std::function<bool()> badanUtuhAktif;
    /// The rider's outfit filter for a body (ZupSaringOutfit.Boleh); unset allows everything.
    std::function<bool(const ModPartData&, MotorPartType, const std::string& badan)> outfitBoleh;
    /// The rider list's order (ZupSaringOutfit.Urutkan); unset keeps the catalogue's.
    std::function<void(std::vector<const ModPartData*>&, MotorPartType)> urutkanOutfit;
    ///@}
    /// Closes the wardrobe's side panels.
    std::function<void()> tutupPanelLemari;
    /// Drops the passenger screen's preview camera where it stands (BoncenganManager.BatalkanKameraPreview).
    std::function<void()> batalkanKameraPreview;
    /// The rider seated on a bike, none when it has none.
    std::function<Transform*(MotorModManager&)> riderDuduk;
    /// A category opened (bike mode flag, its type) or closed (false): the cargo switches.
    std::function<void(bool motor, MotorPartType)> kategoriBarang;
    /// @name The wardrobe's panels and camera in rider mode
    ///@{
    /// Opens the posture panel in place of the posture list.
    std::function<void()> bukaPanelPostur;
    /// Puts the free-colour card first in a colour type's list.
    std::function<void(MotorPartType)> pasangKartuWarna;
    /// After every item tap (the adjust button).
    std::function<void(MotorPartType, const ModPartData*)> setelahKlikItem;
    /// The rider's camera point for a category; none when it cannot frame the rider.
    std::function<Transform*(MotorPartType, Transform* sebelumnya)> fokusChar;
    /// The rider's whole-body view; false when it cannot show.
    std::function<bool()> fokusAwalChar;
    /// After a mode change (the menu's rails follow the mode).
    std::function<void(GarageMode)> setelahGantiMode;
    ///@}
    /// Missions: a bike-part tap, the avatar customise step, a garage visit.
    std::function<void(MotorPartType, const std::string& motorId)> misiModifikasi;
    std::function<void()> misiAvatar;
    /// A warning banner for some seconds (ZupMenuGrafikUI.Peringatan); unset logs it.
    std::function<void(const std::string& teks, float detik)> peringatan;
    /// The race difficulty dialog: true while it holds the button back.
    std::function<bool(std::function<void()> ulangi)> tanyaKesulitan;
    /// Cloud upload on play (CloudSaveManager.SimpanSaatMain).
    std::function<void()> simpanSaatMain;
    /// Engine recipe: the dyno room, or the engine parts panel for a bike.
    std::function<bool()> dynoBisaMasuk;
    std::function<void()> dynoMasuk;
    std::function<bool(const std::string& motorId)> bukaPanelMesin;
    /// The engine-sound popup for the bike on show.
    std::function<bool(const std::string& motorId)> bukaPopupSuara;
    /// The body-bounce test on the bike on show, for seconds.
    std::function<bool(GameObject& motor, float detik)> tesPargoy;
    /// Exhausts of other types (KnalpotLintas): true with the picked group whose parts the
    /// slot type's list shows instead; and the types listed for every bike, unfiltered.
    std::function<bool(MotorPartType slot, MotorPartType& grup)> pakaiGrup;
    std::function<bool(MotorPartType t)> bebasMotor;
    /// Seats of other bikes (JokLintas.PakaiGrup): true with the picked seat group whose parts a
    /// seat slot lists instead, unfiltered by bike.
    std::function<bool(MotorPartType slot, MotorPartType& grup)> pakaiGrupJok;
    /// @name Other features' own preview backups (the mirror flag)
    ///@{
    /// Right after a slot's backup key is stored.
    std::function<void(const std::string& motorId, MotorPartType)> cadangkanPratinjau;
    /// On confirming a preview.
    std::function<void(const std::string& motorId)> hapusCadangan;
    /// After a reverted preview restored the slot.
    std::function<void(MotorModManager&)> kembalikanPratinjau;
    /// The carried goods' main item: backed up when a preview starts, dropped when it is kept,
    /// put back after a reverted preview restored the slot.
    std::function<void(const std::string& motorId, MotorPartType)> cadangkanUtama;
    std::function<void(const std::string& motorId)> hapusCadanganUtama;
    std::function<void(MotorModManager&)> kembalikanUtama;
    ///@}
    /// @name Underbones, brackets and gear levers of other bikes
    ///@{
    /// True with the list a bike-mode category shows in place of the per-bike filter.
    std::function<bool(MotorPartType, const std::vector<const ModPartData*>& semua, const std::string& motorId,
                       std::vector<const ModPartData*>& hasil)>
        saringLintas;
    /// The types whose preview shows NotifUnderBone.
    std::function<bool(MotorPartType)> tipeUnderBone;
    /// Made for other bikes only (the notice's warning); unset: a bike list without the bike.
    std::function<bool(const ModPartData&, const std::string& motorId)> dariMotorLain;
    /// The bracket's own preview backup: taken with the slot's, put back after the slot returned,
    /// dropped when the preview is kept.
    std::function<void(const std::string& motorId, MotorPartType)> cadangkanBreket;
    std::function<void(MotorModManager&, MotorPartType)> kembalikanBreket;
    std::function<void(const std::string& motorId, MotorPartType)> hapusCadanganBreket;
    /// After the backups a run left behind were put back: the bracket's own.
    std::function<void()> pulihkanBreketTertinggal;
    ///@}
};

class GarageUIManager : public Behaviour {
public:
    static inline Ref<GarageUIManager> Instance;
    static GarageUIKait& kait();

    static constexpr const char* AWALAN_BACKUP_MOTOR = "PREVIEW_BACKUP_MOTOR_";
    static constexpr const char* AWALAN_BACKUP_AVATAR = "PREVIEW_BACKUP_AVATAR_";
    static constexpr const char* KUNCI_PARGOY = "MOUNTINGPARGOY_ON";
    static constexpr bool RACIK_KE_DYNO = true;

    /// Raised when the category buttons are rebuilt and when a body item is kept.
    static inline Event<> OnCategoriesChanged;

    static bool IsPremiumPartType(MotorPartType t);
    static bool IsPremium2PartType(MotorPartType t);
    static bool IsPremium3PartType(MotorPartType t);
    static bool IsPremium4PartType(MotorPartType t);
    /// Items only for others' bikes are dropped; a list of none gives an empty list.
    static std::vector<const ModPartData*> FilterPartsByBike(const std::vector<const ModPartData*>* list,
                                                           const std::string& motorId);
    /// The empty or default entry of a category.
    static bool ItemTidakPakai(const ModPartData* item);
    static bool IsWorldCupEventActive();

    /// @name State
    ///@{
    bool isPreviewing = false;
    MotorPartType pendingPreviewType = MotorPartType::ExhaustPipe;
    std::string pendingPreviewMotorID;
    const ModPartData* currentlyPreviewedData = nullptr;
    GarageMode currentMode = GarageMode::Motor;
    ///@}

    /// @name Scene references
    ///@{
    Ref<GarageCamera> garageCamera;
    Ref<GarageManager> garageManager;
    /// Root of the rider model on show in the garage (the avatar's); none without one.
    Ref<Transform> activeAvatar;
    Ref<SimpleRotator> avatarRotator;
    Ref<Button> btnSwitchToMotor, btnSwitchToAvatar;
    /// The scene's own adjust button for rider items, if it has one.
    Ref<Button> tombolAturOutfit;
    /// The item card template (carries a ModItemUI) and the list it fills.
    Ref<GameObject> itemTemplate;
    Ref<Transform> listContainer;
    std::vector<Ref<GameObject>> buttonPool;
    Ref<GameObject> panelModifanUtama;
    Ref<Transform> categoryContainer;
    Ref<GameObject> categoryTemplate;
    std::vector<Ref<GameObject>> customCategoryButtons;
    std::vector<Ref<GameObject>> hideWhenMotorLocked;
    struct CategoryIconData {
        MotorPartType type;
        std::shared_ptr<Sprite> icon;
    };
    std::vector<CategoryIconData> categoryIcons;
    Ref<GameObject> previewActionPanel;
    Ref<Text> previewItemNameText, previewItemPriceText;
    Ref<Button> btnActionEquipOrBuy;
    Ref<Text> btnActionText;
    Ref<Text> mountingPargoyLabel;
    bool tesPargoySaatNyala = true;
    float tesPargoyDetik = 3;
    ///@}

    void awake() override;
    void start() override;
    void onDestroy() override;

    /// @name Modes and categories
    ///@{
    void SwitchMode(GarageMode mode);
    void UpdateRotatorState();
    void PulihkanKameraGarasi();
    void OnCloseCategory();
    void GenerateCategoryButtons();
    void SetLockedButtonsActive(bool on);
    bool IsCurrentMotorOwned() const;
    bool KategoriAvatarAdaIsi(MotorPartType t) const;
    ///@}

    /// @name Item list
    ///@{
    void OpenCategory(MotorPartType t);
    void OpenMountingCategory();
    void OpenSwingArmCategory();
    void OpenVerticalExhaustCategory();
    void OpenBelowExhaustCategory();
    void OpenVExhaustTrailCategory();
    void OpenBoxFilterCategory();
    void OpenActionFigureCategory();
    void OpenArmMaticCategory();
    void OpenKepalaMotorCategory();
    void OpenJokCategory();
    void OpenPremium4Category(MotorPartType t, const std::string& nama);
    std::optional<MotorPartType> GetCurrentMotorJokType() const;
    /// The items the list would show for a type.
    std::vector<const ModPartData*> DaftarItem(MotorPartType t) const;
    int KartuAktif() const;
    ///@}

    /// @name Preview, payment and keeping
    ///@{
    void OnItemClicked(MotorPartType t, const ModPartData* d);
    void OnItemClickedLangsung(MotorPartType t, const ModPartData* d);
    void PreviewVisualOnly(MotorPartType t, const ModPartData* d);
    void ExecuteActionPanel(MotorPartType t, const ModPartData* d, const std::string& motorId, bool dimiliki);
    void TryBuyAndEquip(MotorPartType t, const ModPartData* d, const std::string& motorId);
    void SuksesBeli(MotorPartType t, const ModPartData* d, const std::string& motorId);
    void GagalBeli(MotorPartType t, const std::string& motorId, const std::string& pesan);
    void SaveEquippedItem(MotorPartType t, const ModPartData* d);
    void RevertPreviewToOriginal(MotorPartType t, const std::string& motorId);
    void CancelPreview();
    /// The item of the action panel while the panel is shown, else none.
    const ModPartData* BarangDipilih() const;
    void RefreshAllItems();
    /// The id worn in the slot of that type on the bike (or rider) on show: the stored one,
    /// else the bike slot's default.
    std::string IdDipakai(MotorPartType t) const;
    void BayarLalu(const ModPartData* harga, std::function<void()> sukses);
    void SetelahLepasOutfit(MotorPartType t, bool tutupPanel);
    void EquipItemDirectly(MotorPartType t, const ModPartData* d);
    static std::string NotifUnderBone(MotorPartType t, const ModPartData* d, const std::string& motorId);
    bool PipaBukanBawaan(MotorPartType t, const std::string& id) const;
    /// Puts back any preview left unpaid by a run that ended in the middle of it.
    void PulihkanBackupTertinggal();
    ///@}

    /// @name Play and tool buttons
    ///@{
    void OnBtnRace1v1();
    void OnBtnRace1v4();
    void OnBtnFreeride();
    void OnBtnRace1v1Bandung();
    void OnBtnRace1v4Bandung();
    void OnBtnFreerideBandung();
    void OnBtnFreerideSirkuit();
    void MABAR();
    void OnBtnRacikanMesin();
    void OnBtnUploadSuaraMotor();
    bool IsMountingPargoyOn() const;
    void ToggleMountingPargoy();
    void RefreshMountingPargoyLabel();
    void JalankanTesPargoy();
    void TesPargoyLobi();
    ///@}

    /// The camera side of opening a part category on the bike (part of OpenCategory).
    void FokusKategori(MotorPartType tipe);

private:
    MotorModManager* motor() const;
    std::string idMotorMode() const;
    void tampilPanelAksi(MotorPartType t, const ModPartData* d, const std::string& motorId, bool dimiliki, bool dipakai);
    void aksiSelesai(const std::string& label, const std::string& baris);
    void tombolBalap(GameMode mode, const std::string& scene, bool tanya, void (GarageUIManager::*ulangi)());
    void pesan(const std::string& teks) const;

    bool _klikSiap = false;
};

}  // namespace zup::game
