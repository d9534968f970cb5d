/*
 * Connects the passenger and cargo features to the bike, garage, account and catalogue code by
 * filling their callback slots and handler lists. installPillion is the entry point and runs the
 * cargo half first. The callbacks keep no bike: each gets one as an argument, looks up the
 * component it needs at that moment, and does nothing or returns an empty answer when it is
 * absent. Lobby work waits for the scene to load, then runs through a short-lived object.
 */
#include "game/pillion/PillionInstall.h"

#include "game/account/AkunKait.h"
#include "game/avatar/AvatarCustomizer.h"
#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/MotorModHooks.h"
#include "game/catalogue/MotorModManager.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/mount/BikeInteraction.h"
#include "game/pillion/BarangBonceng.h"
#include "game/pillion/BoncenganChar.h"
#include "game/pillion/BoncenganDatabase.h"
#include "game/pillion/BoncenganKursi.h"
#include "game/pillion/BoncenganLoader.h"
#include "game/pillion/BoncenganManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/pillion/GanjelJok.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/scene/MeshRenderer.h"
#include "game/pillion/SaklarGanjelUI.h"
#include "game/pillion/ZupAturBonceng.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ZupAlamat.h"
#include "platform/core/Core.h"

namespace zup::game {
namespace {

// Bikes without the cargo component are skipped silently. f runs before this returns, which is why
// callers may capture their arguments by reference.
void diKargo(GameObject& bike, const std::function<void(GanjelJok&)>& f) {
    if (auto* g = bike.getComponent<GanjelJok>()) f(*g);
}

// The garage's passenger screen and its chip on the pillion rail, once the menu is up.
class BoncenganLobi : public Behaviour {
public:
    // Runs once and then removes its own object, whether or not a menu was found; the next lobby
    // load creates a new one.
    void start() override {
        BoncenganManager::BangunDiGarasi();
        if (ZupModifUI* menu = ZupModifUI::Instance.get()) {
            // Looks the manager up at each press instead of capturing it, so the chip doesn't hold
            // a pointer to a screen that may be gone.
            auto buka = [] {
                if (BoncenganManager* m = BoncenganManager::Instance.get()) m->OpenPanel();
            };
            // If the pillion rail refuses the chip, it goes on the accessories rail instead.
            // SusunEntri comes after, so that the new entry is part of the layout.
            if (!menu->TambahAlat(BarangBonceng::RAIL, "PENUMPANG", buka)) menu->TambahAlat("Aksesoris", "PENUMPANG", buka);
            menu->SusunEntri();
        }
        destroy(&gameObject());
    }
};

// In the lobby: the developer check of the passenger data, the passenger screen, and the
// garage's rider when no one named it (never a passenger).
void diLobi() {
    // Looked up by name first, so returning to the lobby doesn't add a second one while the first
    // still exists.
    if (!GameObject::find("BoncenganDiagnostic")) GameObject::create("BoncenganDiagnostic")->addComponent<BoncenganDiagnostic>();
    GameObject::create("BoncenganLobi")->addComponent<BoncenganLobi>();
    if (GarageUIManager* ui = GarageUIManager::Instance.get(); ui && !ui->activeAvatar)
        if (AvatarCustomizer* a = BoncenganChar::CariAvatarUtamaScene()) ui->activeAvatar = &a->transform();
}

}  // namespace

// The hooks and callbacks are set on every call, while the registrations at the end happen once
// per process.
void installBarangBonceng() {
    MotorModHooks::SaatDibuat().Pasang("BarangBonceng.Siapkan", [](const KaitPasang& k) { BarangBonceng::Siapkan(k.motor); });
    MotorModHooks::SetelahPasang().Pasang("BarangBonceng.SetelahPasangPart", [](const KaitPasang& k) {
        BarangBonceng::SetelahPasangPart(k.motor, k.tipe, k.pemain);
    });
    // Parts arriving through this hook share the handler above, but are always reported with false
    // as the last argument, whatever k.pemain says.
    MotorModHooks::SetelahTerima().Pasang("BarangBonceng.SetelahPasangPart", [](const KaitPasang& k) {
        BarangBonceng::SetelahPasangPart(k.motor, k.tipe, false);
    });
    MotorModHooks::SetelahMuat().Pasang("BarangBonceng.SetelahMuat",
                                        [](const KaitPasang& k) { BarangBonceng::SetelahMuat(k.motor); });
    GanjelJok::PasangSolusiJok();
    // Logging is on by default for the exact value "1"; anything else leaves it off.
    GanjelJok::logBawaan = ZupAlamat::Ambil("ganjeljok.log") == "1";
    KaitBike& k = BikeInteraction::kait;
    k.jokBerubah = [](GameObject& bike, bool buka) { diKargo(bike, [&](GanjelJok& g) { g.JokBerubah(buka); }); };
    // Hands over both ends of the hinge. The open end is the closed rotation followed by the
    // opening angles in the seat's own axes, so the multiplication order matters. Nullopt means
    // the bike has no cargo component to ask.
    k.sudutJokBuka = [](GameObject& bike, const Quaternion& tutup, const Vector3& buka) -> std::optional<Quaternion> {
        auto* g = bike.getComponent<GanjelJok>();
        if (!g) return std::nullopt;
        return g->SudutJokBuka(tutup, tutup * Quaternion::euler(buka.x, buka.y, buka.z));
    };
    // Asked by the seat button only: a held seat is worth a line.
    k.kunciTerganjel = [](GameObject& bike) {
        auto* g = bike.getComponent<GanjelJok>();
        // No cargo component means nothing can hold the seat, so the button works as usual and no
        // line is logged.
        if (!g || !g->KunciTerganjel()) return false;
        auto* mm = bike.getComponent<MotorModManager>();
        Log::info("[GanjelJok] " + (mm ? mm->motorIDString : bike.name()) + ": jok ditahan barang");
        return true;
    };
    k.pastikanGanjel = [](GameObject& bike) { diKargo(bike, [](GanjelJok& g) { g.PastikanGanjel(); }); };
    k.colliderSiap = [](GameObject& bike) { diKargo(bike, [](GanjelJok& g) { g.ColliderSiap(); }); };
    k.kirimModeGanjel = [](GameObject& bike, int actor) { diKargo(bike, [&](GanjelJok& g) { g.KirimMode(actor); }); };
    // A passenger on the pillion hides everything mounted in the pillion categories' slots.
    BoncenganChar::barangBonceng = [](GameObject& bike) {
        std::vector<MeshRenderer*> out;
        auto* mm = bike.getComponent<MotorModManager>();
        if (!mm || !BarangBonceng::Aktif) return out;
        for (const ModSlot& s : mm->modSlots) {
            Transform* m = s.mountPoint.get();
            if (!m || !BarangBonceng::TipeKategoriBonceng(s.partType)) continue;
            // Passing true takes in renderers on inactive objects as well, so one switched on
            // later is also covered.
            for (MeshRenderer* r : m->gameObject().getComponentsInChildren<MeshRenderer>(true)) out.push_back(r);
        }
        return out;
    };
    // The garage's "GANJEL JOK" and "BONCENG" switches work the bike's cargo component.
    SaklarGanjelUI::barangAktif = [] { return BarangBonceng::Aktif; };
    SaklarGanjelUI::tipeBarang = [](MotorPartType t) { return BarangBonceng::TipeBarang(t); };
    SaklarGanjelUI::namaSlot = [](MotorPartType t) { return BarangBonceng::NamaSlot(t); };
    // Nullopt says the bike has no cargo component, which differs from a component with both modes
    // off.
    SaklarGanjelUI::mode = [](MotorModManager& m) -> std::optional<SaklarGanjelUI::Mode> {
        const auto* g = m.gameObject().getComponent<GanjelJok>();
        if (!g) return std::nullopt;
        return SaklarGanjelUI::Mode{g->ModeGanjel(), g->ModeBonceng()};
    };
    SaklarGanjelUI::ubahGanjel = [](MotorModManager& m, bool on) { diKargo(m.gameObject(), [on](GanjelJok& g) { g.SetMode(on); }); };
    SaklarGanjelUI::ubahBonceng = [](MotorModManager& m, bool on) {
        diKargo(m.gameObject(), [on](GanjelJok& g) { g.SetModeBonceng(on); });
    };
    // Returns a copy as a vector, so the caller doesn't depend on the container SemuaTipe uses.
    BoncenganChar::tipeBarang = [] {
        const auto& t = BarangBonceng::SemuaTipe();
        return std::vector<MotorPartType>(t.begin(), t.end());
    };
    GarageUIKait& gk = GarageUIManager::kait();
    gk.cadangkanUtama = [](const std::string& id, MotorPartType t) { BarangBonceng::CadangkanUtama(id, t); };
    gk.hapusCadanganUtama = [](const std::string& id) { BarangBonceng::HapusCadanganUtama(id); };
    gk.kembalikanUtama = [](MotorModManager& m) { BarangBonceng::KembalikanUtama(&m); };
    // From here on the work adds to lists instead of replacing a callback, so a repeated call
    // stops here to avoid registering twice.
    static bool sekali = false;
    if (sekali) return;
    sekali = true;
    BarangBonceng::Daftar();
    StartupHooks::addBeforeFirstScene([] { ZupAturBonceng::PasangOtomatis(); });
}

// Call this once at startup, before the first scene. Unlike the callback slots, the template and
// scene handlers are appended, so a second call would run diLobi twice for each lobby load.
void installPillion() {
    installBarangBonceng();
    BoncenganChar::DaftarTemplat();
    // Before the first scene: an edit cut off by a crash gives the rider his own look back.
    BoncenganChar::PenjagaBoot();
    BikeTemplates::SetelahBangun().push_back([](GameObject& root) {
        // The check keeps a root that already has a loader from getting another, which would
        // handle each change twice.
        if (!root.getComponent<BoncenganLoader>()) root.addComponent<BoncenganLoader>();
    });
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode mode) {
        // Scenes loaded on top of another are ignored, so the lobby setup runs when the lobby
        // replaces the current scene.
        if (mode == LoadSceneMode::Single && scene.name() == ShellScenes::LOBI) diLobi();
    });
    // For scripted runs of the older single-passenger screen: "bonceng.kursi4=mati".
    if (ZupAlamat::Ambil("bonceng.kursi4") == "mati") BoncenganKursi::FITUR_AKTIF = false;
    // Returns false when there is no passenger screen, so the caller can tell that nothing opened.
    ZupModifUI::bukaBoncengan = [] {
        BoncenganManager* m = BoncenganManager::Instance.get();
        if (m) m->OpenPanel();
        return m != nullptr;
    };
    GarageUIManager::kait().batalkanKameraPreview = [] {
        if (BoncenganManager* m = BoncenganManager::Instance.get()) m->BatalkanKameraPreview();
    };
    GarageUIManager::kait().kategoriBarang = [](bool motor, MotorPartType tipe) {
        // tipeBarang is tested before use because calling an empty std::function throws. Outside
        // the cargo categories the switch is told false, with the type fixed at BoncengVelg
        // whatever tipe was.
        const bool barang = motor && SaklarGanjelUI::tipeBarang && SaklarGanjelUI::tipeBarang(tipe);
        SaklarGanjelUI::SaatKategoriGarasi(barang, barang ? tipe : MotorPartType::BoncengVelg);
    };
    // The cloud save keeps the bought ready-made passengers, and during an edit the rider's own look.
    AkunKait::idBoncengan = [] {
        std::vector<std::string> ids;
        if (auto db = BoncenganDatabase::Load())
            for (const auto& d : db->allBoncengan)
                if (d) ids.push_back(d->id);
        return ids;
    };
    // value and existed are filled in through the call's arguments, while found takes its return
    // value.
    AkunKait::nilaiCadangan = [](std::string_view key) {
        AkunKait::Cadangan c;
        c.found = BoncenganChar::NilaiCadangan(key, c.value, c.existed);
        return c;
    };
    // The same KaitBike object that installBarangBonceng filled; these are different members, so
    // neither half overwrites the other.
    KaitBike& k = BikeInteraction::kait;
    k.pakaiMabar4 = [](GameObject& bike) { return BoncenganKursi::PakaiMabar4(bike); };
    k.kursiAktifDi = [](GameObject& bike) { return BoncenganKursi::AktifDi(bike); };
    // Both flags are read at each call, so switching the feature off above takes effect here. One
    // flag off is enough to answer false.
    k.mabar4Aktif = [] { return BoncenganKursi::FITUR_AKTIF && BoncenganKursi::MABAR_4; };
    // Synced data for a bike without the matching component is dropped, not queued, here and in
    // the two handlers below. The component must therefore exist before the data arrives.
    k.terimaPaketKursi = [](GameObject& bike, const std::string& paket) {
        if (auto* s = bike.getComponent<BoncenganKursi>()) s->TerimaPaket(paket);
    };
    k.boncenganEquip = [](GameObject& bike, const std::string& teks) {
        if (auto* l = bike.getComponent<BoncenganLoader>()) l->HandleRemoteEquipSync(teks);
    };
    k.boncenganState = [](GameObject& bike, int state) {
        if (auto* l = bike.getComponent<BoncenganLoader>()) l->HandleRemoteStateSync(state);
    };
}

}  // namespace zup::game
