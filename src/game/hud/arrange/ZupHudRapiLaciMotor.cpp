// The walking drawer behind the "MOTOR" button: the fly settings, the bike's
// feature buttons, the graphics button, walking fitment, KELUAR and the social
// buttons in a grid from the top-right corner.
#include <algorithm>

#include "game/hud/widgets/KaitFitment.h"
#include "game/hud/arrange/TetanggaJalan.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace zup::game {

namespace {

// AturLaciMotor builds and lays out the whole drawer in one repeatable pass. It first settles the
// walking root's fade for the editor, then decides whether the drawer may show, and last gathers
// the live entries into one list that sets the order of the cells. Scene buttons are moved into
// the grid, not copied, so the graphics button's geometry is saved beforehand and given back
// through BalikinGrafik when the drawer leaves. FITMENT and KELUAR are buttons made here that
// press their scene counterparts. Tapping the drawer button only flips laciMotorBuka_ and calls
// Atur().
constexpr const char* kFitment = "Canvas/PanelFiturMotor/Fitment";
constexpr const char* kKeluar = "Canvas/PanelFiturMotor/Fitment (2)";
constexpr const char* kGrafik = "ZupMenuGrafik_Penjaga/ZUP_TombolGrafik/Tombol";
// Shared by the column count, the cells and the background, which must agree or the background
// would not match the grid.
constexpr float kKanan = 0.205f;

bool aktif(const Transform* t) { return t && t->gameObject().activeInHierarchy(); }

bool modeFitment() { return kaitFitment().Aktif(); }

}  // namespace

// Paired by index with LabelSosial, so an entry must be added, removed or moved in both lists. The
// order here is also the order of the cells.
const std::vector<std::string>& ZupHudRapi::IsiSosial() {
    static const std::vector<std::string> s = {"ModeMalam (2)",    "BtnOpenFriends",     "BtnPlayerList",
                                               "BtnFriendRequest", "BtnCreator", "Btn_ResetMotor"};
    return s;
}

// Needs at least as many entries as IsiSosial, because the loop indexes this list with the other's
// size.
const std::vector<std::string>& ZupHudRapi::LabelSosial() {
    static const std::vector<std::string> s = {"EMOJI", "TEMAN", "PEMAIN", "PERMINTAAN\nTEMAN", "BUAT\nBALAP", "RESET\nMOTOR"};
    return s;
}

void ZupHudRapi::AturLaciMotor() {
    if (!LACI_MOTOR_AKTIF || !kanvasDepan_) return;
    Transform* akar = CariNama("MobileUI_Basic");
    const bool fit = modeFitment();
    // The root comes back from the editor's fade before it is judged visible, so the
    // drawer button returns in the same pass.
    if (const bool umpetAkar = fit && aktif(akar) && !hudNaik_; btnMotor_ && akar && umpetAkar != uiJalanDiumpet_) {
        Umpet(akar, umpetAkar);
        // Remembers the fade applied here, so Umpet runs only when the wanted state changes and
        // the root is brought back once after the editor ends.
        uiJalanDiumpet_ = umpetAkar;
    }
    const bool tampil = aktif(akar) && Keliatan(akar) && !hudNaik_ && !fit;
    Transform* fitur = akar ? akar->find("BUKAJOKDANSTD") : nullptr;
    Transform* A = akar ? akar->find("Panel_Terbang/Btn_AturTerbangZUP") : nullptr;
    Transform* grafik = Cari(kGrafik);

    if (!btnMotor_) {
        // Nothing is built until the drawer can first be shown; from then on btnMotor_ marks all
        // its objects as made.
        if (!tampil) return;
        Transform& depan = kanvasDepan_->transform();
        btnMotor_ = TombolBulet("BtnLaciMotor", &depan, "", [this] {
            laciMotorBuka_ = !laciMotorBuka_;
            Atur();
        });
        GameObject* bg = Kotak("LaciMotorBg", &kanvasBelakang_->transform(),
                               Color{0.07058824f, 0.078431375f, 0.09019608f, 0.6f}, SprBulatSudut());
        Image* img = bg->getComponent<Image>();
        img->setType(ImageType::Sliced);
        img->setRaycastTarget(false);
        bg->setActive(false);
        bgLaciMotor_ = bg;
        btnFitJalan_ = TombolBulet("BtnFitmentJalan", &depan, "", [this] { FitmentDariJalan(); });
        btnKeluarJalan_ = TombolBulet("BtnKeluarJalan", &depan, "", [] { KlikAsli(kKeluar); });
    }
    // The ribbon backs the same feature buttons that the drawer collects, so it is not shown with
    // the drawer.
    if (GameObject* pita = pitaMotor_.get(); pita && pita->activeSelf()) pita->setActive(false);

    if (const bool umpetAkar = fit && aktif(akar) && !hudNaik_; akar && umpetAkar != uiJalanDiumpet_) {
        Umpet(akar, umpetAkar);
        uiJalanDiumpet_ = umpetAkar;
    }

    GameObject* motor = btnMotor_.get();
    if (!tampil) {
        // Riding or a hidden root closes the drawer, so it returns closed. During fitment the flag
        // is left as it is.
        if (!fit) laciMotorBuka_ = false;
        Tampil(motor, false);
        Tampil(bgLaciMotor_.get(), false);
        Tampil(btnFitJalan_.get(), false);
        Tampil(btnKeluarJalan_.get(), false);
        isiLaciMotor_.clear();
        if (!hudNaik_) BalikinGrafik(fit);
        return;
    }

    const float u = U();
    Tampil(motor, true);
    Taruh(&motor->transform(), KananAtas(0.075f, 0.075f), 0.105f * u);
    BuletTeks(&motor->transform(), ZupBahasa::T("MOTOR"), "ic_motor", laciMotorBuka_);
    // The ring also lights up for a waiting friend request, so it can be noticed while the drawer
    // is closed.
    if (Transform* ring = motor->transform().find("HudRapi_Garis"))
        if (Image* img = ring->gameObject().getComponent<Image>())
            img->setColor(laciMotorBuka_ || AdaPermintaanTeman()
                              ? CincinNyala()
                              : ZupTemaUI::Garis(Color{0.3529412f, 0.3764706f, 0.41568628f, 1}));

    // The entries of this pass, in drawer order.
    std::vector<Transform*> isi;
    // Keeps a social button that was already gathered from the feature panel from taking a second
    // cell.
    const auto belumAda = [&](Transform* t) { return std::find(isi.begin(), isi.end(), t) == isi.end(); };
    if (aktif(A)) isi.push_back(A);
    if (aktif(fitur)) {
        // An enabled layout group would move its children back to its own arrangement and undo the
        // cell positions set below.
        for (LayoutGroup* g : fitur->gameObject().getComponents<LayoutGroup>())
            if (g->enabled()) g->setEnabled(false);
        for (size_t i = 0; i < fitur->childCount(); ++i) {
            Transform* c = fitur->getChild(i);
            if (aktif(c) && c->gameObject().getComponent<Selectable>()) isi.push_back(c);
        }
    }
    if (aktif(grafik)) {
        // Must come before Taruh moves the button, or the drawer cell would be saved as its
        // original place.
        SimpanGrafik(grafik);
        isi.push_back(grafik);
    }
    const TetanggaJalan& tg = tetanggaJalan();
    GameObject* fitBtn = btnFitJalan_.get();
    // Offered only if the scene has the button to press and no bike is being pushed.
    Tampil(fitBtn, Cari(kFitment) && !(tg.tuntunAktif && tg.tuntunAktif()));
    // Reads back what Tampil just set, so a hidden button leaves no empty cell.
    if (fitBtn && fitBtn->activeSelf()) isi.push_back(&fitBtn->transform());
    GameObject* keluar = btnKeluarJalan_.get();
    Tampil(keluar, Cari(kKeluar) != nullptr);
    if (keluar && keluar->activeSelf()) isi.push_back(&keluar->transform());
    const auto& sosial = IsiSosial();
    const auto& labelSosial = LabelSosial();
    for (size_t i = 0; i < sosial.size(); ++i) {
        Transform* t = CariNama(sosial[i]);
        if (!aktif(t) || !belumAda(t)) continue;
        isi.push_back(t);
        BuletTeks(t, ZupBahasa::T(labelSosial[i]), "", false);
    }

    const int k = KolomLaci(kKanan);
    int sel = 0;
    for (Transform* t : isi) {
        // A closed drawer fades its entries and leaves them unplaced. The cell counter then stays
        // at 0, and the background is switched off below.
        Umpet(t, !laciMotorBuka_);
        if (!laciMotorBuka_) continue;
        // Cells are filled without gaps in list order: with three entries, sel runs through 0, 1
        // and 2 and ends at 3, the count LatarLaci receives.
        Taruh(t, SelLaci(sel, k, kKanan), 0.105f * u);
        ++sel;
    }
    if (A) BuletTeks(A, ZupBahasa::T("ATUR"), "", false);
    if (aktif(grafik)) BuletTeks(grafik, ZupBahasa::T("GRAFIK"), "ic_setelan", false);
    if (fitBtn) BuletTeks(&fitBtn->transform(), ZupBahasa::T("FITMENT"), "ic_modif", false);
    if (keluar) BuletTeks(&keluar->transform(), ZupBahasa::T("KELUAR"), "ic_keluar", false);
    // Replaces the previous pass's entries, so a button that has gone inactive drops out.
    isiLaciMotor_.assign(isi.begin(), isi.end());

    GameObject* bg = bgLaciMotor_.get();
    Tampil(bg, laciMotorBuka_ && sel > 0);
    if (laciMotorBuka_ && sel > 0) LatarLaci(bg, kKanan, sel, k);
}

}  // namespace zup::game
