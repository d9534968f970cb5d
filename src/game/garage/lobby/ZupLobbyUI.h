#pragma once
// The lobby's main screen: the player's name and balances, the bike on show
// with its ownership state, the play button (mode choice for an owned bike,
// purchase otherwise), the side menu of shortcuts to the older lobby's
// buttons, the bike list and the banner of the soonest time-locked bike.
// The older layout's buttons stay in the scene, hidden by canvas groups while
// the new layout is on; the new screen forwards to their clicks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Color.h"
#include "platform/text/TimeSpan.h"

namespace zup {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace zup

namespace zup::game {

class GarageManager;
class GarageUIManager;
class MotorModManager;
class RaceAnimatedButton;
class ZupModifUI;

/// What the account feature answers for the lobby menu's account row and mark; unset: the feature is off.
struct LobiKaitAkun {
    std::function<bool()> fiturAktif;
    std::function<bool()> perluPerhatian;
    std::function<void()> bukaUtama;
    /// The mark fixed on a button's rectangle with a size; null when it cannot be made.
    std::function<GameObject*(RectTransform*, float)> pasangTanda;
    /// The account's change event.
    Event<>* berubah = nullptr;
};

class ZupLobbyUI : public Behaviour {
public:
    static inline Ref<ZupLobbyUI> Instance;
    /// Runs first at start: the scene's other features have built their buttons by then.
    static inline std::function<void(ZupLobbyUI&)> SebelumMulai;

    static inline LobiKaitAkun kaitAkun;
    /// The older button that stands for the account row.
    static constexpr const char* TOMBOL_AKUN = "SaveAkun";

    /// A button of the mode choice and the older button whose click it stands for.
    struct TombolMode {
        Ref<Button> baru, lama;
    };
    /// A menu shortcut to an older lobby button.
    struct Pintasan {
        std::string label;
        Ref<Button> tombolLama;
        std::shared_ptr<Sprite> ikon;
    };
    /// A bike of the carousel as the list shows it; a price of 0 or less is free.
    struct DataMotor {
        std::string nama, id;
        int64_t harga = 0;
    };

    /// @name Links (empty ones are filled at start)
    ///@{
    Ref<ZupModifUI> modif;
    Ref<GarageUIManager> ui;
    Ref<GarageManager> garage;
    Ref<RaceAnimatedButton> menuRace;
    bool pakaiUIBaru = true;
    /// The whole screen; it steps aside while the modification menu is open.
    Ref<CanvasGroup> grupLayar;
    ///@}

    /// @name Header and bike status
    ///@{
    Ref<Text> txtNamaPemain, txtKoin, txtDiamond, txtPremium;
    Ref<Button> btnPremium, btnMenu;
    Ref<GameObject> titikMenu;
    Ref<Text> txtNamaMotor, txtStatus;
    Ref<Image> pitaStatus;
    /// The carousel arrows beside the bike: the previous and the next bike of the garage.
    Ref<Button> btnMotorSebelum, btnMotorBerikut;
    std::string teksPunya = "Lagi dipakai";
    std::string teksBelumPunya = "Belum dimiliki";
    Color warnaPunya{1, 0.5411765f, 0.12156863f, 1};
    Color warnaBelumPunya{0.6392157f, 0.6784314f, 0.73333335f, 1};
    Color warnaLimited{0.42352942f, 0.76862746f, 1, 1};
    Color warnaStatusDiPita{0.0627451f, 0.101960786f, 0.17254902f, 1};
    ///@}

    /// @name Play and layouts
    ///@{
    Ref<Button> btnMain;
    Ref<CanvasGroup> mainGroup;
    Ref<Text> txtMain, txtMainSub;
    Ref<GameObject> ikonMain;
    std::vector<Ref<CanvasGroup>> panelBeliLama;
    std::vector<Ref<CanvasGroup>> lamaDisembunyiin;
    Ref<Button> btnLobbyBaru;
    Ref<GameObject> panelPilihMode;
    Ref<Button> btnTutupPilihMode, btnTutupPilihMap;
    std::vector<TombolMode> tombolMode;
    ///@}

    /// @name Menu
    ///@{
    Ref<GameObject> panelMenu;
    Ref<Button> btnTutupMenu;
    Ref<Transform> menuContainer;
    Ref<Button> menuItemTemplate;
    std::vector<Pintasan> pintasan;
    std::shared_ptr<Sprite> ikonBahasa;
    ///@}

    /// @name Bike list and time-locked banner
    ///@{
    Ref<Button> btnSemuaMotor, btnTutupMotor, btnFilterSemua, btnFilterPunya;
    Ref<GameObject> panelMotor, tandaFilterSemua, tandaFilterPunya;
    Ref<Transform> motorContainer;
    Ref<Button> motorTemplate;
    std::vector<DataMotor> daftarMotor;
    Ref<GameObject> bannerLimited;
    Ref<Button> btnLimited;
    Ref<Text> txtLimitedNama, txtLimitedSisa;
    ///@}

    /// @name Run-time state
    ///@{
    float nextRefresh = 0;
    int limitedIndex = -1;
    bool filterPunya = false;
    Ref<Text> bahasaLabel;
    std::vector<std::pair<Ref<Text>, std::string>> menuLabel;
    std::vector<Ref<Button>> kartuMotor;
    Ref<GameObject> tandaAkun;
    Ref<Text> labelAkun;
    int statusAkun = -1;
    ///@}

    bool ModeLama() const { return modeLama_; }

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;
    void lateUpdate() override;

    /// @name Main screen
    ///@{
    void Segarkan();
    void SegarkanSaldo();
    /// The player's name, or the translated stand-in without one.
    void SegarkanNama();
    void Main();
    void MainDariModif();
    void BukaPilihMode(bool buka);
    /// The carousel arrows: the next bike (arah > 0) or the previous one, wrapping round.
    void GantiMotor(int arah);
    bool PilihMapLamaKebuka() const;
    void TutupPilihMap();
    void ModifLama(bool buka);
    static void AturGrup(const std::vector<Ref<CanvasGroup>>* grup, bool tampil);
    static void AturGrup(const std::vector<Ref<CanvasGroup>>& grup, bool tampil);
    static void Klik();
    static void KlikSuara();
    static std::string TeksHargaMotor(const MotorModManager* motor);
    static bool LimitedTerkunci(const std::string& id);
    static std::string Durasi(TimeSpan sisa);
    ///@}

    /// @name Menu and action words
    ///@{
    void SusunMenu();
    void BukaMenu(bool buka);
    void OnBahasaGanti();
    void JalankanAksi(const std::string& aksi);
    /// Opens the daily mission panel (the lobby's action "misi"); unset: there is no panel.
    static inline std::function<void()> bukaMisi;
    void BukaMisi() {
        if (bukaMisi) bukaMisi();
    }
    /// Opens the daily login panel (the lobby's action "hadiah"); unset: there is no panel.
    static inline std::function<void()> bukaHadiah;
    void BukaHadiah() {
        if (bukaHadiah) bukaHadiah();
    }
    /// The scene's first gacha screen, inactive ones included (the action "gacha" without a shop window).
    static inline std::function<GameObject*()> layarGacha;
    static Text* AmbilLabel(Button& baris);
    void PasangTandaAkun();
    void PerbaruiTandaAkun(bool paksa);
    void SaatAkunBerubah() { PerbaruiTandaAkun(true); }
    static bool FiturAkun();
    ///@}

    /// @name Bike list and banner
    ///@{
    int JumlahMotor() const;
    DataMotor AmbilData(int i) const;
    static bool PunyaMotor(const DataMotor* data);
    void BukaDaftarMotor(bool buka);
    void SusunDaftarMotor();
    void SegarkanLimited();
    void KeMotorLimited();
    ///@}

private:
    void pasangKontrol();
    void laporMotor(const MotorModManager& motor);
    std::string motorDilapor_;
    static void aktif(GameObject* go, bool on);
    bool modeLama_ = false;
    std::vector<EventToken> langganan_;
    EventToken langgananKategori_, langgananBahasa_, langgananAkun_;
};

}  // namespace zup::game
