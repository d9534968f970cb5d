// The placement editor's panel: press and hold steps along the screen's axes,
// the speed and scale sliders, one undo, the two resets and saving.
#include <algorithm>
#include <cmath>

#include "game/catalogue/FitmentPart.h"
#include "game/catalogue/MotorModManager.h"
#include "game/economy/AdsManager.h"
#include "game/fitment/FitmentData.h"
#include "game/fitment/FitmentItemUtuh.h"
#include "game/fitment/FitmentManager.h"
#include "game/fitment/FitmentSumber.h"
#include "game/mount/BikeInteraction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

// Turns panel input into changes of the selected parts' transforms, and carries the result to the
// placement file and the bike's network link. A press goes through Tekan, which groups presses
// into runs and sets kali_, and then through a Move or Rotate method that follows the screen or,
// with GerakIkutLayar off, world, part or camera axes. Held flags reach the same methods from
// ProcessHoldButtons without Tekan. Centres for turning and scaling are cached in local space and
// dropped when a new run starts. The resets, the save button and a pause or quit inside the editor
// pass through SaveAllFitment.
std::string persen(float v) { return std::to_string(static_cast<int>(std::nearbyint(v * 100))) + "%"; }

// Zero counts as positive, so an axis square to the camera keeps its length instead of vanishing
// when multiplied.
float tanda(float x) { return x >= 0 ? 1.0f : -1.0f; }

}  // namespace

// The snapshot is taken before the flag goes up, so undo returns to the pose before the first held
// step.
void FitmentManager::tahan(bool& flag, bool v) {
    if (v) SaveUndoState();
    flag = v;
}

void FitmentManager::ResetAllHoldFlags() {
    std::fill(std::begin(hold_), std::end(hold_), false);
    ulang_ = nullptr;
}

void FitmentManager::ProcessHoldButtons() {
    if (!modeAktif_ || !adaTerpilih()) return;
    // Held steps run at plain speed; an earlier run of presses may have left kali_ as high as 4.
    kali_ = 1;
    if (hold_[0]) MoveX(1);
    if (hold_[1]) MoveX(-1);
    if (hold_[2]) MoveY(1);
    if (hold_[3]) MoveY(-1);
    if (hold_[4]) MoveZ(1);
    if (hold_[5]) MoveZ(-1);
    if (hold_[6]) RotateX(1);
    if (hold_[7]) RotateX(-1);
    if (hold_[8]) RotateY(1);
    if (hold_[9]) RotateY(-1);
    if (hold_[10]) RotateZ(1);
    if (hold_[11]) RotateZ(-1);
    if (hold_[12]) RotateCamForward(1);
    if (hold_[13]) RotateCamForward(-1);
}

void FitmentManager::jagaTekanTahan() {
    // A press button held down presses again after 0.3 s, then every 0.1 s.
    if (!ulang_) return;
    const float now = Time::unscaledTime();
    if (now < ulangBerikut_) return;
    // Counted from now, not from the missed due time, so a long frame yields one press and no
    // burst.
    ulangBerikut_ = now + 0.1f;
    (this->*ulang_)();
}

// A press more than 0.25 s after the last opens a new run with its own undo snapshot and fresh
// caches; closer presses extend the run and share its growing speed.
void FitmentManager::Tekan() {
    const float now = Time::unscaledTime();
    if (now - tekanTerakhir_ > 0.25f) {
        SaveUndoState();
        tekanMulai_ = now;
        pusatLokal_.clear();
        motorSumbu_ = nullptr;
        adaPusatGrup_ = false;
    }
    tekanTerakhir_ = now;
    if (!GerakIkutLayar) {
        kali_ = 1;
        return;
    }
    // The factor stays 1 for the first second of a run, then climbs to 4 at three seconds: 2 s in,
    // u is 0.5 and kali_ is 2.5, so a moveStep of 0.002 moves 0.005.
    const float u = (now - tekanMulai_ - 1) * 0.5f;
    kali_ = u < 0 ? 1.0f : 1.0f + 3.0f * std::min(u, 1.0f);
}

// Picks whichever of the bike's right and forward axes lies closest to the camera's right and
// signs it to point that way; the other becomes depth, signed away from the viewer. Steps thus
// follow the bike's own lines while the buttons still match the view.
FitmentManager::Sumbu FitmentManager::SumbuLayar() {
    if (!motorSumbu_)
        if (FitmentPart* p = utama_.get()) motorSumbu_ = p->gameObject().getComponentInParent<MotorModManager>(true);
    Vector3 R = Vector3::right(), F = Vector3::forward(), U = Vector3::up();
    if (MotorModManager* m = motorSumbu_.get()) {
        R = m->transform().right();
        F = m->transform().forward();
        U = m->transform().up();
    }
    Camera* c = cam.get();
    if (!c) return {R, U, F};
    const Vector3 cr = c->transform().right(), cf = c->transform().forward();
    // With R at 0.2 and F at -0.98 against the camera's right, right becomes -F and R serves as
    // depth. A tie goes to R.
    if (std::fabs(Vector3::dot(R, cr)) >= std::fabs(Vector3::dot(F, cr)))
        return {R * tanda(Vector3::dot(R, cr)), U, F * tanda(Vector3::dot(F, cf))};
    return {F * tanda(Vector3::dot(F, cr)), U, R * tanda(Vector3::dot(R, cf))};
}

void FitmentManager::gerakPart(const Vector3& delta) {
    for (const auto& r : terpilih_)
        if (FitmentPart* p = r.get()) p->transform().setPosition(p->transform().position() + delta);
}

void FitmentManager::GeserLayar(int sumbu, float arah) {
    TandaiGerak();
    const Sumbu s = SumbuLayar();
    const Vector3 a = sumbu == 0 ? s.kanan : (sumbu == 1 ? s.atas : s.depan);
    gerakPart(a * (moveStep * arah * kali_));
}

// A whole item turns rigidly about one centre, read before the loop; loose parts turn about their
// own centres.
void FitmentManager::putarPart(const Vector3& sumbu, float sudut) {
    if (GrupKaku()) {
        const Vector3 c = PusatGrup();
        for (const auto& r : terpilih_)
            if (FitmentPart* p = r.get()) p->transform().rotateAround(c, sumbu, sudut);
        return;
    }
    for (const auto& r : terpilih_)
        if (FitmentPart* p = r.get()) p->transform().rotateAround(PusatPart(p), sumbu, sudut);
}

void FitmentManager::PutarLayar(int sumbu, float arah) {
    TandaiGerak();
    const Sumbu s = SumbuLayar();
    const Vector3 a = sumbu == 0 ? s.kanan : (sumbu == 1 ? s.atas : s.depan);
    putarPart(a, rotStep * arah * kali_);
}

// Finds the middle of the part's visible boxes, since its origin may lie off the mesh and turning
// about that would swing the part. The point is cached in local space, so it follows the part
// through later steps.
Vector3 FitmentManager::PusatPart(FitmentPart* p) {
    Transform& t = p->transform();
    if (auto it = pusatLokal_.find(p); it != pusatLokal_.end()) return t.transformPoint(it->second);
    Bounds b;
    bool ada = false;
    for (MeshRenderer* r : p->gameObject().getComponentsInChildren<MeshRenderer>(false)) {
        if (!r->enabled) continue;
        FitmentPart* pemilik = r->gameObject().getComponentInParent<FitmentPart>(true);
        // A renderer under another FitmentPart would pull the centre towards that part, so it
        // counts only if the bagianPipaUtuh hook admits it.
        if (pemilik && pemilik != p &&
            !(FitmentSorot::bagianPipaUtuh && FitmentSorot::bagianPipaUtuh(r->transform(), t)))
            continue;
        if (!ada) b = BoundsDunia(*r);
        else b.encapsulate(BoundsDunia(*r));
        ada = true;
    }
    const Vector3 pusat = ada ? b.center : t.position();
    const Vector3 s = t.lossyScale();
    // A scale near zero cannot be inverted into local space, so the origin is returned and nothing
    // is cached.
    if (std::fabs(s.x) < 1e-5f || std::fabs(s.y) < 1e-5f || std::fabs(s.z) < 1e-5f) return t.position();
    pusatLokal_[p] = t.inverseTransformPoint(pusat);
    return pusat;
}

// Tries the item's computed centre, then the root's position, the primary part's and the world
// origin. The cache lives in the root's local space, so without a root each call works the centre
// out anew.
Vector3 FitmentManager::PusatGrup() {
    GameObject* akar = akarItem_.get();
    if (adaPusatGrup_ && akar) return akar->transform().transformPoint(pusatGrupLokal_);
    Vector3 c;
    if (!FitmentItemUtuh::Pusat(PartTerpilih(), c)) {
        if (akar) c = akar->transform().position();
        else if (FitmentPart* u = utama_.get()) c = u->transform().position();
        else c = {};
    }
    if (akar) {
        pusatGrupLokal_ = akar->transform().inverseTransformPoint(c);
        adaPusatGrup_ = true;
    }
    return c;
}

void FitmentManager::MoveX(float d) {
    if (GerakIkutLayar) return GeserLayar(0, d);
    TandaiGerak();
    gerakPart(Vector3::right() * (moveStep * d));
}

void FitmentManager::MoveY(float d) {
    if (GerakIkutLayar) return GeserLayar(1, d);
    TandaiGerak();
    gerakPart(Vector3::up() * (moveStep * d));
}

void FitmentManager::MoveZ(float d) {
    if (GerakIkutLayar) return GeserLayar(2, d);
    TandaiGerak();
    gerakPart(Vector3::forward() * (moveStep * d));
}

void FitmentManager::RotateX(float d) {
    // A whole item takes the screen path even with GerakIkutLayar off, because turning its parts
    // about their own origins would pull it apart.
    if (GerakIkutLayar || GrupKaku()) return PutarLayar(0, d);
    TandaiGerak();
    for (const auto& r : terpilih_)
        if (FitmentPart* p = r.get()) p->transform().rotateAround(p->transform().position(), p->transform().right(), rotStep * d);
}

void FitmentManager::RotateY(float d) {
    // The sign flips on this path: d = 1 with rotStep 1 and kali_ 1 turns by -1 about the up axis.
    if (GerakIkutLayar || GrupKaku()) return PutarLayar(1, -d);
    TandaiGerak();
    for (const auto& r : terpilih_)
        if (FitmentPart* p = r.get()) p->transform().rotateAround(p->transform().position(), p->transform().up(), rotStep * d);
}

void FitmentManager::RotateZ(float d) {
    if (GerakIkutLayar || GrupKaku()) return PutarLayar(2, d);
    TandaiGerak();
    for (const auto& r : terpilih_)
        if (FitmentPart* p = r.get())
            p->transform().rotateAround(p->transform().position(), p->transform().forward(), rotStep * d);
}

void FitmentManager::RotateCamForward(float d) {
    Camera* c = cam.get();
    if (!c) return;
    if (GerakIkutLayar) return PutarLayar(2, d);
    TandaiGerak();
    const Vector3 a = c->transform().forward();
    for (const auto& r : terpilih_)
        if (FitmentPart* p = r.get()) p->transform().rotateAround(p->transform().position(), a, rotStep * d);
}

void FitmentManager::aturSkalaSlider(float r) {
    // A notifying set would run OnScaleChanged and rescale the selection.
    if (Slider* s = scaleSlider.get()) s->setValueWithoutNotify(r);
    if (Text* t = scalePercentText.get()) t->setText(persen(r));
}

void FitmentManager::OnScaleChanged(float r) {
    if (!adaTerpilih()) return;
    TandaiGerak();
    if (GrupKaku()) {
        const Vector3 c = PusatGrup();
        // Scale is set from the default, but positions hold just the current spread, so they move
        // by the change in ratio: from 1 to 1.2 a part 0.10 from the centre goes to 0.12, then on
        // to 0.6 the factor is 0.5 and it lands at 0.06.
        const float f = rasioGrup_ <= 1e-4f ? 1.0f : r / rasioGrup_;
        for (const auto& ref : terpilih_)
            if (FitmentPart* p = ref.get()) p->transform().setPosition(c + (p->transform().position() - c) * f);
    }
    rasioGrup_ = r;
    for (const auto& ref : terpilih_)
        if (FitmentPart* p = ref.get()) p->transform().setLocalScale(p->defaultScale * r);
    if (Text* t = scalePercentText.get()) t->setText(persen(r));
}

void FitmentManager::OnSpeedChanged(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // With the default limits, t = 0.5 gives a moveStep of 0.01025 and a rotStep of 2.6.
    moveStep = minMoveSpeed + t * (maxMoveSpeed - minMoveSpeed);
    rotStep = minRotSpeed + t * (maxRotSpeed - minRotSpeed);
    UpdateSpeedText(t);
}

void FitmentManager::UpdateSpeedText(float t) {
    if (Text* x = speedText.get()) x->setText(persen(t));
}

void FitmentManager::siapkanSlider() {
    if (Slider* s = speedSlider.get()) {
        s->setMinValue(0);
        s->setMaxValue(1);
        const float rentang = maxMoveSpeed - minMoveSpeed;
        // The inverse of OnSpeedChanged: 0.002 between 0.0005 and 0.02 gives about 0.077, shown as
        // 8%. Equal limits would divide by zero, so they give 0.
        const float t = rentang == 0 ? 0.0f : std::clamp((moveStep - minMoveSpeed) / rentang, 0.0f, 1.0f);
        s->setValueWithoutNotify(t);
        UpdateSpeedText(t);
        s->onValueChanged().addListener([this](float v) { OnSpeedChanged(v); });
    }
    if (Slider* s = scaleSlider.get()) {
        s->setMinValue(minScaleRatio);
        s->setMaxValue(maxScaleRatio);
        s->setValueWithoutNotify(1);
        s->onValueChanged().addListener([this](float v) { OnScaleChanged(v); });
    }
}

// Replaces the previous snapshot, so there is one level of undo. Local values keep it valid when
// the bike itself has moved, and an empty selection switches undo off.
void FitmentManager::SaveUndoState() {
    undo_.clear();
    for (const auto& r : terpilih_)
        if (FitmentPart* p = r.get()) {
            const Transform& t = p->transform();
            undo_.push_back({p, t.localPosition(), t.localEulerAngles(), t.localScale()});
        }
    adaUndo_ = !undo_.empty();
}

void FitmentManager::OnUndoClicked() {
    if (!adaUndo_) return;
    for (const PartSnapshot& s : undo_)
        if (FitmentPart* p = s.part.get()) {
            Transform& t = p->transform();
            t.setLocalPosition(s.pos);
            t.setLocalEulerAngles(s.rot);
            t.setLocalScale(s.scale);
        }
    adaUndo_ = false;
    undo_.clear();
    // The slider follows the restored scale, read from x: 0.75 against a default of 0.5 shows
    // 150%.
    if (FitmentPart* u = utama_.get())
        aturSkalaSlider(u->defaultScale.x == 0 ? 1.0f : u->transform().localScale().x / u->defaultScale.x);
}

void FitmentManager::OnResetCurrentPartClicked() {
    const std::vector<FitmentPart*> pilih = PartTerpilih();
    if (pilih.empty()) {
        const char* pesan = "\xE2\x9A\xA0\xEF\xB8\x8F Pilih part dulu (tap di motor) sebelum klik Reset.";
        Log::warning(pesan);
        if (Text* t = instructionText.get()) {
            t->gameObject().setActive(true);
            t->setText(pesan);
        }
        return;
    }
    int n = 0;
    for (FitmentPart* p : pilih) {
        p->ResetToDefault();
        ++n;
    }
    // The selection holds the item's top parts; parts nested below, inactive ones included, are
    // reset here or they would keep their own offsets.
    if (modeItem_)
        if (GameObject* akar = akarItem_.get())
            for (FitmentPart* p : akar->getComponentsInChildren<FitmentPart>(true))
                if (std::find(pilih.begin(), pilih.end(), p) == pilih.end()) {
                    p->ResetToDefault();
                    ++n;
                }
    adaPusatGrup_ = false;
    // Default scale means ratio 1; an old ratio would make the next slider change spread the parts
    // by a wrong factor.
    rasioGrup_ = 1;
    undo_.clear();
    adaUndo_ = false;
    aturSkalaSlider(1);
    SaveAllFitment();
    Log::info("\xF0\x9F\x94\x84 [FitmentManager] Reset " + std::to_string(n) + " part kepilih kembali ke default.");
}

void FitmentManager::OnResetClicked() {
    if (partLokal_.empty()) RefreshLocalFitmentParts();
    // Selected parts missing from the bike's list join in, and must be read before ClearHighlight
    // empties the selection.
    std::vector<FitmentPart*> semua = partLokal_;
    for (FitmentPart* p : PartTerpilih())
        if (std::find(semua.begin(), semua.end(), p) == semua.end()) semua.push_back(p);
    if (semua.empty()) {
        Log::warning("[Fitment] Reset All: ga ada FitmentPart di scene.");
        return;
    }
    // References, so a part that disappears during the resets reads as none and is skipped.
    std::vector<Ref<FitmentPart>> jaga(semua.begin(), semua.end());
    ClearHighlight();
    for (const auto& r : jaga)
        if (FitmentPart* p = r.get()) p->ResetToDefault();
    undo_.clear();
    adaUndo_ = false;
    if (GameObject* panel = fitmentPanel.get()) panel->setActive(false);
    if (Text* t = instructionText.get()) {
        t->gameObject().setActive(true);
        t->setText(kInstruksi);
    }
    aturSkalaSlider(1);
    SaveAllFitment();
    BroadcastFitmentResetToNetwork();
    Log::info("\xF0\x9F\x94\x84 [FitmentManager] Reset ALL \xE2\x80\x94 " + std::to_string(jaga.size()) +
              " parts kembali ke default.");
}

// Stops before writing when the bike's ID or part list is empty, so a scene that isn't ready
// cannot replace saved placements with nothing.
void FitmentManager::SaveAllFitment() {
    const std::string id = GetCurrentMotorID();
    if (id.empty()) {
        Log::warning("[FitmentManager] \xE2\x9A\xA0\xEF\xB8\x8F Save gagal: motor ID kosong.");
        return;
    }
    RefreshLocalFitmentParts();
    if (partLokal_.empty()) {
        Log::warning("[FitmentManager] \xE2\x9A\xA0\xEF\xB8\x8F Tidak ada FitmentPart di scene \xE2\x80\x94 save '" + id +
                     "' dibatalkan.");
        return;
    }
    if (tetangga.sebelumSimpan) tetangga.sebelumSimpan(partLokal_);
    FitmentDataWrapper data;
    for (FitmentPart* p : partLokal_) {
        if (!p) continue;
        const Transform& t = p->transform();
        const Vector3 pos = t.localPosition(), rot = t.localEulerAngles(), skala = t.localScale();
        auto sama = [](const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < FitmentData::EPS_SAMA; };
        const bool berubah = !sama(pos, p->defaultPos) || !sama(rot, p->defaultRot) || !sama(skala, p->defaultScale);
        // Parts at their defaults are left out unless selaluSimpan insists. An empty list is still
        // written, which lets a reset overwrite earlier placements.
        if (!berubah && !(FitmentData::selaluSimpan && FitmentData::selaluSimpan(*p))) continue;
        data.parts.push_back({p->PartID(), pos, rot, skala, FitmentSumber::Dari(p), true});
    }
    const std::string teks = FitmentData::Tulis(data);
    const auto jalur = FitmentData::Jalur(id);
    // Written whole and swapped in: a failed write keeps the old file.
    if (jalur && FitmentData::Simpan(id, data))
        Log::info("\xF0\x9F\x92\xBE [FitmentManager] Saved '" + id + "' \xE2\x80\x94 " + std::to_string(data.parts.size()) +
                  " part dimodif (path: " + jalur->string() + ")");
    else
        Log::error("\xE2\x9D\x8C [FitmentManager] SAVE FAILED untuk '" + id + "': berkas tidak bisa ditulis");
    // Reached after a failed write too, so the network still gets the placement.
    BroadcastFitmentToNetwork(teks);
}

void FitmentManager::OnSaveClicked() {
    SaveAllFitment();
    if (AdsManager* a = AdsManager::instance.get()) a->ShowInterstitialInstant();
}

namespace {

// The first part with a BikeInteraction above it decides for the whole list.
BikeInteraction* interaksiDari(const std::vector<FitmentPart*>& parts) {
    for (FitmentPart* p : parts)
        if (p)
            if (auto* b = p->gameObject().getComponentInParent<BikeInteraction>(true)) return b;
    return nullptr;
}

}  // namespace

void FitmentManager::BroadcastFitmentToNetwork(const std::string& json) {
    if (json.empty() || partLokal_.empty()) return;
    if (BikeInteraction* b = interaksiDari(partLokal_)) b->SyncFitmentToNetwork(json);
}

void FitmentManager::BroadcastFitmentResetToNetwork() {
    if (BikeInteraction* b = interaksiDari(partLokal_)) b->SyncFitmentResetToNetwork();
}

void FitmentManager::simpanPadaAkhir(const char* baris) {
    if (!modeAktif_) return;
    Log::info(baris);
    SaveAllFitment();
}

void FitmentManager::onApplicationPause(bool paused) {
    // Mobile systems may end a paused app without a quit callback, so this can be the last chance
    // to save. Resuming needs none.
    if (paused) simpanPadaAkhir("[FitmentManager] \xF0\x9F\x9B\xA1\xEF\xB8\x8F App paused di tengah fitment mode \xE2\x80\x94 auto-save.");
}

void FitmentManager::onApplicationQuit() {
    simpanPadaAkhir("[FitmentManager] \xF0\x9F\x9B\xA1\xEF\xB8\x8F App quit di tengah fitment mode \xE2\x80\x94 auto-save.");
}

}  // namespace zup::game
