// The placement editor's taps and selection: what a tap picks, single and
// multi-select, whole items on a second tap, the highlight and the texts.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "game/catalogue/FitmentPart.h"
#include "game/catalogue/MirrorPartLink.h"
#include "game/fitment/FitmentItemUtuh.h"
#include "game/fitment/FitmentManager.h"
#include "game/fitment/TapJari.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

// Turns a screen tap into a selection and keeps highlight, panel and texts in step with it.
// HandleRaycast asks the screen-space hooks first, then casts into the scene and passes the hits
// to cobaHit. The chosen part goes to SelectPart, in some cases after CobaPilihItem has tried to
// widen a single selection to its whole item. terpilih_ holds the selection, utama_ the part that
// the scale slider and coordinates show, and selInfo_ what is needed to take highlight materials
// off again. ClearHighlight empties all three, so whoever calls it must build the new selection
// afterwards.
constexpr float kJarakTap = 100.0f;
constexpr float kBolaJari = 0.025f;

void tampil(Text* t, bool v) {
    if (t && t->gameObject().activeSelf() != v) t->gameObject().setActive(v);
}

void tulis(Text* t, const std::string& s) {
    if (t && t->text() != s) t->setText(s);
}

std::string tanpaClone(std::string s) {
    // Runs until no mark is left: "Spion(Clone)(Clone)" becomes "Spion".
    for (size_t i; (i = s.find("(Clone)")) != std::string::npos;) s.erase(i, 7);
    return s;
}

FitmentPart* partDariCollider(ColliderComponent* k) {
    if (!k) return nullptr;
    GameObject* g = &k->gameObject();
    // The linked original comes first, ahead of a part on the object itself; parents come last, so
    // a child collider leads to the part holding it.
    if (FitmentPart* p = MirrorPartLink::FindOriginalFitment(g)) return p;
    if (FitmentPart* p = g->getComponent<FitmentPart>()) return p;
    return g->getComponentInParent<FitmentPart>(true);
}

}  // namespace

std::vector<FitmentPart*> FitmentManager::PartTerpilih() const {
    std::vector<FitmentPart*> out;
    out.reserve(terpilih_.size());
    for (const auto& r : terpilih_)
        if (FitmentPart* p = r.get()) out.push_back(p);
    return out;
}

void FitmentManager::pilihDariTap(FitmentPart* p) {
    if (!CobaPilihItem(p)) SelectPart(p);
}

// Walks the hits in the order given and returns true once one settles the tap. fallback keeps the
// first part that tembusDiumpetin passed over, and survives from the ray to the sphere cast.
bool FitmentManager::cobaHit(std::span<const RaycastHit> hits, FitmentPart*& fallback,
                             const FitmentTetangga::Badan& badan) {
    for (const RaycastHit& h : hits) {
        ColliderComponent* k = ColliderComponent::of(h.collider);
        FitmentPart* p = partDariCollider(k);
        if (p && tetangga.keUtuh) p = tetangga.keUtuh(p);
        if (!p) continue;
        // With a known local list, parts of other bikes are ignored and the tap goes on through
        // them.
        if (!partLokal_.empty() && !PartLokal(p)) continue;
        // badan is a body found on screen. With jarak at 1.8, a hit at 2.1 lies behind it and the
        // body is taken; a hit at 1.5 wins unless a hose hook yields to the body.
        if (badan.part && (h.distance > badan.jarak ||
                           (tetangga.selangTembusDiumpetin && tetangga.selangTembusDiumpetin(k)) ||
                           (badan.tepat && tetangga.colliderSelang && tetangga.colliderSelang(k, badan.part)))) {
            SelectPart(badan.part);
            return true;
        }
        if (tetangga.tembusDiumpetin && tetangga.tembusDiumpetin(k, p)) {
            if (!fallback) fallback = p;
            continue;
        }
        pilihDariTap(p);
        return true;
    }
    return false;
}

void FitmentManager::HandleRaycast(Vector2 layar, bool jari) {
    Camera* c = cam.get();
    if (!c) return;
    FitmentTetangga::Badan badan;
    if (tetangga.cariTitikDiLayar || tetangga.cariBadanDiLayar) {
        const FitmentTetangga::Titik titik =
            tetangga.cariTitikDiLayar ? tetangga.cariTitikDiLayar(*c, layar) : FitmentTetangga::Titik{};
        if (tetangga.cariBadanDiLayar) badan = tetangga.cariBadanDiLayar(*c, layar);
        // A point that was hit outright beats the body; a mere near one wins only if no body was
        // found or the body match is not exact.
        if (titik.part && (titik.kena || !badan.part || !badan.tepat)) {
            SelectPart(titik.part);
            return;
        }
    }
    // The editor moves camera and parts through their transforms, so both syncs come before the
    // cast, which would otherwise test old poses.
    c->syncFromScene();
    const Ray ray = c->screenPointToRay({layar.x, layar.y, 0});
    Physics::syncTransforms();
    std::array<RaycastHit, 64> hits;
    RefreshLocalFitmentParts();
    FitmentPart* fallback = nullptr;
    int n = Physics::raycastAll(ray, hits, kJarakTap, PhysicsLayers::kAllLayers, QueryTriggerInteraction::Collide);
    if (cobaHit({hits.data(), static_cast<size_t>(n)}, fallback, badan)) return;
    // A fingertip is coarse, so when the thin ray settles nothing a sphere of radius 0.025 sweeps
    // the same line. The mouse gets no such help.
    if (jari && TapJari::Aktif) {
        n = Physics::sphereCastAll(ray, kBolaJari, hits, kJarakTap, PhysicsLayers::kAllLayers,
                                   QueryTriggerInteraction::Collide);
        if (cobaHit({hits.data(), static_cast<size_t>(n)}, fallback, badan)) return;
    }
    // Last resorts, the body before the passed-over part. A complete miss leaves the selection as
    // it was.
    if (badan.part) SelectPart(badan.part);
    else if (fallback) pilihDariTap(fallback);
}

void FitmentManager::SelectPart(FitmentPart* p) {
    if (!p) return;
    if (!multi_) {
        ClearHighlight();
        AddToSelection(p);
        utama_ = p;
        // Sets the orbit distance for a close look: 1.5 with the default limits of 0.4 and 5.
        // Multi-select leaves the distance alone.
        jarak_ = std::clamp(focusPartDistance, minZoomDist, maxZoomDist);
    } else {
        auto it = std::find_if(terpilih_.begin(), terpilih_.end(), [p](const auto& r) { return r.get() == p; });
        if (it != terpilih_.end()) {
            const bool wasUtama = utama_.get() == p;
            RemoveFromSelection(p);
            if (wasUtama) {
                // The newest part still existing takes over: with A, B and C selected, removing C
                // makes B primary.
                utama_ = nullptr;
                for (auto r = terpilih_.rbegin(); r != terpilih_.rend(); ++r)
                    if (r->get()) {
                        utama_ = r->get();
                        break;
                    }
            }
        } else {
            AddToSelection(p);
            utama_ = p;
        }
    }
    // The snapshot belongs to the earlier selection, and undoing it would move parts no longer
    // chosen.
    undo_.clear();
    adaUndo_ = false;
    RefreshSelectionUI();
}

bool FitmentManager::CobaPilihItem(FitmentPart* p) {
    // Widening needs exactly this part selected, so it takes a second tap on it. In item mode the
    // answer is false, and a further tap goes back to a single part.
    if (!FitmentItemUtuh::AKTIF || multi_ || modeItem_ || !p) return false;
    if (terpilih_.size() != 1 || terpilih_.front().get() != p || utama_.get() != p) return false;
    GameObject* akar = FitmentItemUtuh::AkarItem(p);
    if (!akar) return false;
    const std::set<const FitmentPart*> milik(partLokal_.begin(), partLokal_.end());
    std::vector<FitmentPart*> atas;
    FitmentItemUtuh::KumpulkanAtas(akar, milik, atas);
    // The item holds nothing beyond the tapped part, so the caller falls back to SelectPart.
    if (atas.empty() || (atas.size() == 1 && atas.front() == p)) return false;
    // Must come before the item fields are set, because it clears modeItem_ and akarItem_.
    ClearHighlight();
    for (FitmentPart* a : atas) AddToSelection(a);
    utama_ = atas.front();
    modeItem_ = true;
    akarItem_ = akar;
    adaPusatGrup_ = false;
    const float d = utama_->defaultScale.x;
    // Starts from the primary part's present ratio, 1.5 for 0.9 against a default of 0.6, so the
    // first slider change spreads the parts from there.
    rasioGrup_ = d == 0 ? 1.0f : utama_->transform().localScale().x / d;
    undo_.clear();
    adaUndo_ = false;
    RefreshSelectionUI();
    return true;
}

// Keeps the parts selected but ends item mode, so they then turn about their own centres.
// Switching off leaves several selected until the next choice.
void FitmentManager::ToggleMultiSelect(bool on) {
    multi_ = on;
    modeItem_ = false;
    adaPusatGrup_ = false;
    tulis(multiSelectLabel.get(), on ? "Multi: ON" : "Multi: OFF");
    RefreshSelectionUI();
}

void FitmentManager::SelectAllParts() {
    modeItem_ = false;
    multi_ = true;
    tulis(multiSelectLabel.get(), "Multi: ON");
    adaPusatGrup_ = false;
    if (partLokal_.empty()) RefreshLocalFitmentParts();
    // Adds to what is already selected; the last part added becomes primary.
    for (FitmentPart* p : partLokal_) {
        if (!p) continue;
        if (tetangga.lewatiPilihSemua && tetangga.lewatiPilihSemua(*p)) continue;
        if (std::any_of(terpilih_.begin(), terpilih_.end(), [p](const auto& r) { return r.get() == p; })) continue;
        AddToSelection(p);
        utama_ = p;
    }
    RefreshSelectionUI();
}

void FitmentManager::ClearSelection() {
    ClearHighlight();
    RefreshSelectionUI();
}

// Selects one part even with multi-select on, and leaves the camera distance unchanged.
void FitmentManager::PilihPartTunggal(FitmentPart* p) {
    if (!modeAktif_ || !p) return;
    ClearHighlight();
    AddToSelection(p);
    utama_ = p;
    undo_.clear();
    adaUndo_ = false;
    RefreshSelectionUI();
}

void FitmentManager::SelectPartByID(const std::string& id) {
    if (id.empty()) {
        Log::warning("[Fitment] SelectPartByID: partID kosong.");
        return;
    }
    if (!modeAktif_) {
        Log::warning("[Fitment] SelectPartByID: editor belum dibuka ('" + id + "').");
        return;
    }
    if (partLokal_.empty()) RefreshLocalFitmentParts();
    // The first match wins. It goes through SelectPart, so in multi-select an already selected
    // part is taken out.
    for (FitmentPart* p : partLokal_)
        if (p && p->PartID() == id) return SelectPart(p);
    std::string nama;
    for (size_t i = 0; i < partLokal_.size() && i < 10; ++i)
        nama += (i ? ", " : "") + (partLokal_[i] ? partLokal_[i]->PartID() : std::string("(null)"));
    Log::warning("[Fitment] SelectPartByID: '" + id + "' ga ketemu. Part lokal: " + nama);
}

void FitmentManager::AddToSelection(FitmentPart* p) {
    // A duplicate entry would make a move step count twice for that part. Setting utama_ is left
    // to the caller.
    if (!p || std::any_of(terpilih_.begin(), terpilih_.end(), [p](const auto& r) { return r.get() == p; })) return;
    terpilih_.emplace_back(p);
    AddHighlight(p);
}

void FitmentManager::RemoveFromSelection(FitmentPart* p) {
    std::erase_if(terpilih_, [p](const auto& r) { return r.get() == p; });
    RemoveHighlight(p);
}

void FitmentManager::AddHighlight(FitmentPart* p) {
    if (!p || std::any_of(selInfo_.begin(), selInfo_.end(), [p](const SelInfo& s) { return s.part.get() == p; }))
        return;
    // Both hooks run before the materials are read, so whatever they change on a renderer is
    // settled before lama is stored.
    if (tetangga.selangTembusLepas) tetangga.selangTembusLepas();
    if (tetangga.tembusLepas) tetangga.tembusLepas();
    MeshRenderer* r = p->gameObject().getComponent<MeshRenderer>();
    if (!r) r = p->gameObject().getComponentInChildren<MeshRenderer>(true);
    SelInfo info{p, r, {}};
    // The outline leaves materials alone, so lama stays empty and nothing is restored later. The
    // other way appends highlightMaterial to one renderer and keeps its old list.
    if (sorotSiluet && sorot_.Siap()) {
        sorot_.Tambah(p);
    } else if (r && highlightMaterial) {
        info.lama = r->sharedMaterials();
        auto baru = info.lama;
        baru.push_back(highlightMaterial);
        r->setSharedMaterials(std::move(baru));
    }
    selInfo_.push_back(std::move(info));
}

void FitmentManager::RemoveHighlight(FitmentPart* p) {
    if (tetangga.selangTembusLepas) tetangga.selangTembusLepas();
    if (tetangga.tembusLepas) tetangga.tembusLepas();
    sorot_.Buang(p);
    for (auto it = selInfo_.begin(); it != selInfo_.end(); ++it) {
        if (it->part.get() != p) continue;
        if (MeshRenderer* r = it->r.get(); r && !it->lama.empty()) r->setSharedMaterials(it->lama);
        selInfo_.erase(it);
        return;
    }
}

// Ends the selection as well as the highlight. Materials go back before selInfo_ is cleared, since
// it holds the saved lists.
void FitmentManager::ClearHighlight() {
    if (tetangga.selangTembusLepas) tetangga.selangTembusLepas();
    if (tetangga.tembusLepas) tetangga.tembusLepas();
    sorot_.Kosongkan();
    for (SelInfo& s : selInfo_)
        if (MeshRenderer* r = s.r.get(); r && !s.lama.empty()) r->setSharedMaterials(s.lama);
    selInfo_.clear();
    terpilih_.clear();
    utama_ = nullptr;
    modeItem_ = false;
    akarItem_ = nullptr;
    adaPusatGrup_ = false;
}

bool FitmentManager::LagiDisorot(const MeshRenderer* r) const {
    if (!r) return false;
    for (const SelInfo& s : selInfo_)
        if (s.r.get() == r && !s.lama.empty()) return true;
    return sorot_.PunyaRenderer(r);
}

void FitmentManager::TandaiGerak() { sorotGerakTerakhir_ = Time::unscaledTime(); }

void FitmentManager::GambarSorot() {
    // Hidden while parts move, then faded in: 0 until 0.12 s after the last step, 0.5 at 0.22 s
    // and 1 from 0.32 s.
    const float alpha =
        std::clamp((Time::unscaledTime() - sorotGerakTerakhir_ - SOROT_JEDA_GERAK) / SOROT_MUNCUL, 0.0f, 1.0f);
    sorot_.warnaUtama = warnaSorotUtama;
    sorot_.warnaLain = warnaSorotLain;
    sorot_.lebar = lebarSorot;
    sorot_.kuat = kuatSorot;
    sorot_.alphaTembus = alphaSorotTembus;
    sorot_.batasHemat = batasSorotHemat;
    sorot_.Gambar(cam.get(), utama_.get(), alpha);
}

void FitmentManager::RefreshSelectionUI() {
    const std::vector<FitmentPart*> pilih = PartTerpilih();
    if (pilih.empty()) {
        if (GameObject* panel = fitmentPanel.get(); panel && panel->activeSelf()) panel->setActive(false);
        if (Text* t = instructionText.get()) {
            tampil(t, true);
            tulis(t, multi_ ? kInstruksiMulti : kInstruksi);
        }
        return;
    }
    if (GameObject* panel = fitmentPanel.get(); panel && !panel->activeSelf()) panel->setActive(true);
    tampil(instructionText.get(), false);
    std::string nama;
    if (modeItem_) {
        nama = "ITEM UTUH \xC2\xB7 " + FitmentItemUtuh::NamaItem(akarItem_.get());
    } else if (pilih.size() == 1) {
        nama = tetangga.namaTampil ? tetangga.namaTampil(*pilih.front()) : std::string();
        if (nama.empty()) nama = tanpaClone(pilih.front()->PartID());
        if (!multi_ && FitmentItemUtuh::AKTIF) {
            const std::set<const FitmentPart*> milik(partLokal_.begin(), partLokal_.end());
            std::vector<FitmentPart*> atas;
            FitmentItemUtuh::KumpulkanAtas(FitmentItemUtuh::AkarItem(pilih.front()), milik, atas);
            // The same test as in CobaPilihItem, so the hint appears when a second tap would
            // select something wider.
            if (atas.size() > 1 || (atas.size() == 1 && atas.front() != pilih.front()))
                nama += "  (ketuk lagi: item utuh)";
        }
    } else {
        nama = TextFormat::format(Culture::invariant(), "{0} part dipilih", pilih.size());
    }
    tulis(selectedNameText.get(), nama);
    if (FitmentPart* u = utama_.get()) {
        const float d = u->defaultScale.x;
        const float r = d == 0 ? 1.0f : u->transform().localScale().x / d;
        // Set without notifying, or choosing a part would rescale it.
        if (Slider* s = scaleSlider.get()) s->setValueWithoutNotify(r);
        tulis(scalePercentText.get(), std::to_string(static_cast<int>(std::nearbyint(r * 100))) + "%");
    }
}

void FitmentManager::UpdateCoordinateDisplay() {
    FitmentPart* u = utama_.get();
    if (!u) {
        tulis(positionText.get(), "");
        tulis(rotationText.get(), "");
        return;
    }
    // Formatted on the stack and copied into the texts' own room: a held move allocates nothing.
    const Vector3 p = u->transform().localPosition(), r = u->transform().localEulerAngles();
    char buf[96];
    if (Text* t = positionText.get()) {
        std::snprintf(buf, sizeof buf, "X:%.3f  Y:%.3f  Z:%.3f", p.x, p.y, p.z);
        t->assignText(buf);
    }
    if (Text* t = rotationText.get()) {
        std::snprintf(buf, sizeof buf, "X:%.1f\xC2\xB0  Y:%.1f\xC2\xB0  Z:%.1f\xC2\xB0", r.x, r.y, r.z);
        t->assignText(buf);
    }
}

}  // namespace zup::game
