// Walking fitment: the part-placement editor opened on foot from the walking
// drawer. It records what the edit button and the editor will change, lends
// the walking camera to the editor, presses the scene's fitment button and,
// when the editor's panel sits under objects that are off on foot, switches
// them on and fades their other children; all of it is given back when the
// editor ends.
#include <algorithm>

#include "game/hud/arrange/TetanggaJalan.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/hud/widgets/GameplayEditButton.h"
#include "game/hud/widgets/KaitFitment.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

// FitmentDariJalan takes its snapshots first and clicks second, so the saved states date from
// before the editor touches anything. Whether an edit really began is read back from the edit
// button after the click; if not, the camera is returned at once. JagaFitmentJalan is the polling
// end: while the edit lasts it renews the fades, and on the first call after it ends it restores
// fades, object states, bike and camera in that order. Saved objects are held by references that
// may have gone empty, so each is tested before it is restored.
constexpr const char* kFitment = "Canvas/PanelFiturMotor/Fitment";

// Appends t itself and then each ancestor up to the scene root; a null t appends nothing.
void keAtas(Transform* t, std::vector<Transform*>& out) {
    for (; t; t = t->parent()) out.push_back(t);
}

}  // namespace

bool ZupHudRapi::SedangEdit(const GameplayEditButton* e) { return e && e->isEditing; }

// The first record of an object wins. An object listed by two sources, or recorded again once the
// editor is open, keeps its earliest state, which is the one JagaFitmentJalan must bring back.
// Null entries are skipped, so callers may pass optional objects directly.
void ZupHudRapi::CatatAktif(const std::vector<GameObject*>& daftar) {
    for (GameObject* g : daftar) {
        if (!g) continue;
        const bool ada = std::any_of(uiSebelumFit_.begin(), uiSebelumFit_.end(),
                                     [g](const auto& p) { return p.first.get() == g; });
        if (!ada) uiSebelumFit_.emplace_back(g, g->activeSelf());
    }
}

void ZupHudRapi::FitmentDariJalan() {
    Transform* tombol = Cari(kFitment);
    Button* klik = tombol ? tombol->gameObject().getComponent<Button>() : nullptr;
    if (!klik) return;
    const auto tombolEdit = findObjectsOfType<GameplayEditButton>(true);
    GameplayEditButton* geb = tombolEdit.empty() ? nullptr : tombolEdit.front();
    gebFitJalan_ = geb;
    uiSebelumFit_.clear();

    const auto daftar = [](const std::vector<Ref<GameObject>>& refs) {
        std::vector<GameObject*> out;
        for (const auto& r : refs) out.push_back(r.get());
        return out;
    };
    if (geb) CatatAktif(daftar(geb->uiGameplayElements));
    if (const KaitFitment& fm = kaitFitment(); fm.panelsToHide) {
        CatatAktif(fm.panelsToHide());
        CatatAktif({fm.backButtonObject ? fm.backButtonObject() : nullptr});
    }
    if (const TetanggaJalan& tg = tetanggaJalan(); tg.kontrolMotor) CatatAktif(tg.kontrolMotor());

    // Cleared first, so that without a player bike the restore finds nothing here and cannot act
    // on a bike from an earlier edit.
    bikeSebelumFit_ = nullptr;
    rbSebelumFit_ = nullptr;
    GameplayManager* gm = GameplayManager::Instance.get();
    if (GameObject* motor = gm ? gm->playerMotorObject.get() : nullptr) {
        if (auto* c = motor->getComponentInChildren<RodalajuBikeController>(true)) {
            bikeSebelumFit_ = c;
            bikeAktifSebelum_ = c->enabled();
            if (auto* rb = c->gameObject().getComponentInChildren<RideBody>(true)) {
                rbSebelumFit_ = rb;
                rbKinSebelum_ = rb->isKinematic();
            }
        }
    }
    laciMotorBuka_ = false;
    // The camera is lent before the click, so the editor already holds a usable one when the
    // button's listeners run.
    PinjamKameraJalan();
    klik->onClick().invoke();
    if (geb) {
        // The listeners have run by now, so isEditing tells whether the click opened the editor.
        fitJalanJalan_ = SedangEdit(geb);
        if (fitJalanJalan_) {
            BukaJalurPanelFitment();
            return;
        }
    } else {
        fitJalanJalan_ = false;
    }
    // Reached when there is no edit button to poll or the click started no edit.
    BalikinKameraFitment();
}

void ZupHudRapi::PinjamKameraJalan() {
    const KaitFitment& fm = kaitFitment();
    if (!fm.cam || !fm.setCam || !fm.editor || !fm.editor()) return;
    // The walking camera: the main camera, else the one the editor already holds.
    Camera* utama = Camera::main();
    if (!utama) utama = fm.cam();
    if (!utama) return;
    // Kept even when null, since BalikinKameraFitment hands exactly this value back.
    camFitLama_ = fm.cam();
    fm.setCam(utama);
    camDipinjam_ = true;
    skripKamMati_.clear();
    for (Behaviour* b : utama->transform().root().gameObject().getComponentsInChildren<Behaviour>(true)) {
        const std::string jenis = b->typeName();
        // Only follow scripts that are enabled now are switched off and remembered, so one that
        // was already off stays off after the edit. A name containing ThirdPersonCamera matches,
        // while OnFootCamera must match exactly.
        if (!b->enabled() || (jenis.find("ThirdPersonCamera") == std::string::npos && jenis != "OnFootCamera")) continue;
        b->setEnabled(false);
        skripKamMati_.emplace_back(b);
    }
}

void ZupHudRapi::BalikinKameraFitment() {
    for (const auto& s : skripKamMati_)
        if (Behaviour* b = s.get()) b->setEnabled(true);
    skripKamMati_.clear();
    // The flag and the script list are both emptied here, so a second call changes nothing.
    if (!camDipinjam_) return;
    camDipinjam_ = false;
    if (const KaitFitment& fm = kaitFitment(); fm.setCam && fm.editor && fm.editor()) fm.setCam(camFitLama_.get());
    camFitLama_ = nullptr;
}

void ZupHudRapi::BukaJalurPanelFitment() {
    const KaitFitment& fm = kaitFitment();
    GameObject* panel = fm.Panel();
    if (!panel) return;
    // Transforms that must stay visible: the panel, the instruction text and the action bar, each
    // with its whole chain of ancestors.
    std::vector<Transform*> simpan;
    keAtas(&panel->transform(), simpan);
    if (Text* t = fm.instructionText ? fm.instructionText() : nullptr) keAtas(&t->transform(), simpan);
    if (GameObject* bar = fm.PanelAksi()) keAtas(&bar->transform(), simpan);
    std::vector<Transform*> mati;
    // Starts at the parent, so the panel's own active flag is left alone. With the panel under A
    // (on) under B (off), only B is collected; B is then switched on and its active children other
    // than A are faded.
    for (Transform* p = panel->transform().parent(); p; p = p->parent())
        if (!p->gameObject().activeSelf()) mati.push_back(p);
    for (Transform* p : mati) {
        // Recorded before the switch, so the restore turns this ancestor off again.
        CatatAktif({&p->gameObject()});
        p->gameObject().setActive(true);
        for (size_t i = 0; i < p->childCount(); ++i) {
            GameObject& anak = p->getChild(i)->gameObject();
            if (std::find(simpan.begin(), simpan.end(), &anak.transform()) != simpan.end() || !anak.activeSelf()) continue;
            CanvasGroup* g = anak.getComponent<CanvasGroup>();
            const bool baru = !g;
            if (baru) g = anak.addComponent<CanvasGroup>();
            // The old values are stored before TahanUmpetFitJalan zeroes them. The last field
            // marks a group added here, which is later destroyed instead of reset.
            umpetFitJalan_.push_back({g, g->alpha(), g->blocksRaycasts(), g->interactable(), baru});
        }
        Log::info("[HudRapi] Fitment jalan kaki: '" + p->gameObject().name() +
                  "' tadinya mati (mabar) \xE2\x86\x92 dinyalain sementara, " + std::to_string(umpetFitJalan_.size()) +
                  " HUD lain diumpetin.");
    }
    TahanUmpetFitJalan();
}

// Repeated from JagaFitmentJalan during the edit, so an alpha or raycast flag that other code
// writes in between does not last.
void ZupHudRapi::TahanUmpetFitJalan() {
    for (const GrupLama& l : umpetFitJalan_) {
        CanvasGroup* g = l.g.get();
        if (!g) continue;
        g->setAlpha(0);
        g->setBlocksRaycasts(false);
        g->setInteractable(false);
    }
}

void ZupHudRapi::BalikinUmpetFitJalan() {
    for (const GrupLama& l : umpetFitJalan_) {
        CanvasGroup* g = l.g.get();
        if (!g) continue;
        if (l.baru) {
            destroy(g);
            continue;
        }
        g->setAlpha(l.alpha);
        g->setBlocksRaycasts(l.blok);
        g->setInteractable(l.inter);
    }
    umpetFitJalan_.clear();
}

void ZupHudRapi::JagaFitmentJalan() {
    if (!fitJalanJalan_) return;
    // SedangEdit is false for null, so an edit button that has vanished also counts as the end of
    // the edit and the restore still runs.
    if (SedangEdit(gebFitJalan_.get())) {
        TahanUmpetFitJalan();
        return;
    }
    // Dropped before the restore, so it runs once per edit and later calls return at the top.
    fitJalanJalan_ = false;
    BalikinUmpetFitJalan();
    for (const auto& [ref, dulu] : uiSebelumFit_)
        if (GameObject* g = ref.get(); g && g->activeSelf() != dulu) g->setActive(dulu);
    uiSebelumFit_.clear();
    if (RodalajuBikeController* b = bikeSebelumFit_.get()) b->setEnabled(bikeAktifSebelum_);
    if (RideBody* rb = rbSebelumFit_.get()) rb->setKinematic(rbKinSebelum_);
    BalikinKameraFitment();
    // Comes last, when objects, bike and camera hold their old values again.
    Segarkan();
}

}  // namespace zup::game
