/*
 * Puts a bike's saved placement file on its pieces and hands the resulting text to the room.
 * Control runs from start through a routine that waits for the bike id and then calls
 * ApplyFitment, which reads, parses, matches, heals and poses entry by entry. On another player's
 * copy ApplyFitment returns early; there, single entries go through TerimaEntri instead. Both
 * paths share the first-match lookup, the catalogue check and the scale check, and both call
 * Initialize on the pieces before moving any of them.
 */
#include "game/fitment/FitmentLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/catalogue/FitmentPart.h"
#include "game/catalogue/MotorModManager.h"
#include "game/fitment/FitmentData.h"
#include "game/fitment/FitmentSumber.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {

// The largest float has 39 digits before the point; with sign, point and two decimals that is 43
// characters, so 48 bytes hold any finite value.
std::string f2(float v) {
    char b[48];
    std::snprintf(b, sizeof b, "%.2f", double(v));
    return b;
}

std::string teksVektor(const Vector3& v) { return "(" + f2(v.x) + ", " + f2(v.y) + ", " + f2(v.z) + ")"; }

// Used for the ratio limits: %g prints 0.475 in full, where two decimals would lose the last
// digit.
std::string teksAngka(float v) {
    char b[48];
    std::snprintf(b, sizeof b, "%g", double(v));
    return b;
}

// With duplicate ids the first piece in child order wins and later ones are never posed. Null
// entries are skipped; no match gives nullptr.
FitmentPart* pertama(const std::vector<FitmentPart*>& semua, const std::string& id) {
    for (FitmentPart* p : semua)
        if (p && p->PartID() == id) return p;
    return nullptr;
}

}  // namespace

bool FitmentLoader::IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vector3 FitmentLoader::SanitizeFitmentScale(const std::string& partId, const Vector3& saved, const Vector3& def) {
    // Guards the divisions below: a default near zero on one axis would turn the ratio into a huge
    // or infinite number.
    if (!IsFinite(def) || std::fabs(def.x) < 1e-4f || std::fabs(def.y) < 1e-4f || std::fabs(def.z) < 1e-4f)
        return saved;
    if (!IsFinite(saved)) {
        Log::warning("🩹 [Fitment] Scale NaN/Inf di-heal '" + partId + "' → default " + teksVektor(def));
        return def;
    }
    // fabs lets a mirrored axis pass, since only size is judged. With a default of 1, a saved 2.0
    // stays, while 2.2 or 0.4 on a single axis replaces all three axes by the default.
    const float r[] = {std::fabs(saved.x / def.x), std::fabs(saved.y / def.y), std::fabs(saved.z / def.z)};
    const float besar = *std::max_element(r, r + 3), kecil = *std::min_element(r, r + 3);
    if (besar > MAX_SANE_SCALE_RATIO || kecil < MIN_SANE_SCALE_RATIO) {
        Log::warning("🩹 [Fitment] Scale KORUP di-heal '" + partId + "': " + teksVektor(saved) + " (rasio " + f2(kecil) +
                     "x–" + f2(besar) + "x, batas waras " + teksAngka(MIN_SANE_SCALE_RATIO) + "–" +
                     teksAngka(MAX_SANE_SCALE_RATIO) + ") → balik ke default " + teksVektor(def));
        return def;
    }
    return saved;
}

void FitmentLoader::start() { startRoutine(LoadFitmentWithRetry()); }

// A preset motorID skips the loop. Otherwise each pass looks first and then waits, so with 30
// tries of 0.1 s it gives up after about 3 seconds and nothing is applied.
Routine FitmentLoader::LoadFitmentWithRetry() {
    int attempts = 0;
    while (motorID.empty() && attempts < maxRetries) {
        const MotorModManager* mm = getComponent<MotorModManager>();
        if (mm && !mm->motorIDString.empty()) {
            motorID = mm->motorIDString;
            break;
        }
        co_await waitSeconds(retryInterval);
        ++attempts;
    }
    if (motorID.empty()) {
        Log::warning("[FitmentLoader] ⚠️ motorID kosong setelah " + std::to_string(attempts) +
                     " retry — skip load fitment.");
        co_return;
    }
    for (int i = 0; i < 3; ++i) co_await nextFrame();
    ApplyFitment();
}

// Needs all three network facts: a bike without a view, outside a room or without a positive view
// id counts as this player's own and uses the file.
bool FitmentLoader::salinanJarak() const {
    const BikeNetView* v = BikeNetView::of(gameObject());
    return v && v->connectedInRoom() && v->viewId() > 0 && !v->isMine();
}

// Each early return leaves the pieces, the applied flag and the room as they were; a flag set by
// an earlier run stays set.
void FitmentLoader::ApplyFitment() {
    if (motorID.empty()) {
        Log::warning("[FitmentLoader] no bike id on " + gameObject().name() + ": placement not applied");
        return;
    }
    if (salinanJarak()) {
        if (verboseLog) Log::info("[FitmentLoader] " + motorID + " is another player's bike: placement comes from the room");
        return;
    }
    auto jalur = FitmentData::Jalur(motorID);
    if (!jalur || !Files::exists(*jalur)) {
        Log::info("[FitmentLoader] no placement file for " + motorID + ": default positions stay");
        return;
    }
    auto teks = Files::readAll(*jalur);
    if (!teks) {
        Log::error("❌ [FitmentLoader] Gagal load fitment " + motorID + ": " + jalur->string() + " cannot be read");
        return;
    }
    std::string error;
    auto hasil = FitmentData::Baca(*teks, error);
    if (!hasil) {
        Log::error("❌ [FitmentLoader] Gagal load fitment " + motorID + ": " + error);
        return;
    }
    if (!hasil->adaDaftar) {
        Log::warning("[FitmentLoader] ⚠️ Fitment file rusak / kosong: " + jalur->string());
        return;
    }
    const std::vector<FitmentPart*> semua = gameObject().getComponentsInChildren<FitmentPart>(true);
    // Must run before any pose is set, because the scale check below reads defaultScale from these
    // pieces. Inactive pieces are included.
    for (FitmentPart* p : semua)
        if (p) p->Initialize();
    // Of 10 entries with 1 unreadable and 2 without a fitting piece, 7 are applied, hilang is 3
    // and kirim carries 9.
    FitmentDataWrapper kirim;
    int terpasang = 0, hilang = 0, heal = 0;
    const int total = int(hasil->data.parts.size());
    for (PartData& pd : hasil->data.parts) {
        if (!pd.hingga) {
            // Not a pose this bike can take; it is neither put on nor sent, the file keeps it.
            Log::warning("[FitmentLoader] entry '" + pd.id + "' of " + motorID + " holds an unreadable number; skipped");
            ++hilang;
            continue;
        }
        FitmentPart* p = pertama(semua, pd.id);
        if (!p || !FitmentSumber::Cocok(&pd, p)) {
            ++hilang;
            // Sent with its saved values although no piece here takes it; it still counts as
            // missing in the log.
            kirim.parts.push_back(pd);
            continue;
        }
        const Vector3 skala = SanitizeFitmentScale(pd.id, pd.scale, p->defaultScale);
        // An accepted scale comes back unchanged, so its difference is zero and it is not counted
        // as healed.
        if ((skala - pd.scale).sqrMagnitude() >= FitmentData::EPS_SAMA) ++heal;
        Transform& t = p->transform();
        t.setLocalPosition(pd.pos);
        t.setLocalEulerAngles(pd.rot);
        t.setLocalScale(skala);
        // Written back so that the room gets the scale that was really put on, not the one in the
        // file.
        pd.scale = skala;
        kirim.parts.push_back(pd);
        ++terpasang;
    }
    _fitmentApplied = true;
    const std::string json = FitmentData::Tulis(kirim);
    std::string baris = "✅ [FitmentLoader] Motor '" + motorID + "' loaded: " + std::to_string(terpasang) + "/" +
                        std::to_string(total) + " part applied";
    if (heal > 0) baris += ", 🩹 " + std::to_string(heal) + " scale KORUP di-heal ke default";
    if (hilang > 0) baris += " (" + std::to_string(hilang) + " part di file tapi ga ada di motor — udah di-uninstall?)";
    Log::info(baris);
    // The hook may be unset, and calling an empty std::function throws.
    if (keRoom) keRoom(gameObject(), json);
}

// All checks come before the first transform write, so a refused entry leaves the piece's pose
// alone. BelumAda means no piece has that id; Dibuang means the entry itself is unusable or made
// for another part.
FitmentLoader::Terima FitmentLoader::TerimaEntri(GameObject& motor, const PartData& pd) {
    if (pd.id.empty() || !pd.hingga || !IsFinite(pd.pos) || !IsFinite(pd.rot) || !IsFinite(pd.scale))
        return Terima::Dibuang;
    const std::vector<FitmentPart*> semua = motor.getComponentsInChildren<FitmentPart>(true);
    for (FitmentPart* p : semua)
        if (p) p->Initialize();
    FitmentPart* p = pertama(semua, pd.id);
    if (!p) return Terima::BelumAda;
    if (!FitmentSumber::Cocok(&pd, p)) return Terima::Dibuang;
    Transform& t = p->transform();
    t.setLocalPosition(pd.pos);
    t.setLocalEulerAngles(pd.rot);
    // The owner's loader already healed its scales; one that still jumps too far from the
    // piece as it stands here is not taken.
    const Vector3 sekarang = t.localScale();
    // If the piece stands at 1.0 and 2.5 arrives, the ratio exceeds 2.1 and the piece keeps 1.0.
    // Position and rotation are already on by then, and the result is still Terpasang.
    const Vector3 skala = SanitizeFitmentScale(pd.id, pd.scale, sekarang);
    t.setLocalScale(skala);
    return Terima::Terpasang;
}

void FitmentLoader::ResetSemua(GameObject& motor) {
    int n = 0;
    for (FitmentPart* p : motor.getComponentsInChildren<FitmentPart>(true))
        if (p) {
            p->ResetToDefault();
            ++n;
        }
    Log::info("\xF0\x9F\x94\x84 [FitmentLoader] Motor '" + motor.name() + "' di-reset dari room: " + std::to_string(n) +
              " part kembali ke default");
}

}  // namespace zup::game
