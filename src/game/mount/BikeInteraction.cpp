/*
 * Moves a bike between ridden, parked and pushed, together with its stands, seat, mat and rider
 * figure, and keeps its copies on other devices in step. Local actions set the state fields,
 * refresh the models and send a message; onRpc applies such messages on the other copies after
 * checking that they come from the bike's controller. Mounting and dismounting are routines spread
 * over several frames, with sibuk_ barring a second start. The last values sent are remembered for
 * players who join later. Links to other features go through optional hooks in kait, each tested
 * before it is called.
 */
#include "game/mount/BikeInteraction.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/avatar/AvatarCustomizer.h"
#include "game/avatar/RiderTemplate.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/MotorModManager.h"
#include "game/mount/RiderSystem.h"
#include "game/mount/TuntunMotor.h"
#include "game/ride/BayanganAntiMiring.h"
#include "game/ride/BikeInputProvider.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/net/NetTypes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/components/Physics.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/tween/TweenEngine.h"

namespace zup::game {
namespace {

constexpr const char* kTag = "[BikeInteraction] ";

bool hingga(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The placement file's vector {"x": .., "y": .., "z": ..}: an absent vector or component is zero;
// a value that is no number, or one beyond single precision, makes it none.
std::optional<Vector3> vektor(const JsonValue* v) {
    // For example, {"y": 2} gives (0, 2, 0), while {"y": "up"} gives none and makes the caller
    // skip the whole entry.
    Vector3 out{};
    if (!v) return out;
    if (!v->isObject()) return std::nullopt;
    float* f[] = {&out.x, &out.y, &out.z};
    const char* nama[] = {"x", "y", "z"};
    for (size_t i = 0; i < 3; ++i) {
        const JsonValue* k = v->find(nama[i]);
        if (!k) continue;
        auto x = k->asFloat();
        if (!x) return std::nullopt;
        *f[i] = *x;
    }
    return out;
}

GameObject* cari(GameObject& akar, const std::string& nama) {
    Transform* t = akar.transform().findDeep(nama);
    return t ? &t->gameObject() : nullptr;
}

void bunyi(const char* nama) {
    if (BikeInteraction::kait.suara) BikeInteraction::kait.suara(nama);
}

RodalajuBikeController* controllerDi(GameObject& go) { return go.getComponentInChildren<RodalajuBikeController>(true); }

}  // namespace

// Fills only references that are still empty, by child name. The names are therefore a contract
// with the bike models: a renamed child leaves its reference null, and the code using it then does
// nothing.
void BikeInteraction::awake() {
    GameObject& go = gameObject();
    if (!dismountPoint)
        if (GameObject* d = cari(go, "dismountPoint")) dismountPoint = &d->transform();
    if (!mountPointPaddock)
        if (GameObject* m = cari(go, "mountPointPaddock")) mountPointPaddock = &m->transform();
    if (!sideStandModel) sideStandModel = cari(go, "SideStand");
    if (!centerStandModel) centerStandModel = cari(go, "CenterStand");
    if (!karpetModel) karpetModel = cari(go, "Karpet");
    if (!jokObject) jokObject = cari(go, "Jok");
}

void BikeInteraction::start() {
    // Four zeros cannot be a rotation, so they mean that no closed pose was set. The seat's
    // present rotation is then taken as the closed one, which is why this must run before anything
    // opens the seat.
    const bool jokKosong = jokStartRot.x == 0 && jokStartRot.y == 0 && jokStartRot.z == 0 && jokStartRot.w == 0;
    if (GameObject* j = jokObject.get(); j && jokKosong) jokStartRot = j->transform().localRotation();
    // The garage is recognised by its scene name alone, and much of the class branches on this
    // flag, so renaming the scene would change how stands, parking and ground checks behave.
    diGarasi = SceneManager::activeScene().name() == "SCENEBARU";
    // The rider figure has three sources, tried in order until one succeeds: a child already on
    // the bike, the rig from the hook (outside the garage), and a fresh copy from the template at
    // the seat point.
    if (!dummyMannequin) {
        if (GameObject* d = cari(gameObject(), "Dummy_Mannequin")) dummyMannequin = d;
    }
    // Riding, the rigged rider is the bike's rider (the garage keeps its own for poses).
    if (!dummyMannequin && !diGarasi && kait.pengendaraRig) {
        if (GameObject* d = kait.pengendaraRig(gameObject())) {
            // On someone else's bike the figure must not load this device's saved look; its
            // costume comes with RPC_SyncRiderCostume.
            if (auto* a = d->getComponent<AvatarCustomizer>()) a->lewatiMuatSimpanan = !Lokal();
            dummyMannequin = d;
        }
    }
    // The rider seated on the bike wears the look of whoever owns it.
    if (!dummyMannequin) {
        if (GameObject* kursi = cari(gameObject(), "DummyMount")) {
            if (GameObject* d = RiderTemplate::Spawn(kursi->transform().position(), kursi->transform().rotation())) {
                d->transform().setParent(&kursi->transform(), true);
                d->setName("Dummy_Mannequin");
                if (auto* a = d->getComponent<AvatarCustomizer>()) a->lewatiMuatSimpanan = !Lokal();
                dummyMannequin = d;
            }
        }
    }
    const std::string id = IdMotor();
    // SetCenterTilt stores the angle under the same key. Without a saved value the present angle
    // is used, and both are clamped to the limits.
    centerStandRearLiftAngle = std::clamp(PreferenceStore::shared().getFloat("STANDTILT_R_" + id, centerStandRearLiftAngle),
                                          standTiltMin, standTiltMax);
    // The saved stand is fitted before the hub knows it is in the garage: the bike stands on it now.
    if (diGarasi && standModel && !isPaddockActive && !isPlayerRiding) {
        isPaddockActive = true;
        isSideStandDown = isCenterStandDown = false;
        segarkanStand();
    }
    // A bike nobody rides stands parked on its side stand with no rider shown.
    if (!isPlayerRiding) {
        tampilDummy(false);
        if (!isSideStandDown && !isCenterStandDown && !isPaddockActive) isSideStandDown = true;
        // Only the local player's bike is frozen here, and only outside the garage.
        if (!diGarasi && Lokal()) parkir(true);
    }
    segarkanStand();
    dengarView();
}

void BikeInteraction::dengarView() {
    BikeNetView* v = BikeNetView::of(gameObject());
    // A filled token list means the handlers are already registered; a second registration would
    // run every message twice.
    if (!v || !tokenCall_.empty()) return;
    Ref<BikeInteraction> self = this;
    for (const std::string& m : MetodeRoom())
        tokenCall_.push_back(v->addCallHandler(m, [self, m](const NetArray& args, const NetMessageInfo& info) {
            if (BikeInteraction* b = self.get()) b->onRpc(m, args, info);
        }));
    tokenMasuk_ = v->addPlayerEnteredHandler([self](int actor) {
        if (BikeInteraction* b = self.get()) b->OnPlayerEnteredRoom(actor);
    });
}

void BikeInteraction::onDestroy() {
    BikeNetView* v = BikeNetView::of(gameObject());
    if (!v) return;
    // The handlers live in the network view, not in this component, so they are taken out by the
    // tokens kept at registration.
    for (int t : tokenCall_) v->removeCallHandler(t);
    v->removePlayerEnteredHandler(tokenMasuk_);
    tokenCall_.clear();
}

// dengarView registers one handler per name, and onRpc compares against the same strings. A new
// message needs an entry here as well as a branch there, or it does not arrive.
const std::vector<std::string>& BikeInteraction::MetodeRoom() {
    static const std::vector<std::string> metode = {
        "RPC_SyncBikerPose",      "RPC_SyncStandState",    "RPC_SyncJok",           "RPC_SyncKarpet",
        "RPC_ShowRiderDummy",     "RPC_HideRiderDummy",    "RPC_DismountBike",      "RPC_SyncRiderCostume",
        "RPC_SyncFitment",        "RPC_ResetFitment",      "RPC_SyncBoncengKursi",  "RPC_SyncBoncenganEquip",
        "RPC_SyncBoncenganState"};
    return metode;
}

void BikeInteraction::update() {
    // The ground correction is for a bike standing still: it pauses while the bike is ridden,
    // while a mount or dismount is in progress, during pushing, and when the hook says that the
    // lowering feature sets the height itself.
    const bool olehCeper = kait.tanahOlehCeper && kait.tanahOlehCeper(gameObject());
    if (!isPlayerRiding && !sibuk_ && !TuntunMotor::Aktif && !olehCeper) {
        if (Lokal()) {
            EnforceGroundClipOwnerParked();
        } else {
            EnforceGroundClipRemote();
        }
    }
    // Waiting placements are tried again only after the catalogue's version has changed, not every
    // frame, since the result would be the same.
    if (!fitmentTertunda_.empty() && versiKatalogCoba_ != GameDatabaseManager::Versi()) terapkanTertunda();
}

// The id names the saved stand tilt, so a bike without one in its mod manager saves under its
// object name.
std::string BikeInteraction::IdMotor() const {
    if (const auto* mm = getComponent<MotorModManager>(); mm && !mm->motorIDString.empty()) return mm->motorIDString;
    return gameObject().name();
}

bool BikeInteraction::Lokal() const { return BikeNetView::isLocal(gameObject()); }

// ---- room ----

bool BikeInteraction::bisaKirim() const {
    // A bike without a network view, without a positive view id or controlled by someone else
    // sends nothing. Callers can therefore send without asking whether the game is online.
    const BikeNetView* v = BikeNetView::of(gameObject());
    return v && v->viewId() > 0 && v->isMine();
}

void BikeInteraction::kirim(const std::string& method, const NetArray& args) const {
    if (bisaKirim()) BikeNetView::of(gameObject())->sendToOthers(method, args);
}

void BikeInteraction::kirimKe(int actor, const std::string& method, const NetArray& args) const {
    if (!bisaKirim()) return;
    BikeNetView* v = BikeNetView::of(gameObject());
    // A positive number addresses one player; zero or less sends to all the others.
    if (actor > 0) {
        v->sendToPlayer(actor, method, args);
    } else {
        v->sendToOthers(method, args);
    }
}

void BikeInteraction::kirimStand() const {
    kirim("RPC_SyncStandState", {NetValue(isSideStandDown), NetValue(isCenterStandDown), NetValue(isPaddockActive)});
}

void BikeInteraction::SyncBikerPoseToNetwork(int kode) {
    // Stored whether or not the message can be sent, because OnPlayerEnteredRoom repeats the
    // stored value to each newcomer. The other Sync methods here do the same with their own
    // fields.
    lastSyncedPoseIndex = kode;
    kirim("RPC_SyncBikerPose", {NetValue(int32_t(kode))});
}

void BikeInteraction::SyncFitmentToNetwork(const std::string& json) {
    // An empty text is ignored and does not clear the stored file; clearing goes through
    // SyncFitmentResetToNetwork, which also tells the others.
    if (json.empty()) return;
    fitmentTerakhir = json;
    kirim("RPC_SyncFitment", {NetValue(json)});
}

void BikeInteraction::SyncFitmentResetToNetwork() {
    fitmentTerakhir.clear();
    kirim("RPC_ResetFitment", {});
}

// Works on the stored file as a whole: the entries still waiting from an earlier file are dropped
// first, then the valid entries are collected, and finally one attempt is made to fit them. An
// unreadable file ends with nothing waiting.
void BikeInteraction::TryApplyFitmentJsonNow() {
    fitmentTertunda_.clear();
    if (fitmentTerakhir.empty()) return;
    auto doc = JsonValue::parse(fitmentTerakhir);
    const JsonValue* parts = doc && doc->isObject() ? doc->find("parts") : nullptr;
    if (!parts || !parts->isArray()) {
        Log::warning(std::string(kTag) + "berkas penempatan tidak terbaca");
        return;
    }
    // The list may come from another device, so its length is checked before any entry is read,
    // and an oversized list is refused whole.
    if (parts->size() > kBatasEntriPenempatan) {
        Log::warning(std::string(kTag) + "penempatan ditolak: " + std::to_string(parts->size()) + " bagian");
        return;
    }
    for (size_t i = 0; i < parts->size(); ++i) {
        const JsonValue& e = parts->at(i);
        const JsonValue* idv = e.isObject() ? e.find("id") : nullptr;
        const auto idTeks = idv ? idv->asString() : std::nullopt;
        const std::string id = idTeks ? std::string(*idTeks) : std::string();
        auto pos = vektor(e.find("pos")), rot = vektor(e.find("rot")), skala = vektor(e.find("scale"));
        if (id.empty() || !pos || !rot || !skala) continue;
        // A received entry that is not a real pose would throw the part away: it is dropped.
        if (!hingga(*pos) || !hingga(*rot) || !hingga(*skala)) {
            Log::warning(std::string(kTag) + "penempatan " + id + " tidak sah, dibuang");
            continue;
        }
        const JsonValue* sv = e.find("sumber");
        const auto sumber = sv ? sv->asString() : std::nullopt;
        fitmentTertunda_.push_back({id, *pos, *rot, *skala, sumber ? std::string(*sumber) : std::string()});
    }
    // Counts the valid entries only. With 10 received, 3 still waiting and 1 dropped, the log line
    // below reports 6 fitted.
    const size_t diterima = fitmentTertunda_.size();
    const int dibuang = terapkanTertunda();
    Log::info(std::string(kTag) + "penempatan diterima: " +
              std::to_string(diterima - fitmentTertunda_.size() - size_t(dibuang)) + " dipasang, " +
              std::to_string(fitmentTertunda_.size()) + " menunggu, " + std::to_string(dibuang) + " dibuang");
}

// Parsed once; the entries whose piece is not there wait for the catalogue to change.
int BikeInteraction::terapkanTertunda() {
    // Noted before the attempt, so update leaves the waiting entries alone until the catalogue
    // changes again, even if nothing could be fitted now.
    versiKatalogCoba_ = GameDatabaseManager::Versi();
    int dibuang = 0;
    std::vector<PenempatanTertunda> sisa;
    for (PenempatanTertunda& p : fitmentTertunda_) {
        if (!kait.fitmentTerapkan) {
            sisa.push_back(std::move(p));
            continue;
        }
        const auto hasil = kait.fitmentTerapkan(gameObject(), p.id, p.pos, p.rot, p.skala, p.sumber);
        // Moving the entry out is compatible with the read of p.id below because the two results
        // exclude each other.
        if (hasil == KaitBike::HasilPenempatan::BelumAda) sisa.push_back(std::move(p));
        if (hasil == KaitBike::HasilPenempatan::Dibuang) {
            Log::info(std::string(kTag) + "penempatan " + p.id + " milik part lain, dibuang");
            ++dibuang;
        }
    }
    fitmentTertunda_ = std::move(sisa);
    return dibuang;
}

void BikeInteraction::SyncBoncengKursiToNetwork(const std::string& paket) {
    PaketKursiTerakhir = paket;
    kirim("RPC_SyncBoncengKursi", {NetValue(paket)});
}

void BikeInteraction::SyncBoncenganEquipToNetwork(const std::string& teks) {
    boncenganEquipTerakhir = teks;
    kirim("RPC_SyncBoncenganEquip", {NetValue(teks)});
}

void BikeInteraction::SyncBoncenganStateToNetwork(int state) {
    boncenganStateTerakhir = state;
    kirim("RPC_SyncBoncenganState", {NetValue(int32_t(state))});
}

void BikeInteraction::SyncBoncenganToLateJoiner(int actor) {
    // The two ways of describing a passenger are alternatives. When the hook says this bike uses
    // the seat packet, that alone is sent; otherwise the equipment and the state go out, and a
    // negative state counts as not set.
    if (kait.pakaiMabar4 && kait.pakaiMabar4(gameObject())) {
        if (!PaketKursiTerakhir.empty()) kirimKe(actor, "RPC_SyncBoncengKursi", {NetValue(PaketKursiTerakhir)});
        return;
    }
    if (!boncenganEquipTerakhir.empty()) kirimKe(actor, "RPC_SyncBoncenganEquip", {NetValue(boncenganEquipTerakhir)});
    if (boncenganStateTerakhir >= 0) kirimKe(actor, "RPC_SyncBoncenganState", {NetValue(int32_t(boncenganStateTerakhir))});
}

void BikeInteraction::OnPlayerEnteredRoom(int actor) {
    // Only the device controlling the bike answers, so a newcomer gets one set of messages for
    // each bike instead of one from every player.
    if (diGarasi || !bisaKirim()) return;
    kirimKe(actor, "RPC_SyncBikerPose", {NetValue(int32_t(lastSyncedPoseIndex))});
    kirimKe(actor, "RPC_SyncStandState", {NetValue(isSideStandDown), NetValue(isCenterStandDown), NetValue(isPaddockActive)});
    if (kait.kirimModeGanjel) kait.kirimModeGanjel(gameObject(), actor);
    // Closed and off are what a newcomer's copy is assumed to show, so the seat and the mat are
    // sent only when they differ from that.
    if (isJokOpen) kirimKe(actor, "RPC_SyncJok", {NetValue(true)});
    if (isKarpetOn) kirimKe(actor, "RPC_SyncKarpet", {NetValue(true)});
    if (!fitmentTerakhir.empty()) kirimKe(actor, "RPC_SyncFitment", {NetValue(fitmentTerakhir)});
    kirimKe(actor, isPlayerRiding ? "RPC_ShowRiderDummy" : "RPC_HideRiderDummy", {});
    if (isPlayerRiding) {
        // Sent only with a rider on the bike, and read at this moment, so the newcomer sees the
        // look worn now.
        std::vector<std::string> kostum = RiderSystem::DataKostumLokal();
        kirimKe(actor, "RPC_SyncRiderCostume", {NetValue(kostum)});
    }
    SyncBoncenganToLateJoiner(actor);
}

void BikeInteraction::onRpc(const std::string& method, const NetArray& args, const NetMessageInfo& info) {
    const BikeNetView* view = BikeNetView::of(gameObject());
    // A message counts only when its sender is the actor controlling this bike; otherwise any
    // player in the room could change it. A negative controller means that no one is known to
    // control it, and the message is dropped as well.
    if (!view || view->controllerActor() < 0 || info.senderActor != view->controllerActor()) {
        Log::warning(std::string(kTag) + method + " dari aktor " + std::to_string(info.senderActor) +
                     " yang bukan pemilik motor, dibuang");
        return;
    }
    // These three readers check the argument count before reading, so a short message cannot read
    // past the end. A missing text or number makes the branch do nothing, but a missing flag reads
    // as false, which for stands means up.
    auto teks = [&](size_t i) -> const std::string* { return i < args.size() ? args[i].asString() : nullptr; };
    auto angka = [&](size_t i) -> std::optional<int> {
        if (i >= args.size()) return std::nullopt;
        if (auto v = args[i].asInteger()) return int(*v);
        return std::nullopt;
    };
    auto flag = [&](size_t i) { return i < args.size() && args[i].asBool().value_or(false); };
    if (method == "RPC_SyncBikerPose") {
        if (auto k = angka(0)) {
            lastSyncedPoseIndex = *k;
            if (kait.poseDariRemote) kait.poseDariRemote(gameObject(), *k);
        }
    } else if (method == "RPC_SyncStandState") {
        isSideStandDown = flag(0);
        isCenterStandDown = flag(1);
        isPaddockActive = flag(2);
        segarkanStand();
    } else if (method == "RPC_SyncJok") {
        jokDariPemilik = true;
        TerapkanJokJaringan(flag(0));
    } else if (method == "RPC_SyncKarpet") {
        isKarpetOn = flag(0);
        if (GameObject* k = karpetModel.get()) k->setActive(isKarpetOn);
    } else if (method == "RPC_ShowRiderDummy") {
        tampilDummy(true);
    } else if (method == "RPC_HideRiderDummy" || method == "RPC_DismountBike") {
        tampilDummy(false);
    } else if (method == "RPC_SyncRiderCostume") {
        const auto* baris = !args.empty() ? args[0].asStringArray() : nullptr;
        GameObject* d = dummyMannequin.get();
        auto* a = d ? d->getComponent<AvatarCustomizer>() : nullptr;
        if (!baris || !a) return;
        // The same limits as a rider's own look: the dummy wears the same list.
        if (const std::string alasan = AvatarCustomizer::KostumKebesaran(*baris); !alasan.empty()) {
            Log::warning(std::string(kTag) + "kostum ditolak: " + std::to_string(baris->size()) + " baris, " + alasan);
            return;
        }
        a->rpcDiterima = true;
        // One item per type, the last line of a type winning, as if each were worn in turn.
        std::vector<std::pair<MotorPartType, std::string>> pakai;
        std::map<MotorPartType, size_t> posisi;
        for (const std::string& b : *baris) {
            const size_t c = b.find(':');
            // A line reads type:id and is split at its first colon, so "Sepatu:a:b" gives the id
            // "a:b". Lines without a colon are skipped, and those starting with "Atur:" are left
            // for the call after the loop.
            if (c == std::string::npos || b.rfind("Atur:", 0) == 0) continue;
            auto tipe = TipeDariNama(std::string_view(b).substr(0, c));
            if (!tipe || std::string_view(b).substr(c + 1) == "DEFAULT") continue;
            // The map remembers where a type sits in pakai. If Sepatu comes first with A and later
            // with B, the second line overwrites the first place, so the order stays and B is
            // worn.
            auto [it, baru] = posisi.try_emplace(*tipe, pakai.size());
            if (baru) pakai.push_back({*tipe, b.substr(c + 1)});
            else pakai[it->second].second = b.substr(c + 1);
        }
        for (const auto& [tipe, id] : pakai) {
            a->EquipItemBySaklar(tipe, id);
            // Shoes are a pair: the same id is fitted a second time, into the container
            // sepatuContainerR.
            if (tipe == MotorPartType::Sepatu) a->EquipItemBySaklar(tipe, id, a->sepatuContainerR.get());
        }
        // Takes the complete list, including the "Atur:" lines skipped above, once the pieces are
        // on.
        AvatarCustomizer::TerimaAturDariData(a, baris);
    } else if (method == "RPC_SyncFitment") {
        if (const std::string* t = teks(0)) {
            // The size is checked before the text is stored or parsed, so a refused file leaves
            // the earlier one in place.
            if (t->size() > kBatasBytesPenempatan) {
                Log::warning(std::string(kTag) + "penempatan ditolak: " + std::to_string(t->size()) + " byte");
                return;
            }
            fitmentTerakhir = *t;
            TryApplyFitmentJsonNow();
        }
    } else if (method == "RPC_ResetFitment") {
        if (kait.fitmentReset) kait.fitmentReset(gameObject());
        // The waiting entries must go together with the stored file, or a part could still be
        // placed by the old file when the catalogue next changes.
        fitmentTerakhir.clear();
        fitmentTertunda_.clear();
    } else if (method == "RPC_SyncBoncengKursi") {
        const std::string* t = teks(0);
        // The empty text is the owner clearing the pillion: kept and passed on like any other.
        if (!t || t->size() > size_t(kBatasKursi)) {
            Log::warning(std::string(kTag) + "paket kursi ditolak");
            return;
        }
        PaketKursiTerakhir = *t;
        if (kait.terimaPaketKursi) kait.terimaPaketKursi(gameObject(), *t);
    } else if (method == "RPC_SyncBoncenganEquip" || method == "RPC_SyncBoncenganState") {
        // While this mode is active the passenger is described by the seat packet, so these two
        // messages are neither stored nor applied.
        if (kait.mabar4Aktif && kait.mabar4Aktif()) return;
        if (method == "RPC_SyncBoncenganEquip") {
            if (const std::string* t = teks(0)) {
                boncenganEquipTerakhir = *t;
                if (kait.boncenganEquip) kait.boncenganEquip(gameObject(), *t);
            }
        } else if (auto k = angka(0)) {
            boncenganStateTerakhir = *k;
            if (kait.boncenganState) kait.boncenganState(gameObject(), *k);
        }
    }
}

// ---- stands ----

bool BikeInteraction::bisaUbahStand() const {
    // Shared by the three stand toggles: stands change only outside the garage, on the local
    // player's bike, with nobody riding and no pose change under way.
    return !diGarasi && !isPlayerRiding && !lagiGantiPose && Lokal();
}

// The three flags hold the state and the models merely follow, so code that changes a flag calls
// this afterwards. A bike lacking one of the models keeps its flag all the same.
void BikeInteraction::segarkanStand() {
    if (GameObject* s = sideStandModel.get()) s->setActive(isSideStandDown);
    if (GameObject* c = centerStandModel.get()) c->setActive(isCenterStandDown);
    if (GameObject* p = standModel.get()) p->setActive(isPaddockActive);
}

// Parking freezes the physics and leaves the controller's enabled state alone; releasing unfreezes
// it and also enables the controller. Without a controller on the bike nothing happens.
void BikeInteraction::parkir(bool parkir) {
    RodalajuBikeController* c = controllerDi(gameObject());
    if (!c) return;
    if (parkir) {
        c->provideInput(0, 0, 1, 0, 0, 0);
        c->SetPhysicsFrozen(true);
    } else {
        c->SetPhysicsFrozen(false);
        c->setEnabled(true);
    }
}

void BikeInteraction::LepasMiringTerbangDulu() {
    if (kait.lepasMiringTerbang) kait.lepasMiringTerbang(gameObject());
}

// Putting this stand down lifts the other two, so at most one holds the bike. From the centre
// stand, one call gives side down, centre up and the bike still parked; a second call leaves no
// stand down and releases the physics. The height is reset only on the way down.
void BikeInteraction::ToggleSideStand() {
    if (!bisaUbahStand()) return;
    LepasMiringTerbangDulu();
    isSideStandDown = !isSideStandDown;
    if (isSideStandDown) {
        isCenterStandDown = false;
        isPaddockActive = false;
        if (snapStandKeTanah) ForceResetToGround();
    }
    bunyi(isSideStandDown ? "StandarTurun" : "StandarNaik");
    segarkanStand();
    parkir(isSideStandDown);
    Log::info(std::string(kTag) + "STANDAR " + (isSideStandDown ? "TURUN " : "NAIK ") + IdMotor());
    kirimStand();
}

void BikeInteraction::ToggleCenterStand() {
    if (!bisaUbahStand()) return;
    LepasMiringTerbangDulu();
    isCenterStandDown = !isCenterStandDown;
    if (isCenterStandDown) {
        isSideStandDown = false;
        isPaddockActive = false;
        if (snapStandKeTanah) ForceResetToGround();
    }
    bunyi("StandarTengah");
    segarkanStand();
    parkir(isCenterStandDown);
    kirimStand();
}

// The hook's answer comes first; failing that, any child under the paddock mount counts as having
// one.
bool BikeInteraction::PunyaPaddockGarasi() const {
    if (kait.punyaPaddock && kait.punyaPaddock(IdMotor())) return true;
    const Transform* m = mountPointPaddock.get();
    return m && m->childCount() > 0;
}

// Follows the same pattern as the other two toggles but does not drop the bike to the ground, and
// refuses a bike that has no paddock.
void BikeInteraction::TogglePaddock() {
    if (!bisaUbahStand() || !PunyaPaddockGarasi()) return;
    LepasMiringTerbangDulu();
    isPaddockActive = !isPaddockActive;
    if (isPaddockActive) {
        isSideStandDown = false;
        isCenterStandDown = false;
        if (GameObject* s = standModel.get()) s->transform().setLocalScale(skalaPaddockRiding);
    }
    bunyi("Paddock");
    segarkanStand();
    parkir(isPaddockActive);
    kirimStand();
}

// Sets all three stands at once for the garage and sends nothing. The paddock flag is left as it
// was on a bike without a paddock.
void BikeInteraction::PoseFotoGarasi(bool side, bool center, bool paddock) {
    if (!diGarasi) return;
    isSideStandDown = side;
    isCenterStandDown = center;
    const bool lama = isPaddockActive;
    if (PunyaPaddockGarasi()) isPaddockActive = paddock;
    segarkanStand();
    // The height below is changed by a relative step, so it may run only when the paddock state
    // really flips. Asking twice for the paddock would otherwise lift the bike twice: with a lift
    // of 0.1, to 0.2.
    if (lama == isPaddockActive) return;
    // Back at the garage pose, yaw only, lifted and tilted while on the paddock.
    Transform& t = transform();
    const float yaw = t.eulerAngles().y;
    Vector3 p = t.position();
    p.y += isPaddockActive ? paddockLiftHeight : -paddockLiftHeight;
    t.setPositionAndRotation(p, Quaternion::euler(isPaddockActive ? -paddockFrontLiftAngle : 0, yaw, 0));
}

void BikeInteraction::SetCenterTilt(float derajat) {
    // A value that is not finite is ignored, since clamping would let NaN through into the saved
    // setting.
    if (!std::isfinite(derajat)) return;
    // The limits are sorted first because std::clamp needs the lower one first; 10 and -5 work the
    // same as -5 and 10.
    centerStandRearLiftAngle = std::clamp(derajat, std::min(standTiltMin, standTiltMax), std::max(standTiltMin, standTiltMax));
    PreferenceStore::shared().setFloat("STANDTILT_R_" + IdMotor(), centerStandRearLiftAngle);
    ZupSimpanPrefs::Minta();
}

// The speed is at least 1, and a value that is not finite also becomes 1.
void BikeInteraction::SetStandTiltSpeed(float v) { standTiltSpeed = std::isfinite(v) ? std::max(1.0f, v) : 1.0f; }

// Replaces the stand built earlier: the old model is destroyed first, whatever follows. Kinds 1
// and 2 build a new one from the template; any other kind means no paddock and also hides what
// hangs under the mount.
void BikeInteraction::ChangeStandPart(const std::string& templat, int jenis) {
    if (GameObject* lama = standModel.get()) destroy(lama);
    standModel = nullptr;
    Transform* mount = mountPointPaddock.get() ? mountPointPaddock.get() : &transform();
    if (jenis != 1 && jenis != 2) {
        for (size_t i = 0; mountPointPaddock && i < mountPointPaddock->childCount(); ++i)
            mountPointPaddock->getChild(i)->gameObject().setActive(false);
        isPaddockActive = false;
        // NaN marks that no lift angle applies, and TapakkanPaddockAtauBan refuses to work while
        // it is set. Zero would not do, as it is a usable angle.
        tiltPaddock = std::nanf("");
        return;
    }
    GameObject* tpl = Resources::loadTemplate(templat);
    if (!tpl) return;
    GameObject* s = instantiate(*tpl, mount, false);
    s->transform().setLocalPositionAndRotation({}, Quaternion::identity());
    standModel = s;
    const PaddockFit fit = kait.paddockPas ? kait.paddockPas(transform(), *mount, *s) : PaddockFit{};
    tiltPaddock = fit.aturMiring ? fit.angkatDepan : std::nanf("");
    if (fit.aturMiring) paddockFrontLiftAngle = fit.angkatDepan;
    const Vector3 skala = fit.skala;
    // Outside the garage the fitted scale is multiplied per axis by the riding scale: a fit of (2,
    // 1, 1) with (0.5, 0.5, 0.5) gives (1, 0.5, 0.5).
    s->transform().setLocalScale(diGarasi ? skala : Vector3{skala.x * skalaPaddockRiding.x, skala.y * skalaPaddockRiding.y,
                                                          skala.z * skalaPaddockRiding.z});
    // In the garage the new stand is in use at once; elsewhere it stays hidden until TogglePaddock
    // brings it out.
    isPaddockActive = diGarasi;
    s->setActive(diGarasi);
    if (diGarasi) isSideStandDown = isCenterStandDown = false;
    segarkanStand();
}

void BikeInteraction::PakaiPaddockSport(GameObject* part, const std::string& partId) {
    // The part was made by the caller, so taking it off only drops the reference and destroys
    // nothing, unlike ChangeStandPart.
    if (!part || partId == "TidakPakai") {
        standModel = nullptr;
        isPaddockActive = false;
        tiltPaddock = std::nanf("");
        return;
    }
    standModel = part;
    TerapkanUlangPaddock();
    if (diGarasi) {
        isPaddockActive = true;
        isSideStandDown = isCenterStandDown = false;
    }
    segarkanStand();
}

void BikeInteraction::TerapkanUlangPaddock() {
    GameObject* s = standModel.get();
    if (!s) return;
    Transform* mount = mountPointPaddock.get() ? mountPointPaddock.get() : &transform();
    // The fit's scale holds also when it sets no lift angle (a table row without one).
    const PaddockFit fit = kait.paddockPas ? kait.paddockPas(transform(), *mount, *s) : PaddockFit{};
    tiltPaddock = fit.aturMiring ? fit.angkatDepan : std::nanf("");
    if (fit.aturMiring) paddockFrontLiftAngle = fit.angkatDepan;
    s->transform().setLocalScale(diGarasi ? fit.skala
                                          : Vector3{fit.skala.x * skalaPaddockRiding.x, fit.skala.y * skalaPaddockRiding.y,
                                                    fit.skala.z * skalaPaddockRiding.z});
}

// Moves the bike straight up or down until its lowest point, the paddock's foot or the bottom of a
// tyre, meets the ground. With the ground at 0, the foot at 0.05 and the rear tyre's bottom at
// -0.02, the bike rises by 0.02. Returns true only if it moved.
bool BikeInteraction::TapakkanPaddockAtauBan(Transform* rodaDepan, Transform* rodaBelakang) {
    GameObject* s = standModel.get();
    if (!tapakPaddockAktif || !isPaddockActive || std::isnan(tiltPaddock) || !s) return false;
    auto tanah = tanahDi(transform().position());
    if (!tanah) return false;
    // Without the hook the foot height is NaN, which the next check turns into no change.
    const float kaki = kait.paddockKakiY ? kait.paddockKakiY(*s) : std::nanf("");
    if (!std::isfinite(kaki)) return false;
    float bawah = kaki;
    RodalajuBikeController* c = controllerDi(gameObject());
    if (c && rodaDepan) bawah = std::min(bawah, rodaDepan->position().y - c->bikeGeometry.FrontWheelRadius);
    if (c && rodaBelakang) bawah = std::min(bawah, rodaBelakang->position().y - c->bikeGeometry.RearWheelRadius);
    const float koreksi = *tanah - bawah;
    // Below a millimetre the bike counts as resting, so repeated calls settle. Above 1.5 m the
    // measured ground is not believed and the bike stays.
    if (std::fabs(koreksi) < 0.001f || std::fabs(koreksi) > 1.5f) return false;
    Vector3 p = transform().position();
    p.y += koreksi;
    transform().setPosition(p);
    return true;
}

// ---- ground ----

std::optional<float> BikeInteraction::tanahDi(const Vector3& titik, float dariAtas) const {
    // The ray starts dariAtas above the point and is 10 longer than that, so it reaches 10 below
    // the point whatever the start height. It starts above so that a bike already sunk into the
    // ground still finds it.
    RaycastHit hits[16];
    const int n = Physics::raycastAll(Ray(titik + Vector3::up() * dariAtas, Vector3::down()), hits, dariAtas + 10,
                                      PhysicsLayers::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i) {
        // The bike's own colliders (and its rider's) are not the ground.
        const auto* c = hits[i].collider ? static_cast<const Component*>(hits[i].collider->userData()) : nullptr;
        if (c && (&c->transform() == &transform() || c->transform().isChildOf(transform()))) continue;
        return hits[i].point.y;
    }
    return std::nullopt;
}

// The root sits on the wheels' contact plane: the suspension moves the wheels, never it.
float BikeInteraction::TembusTanahTerbang() {
    // The ground height is measured at most every 0.25 s and reused in between, while the depth is
    // worked out from the present position on each call. A negative time means that nothing was
    // measured yet.
    if (waktuTanah_ < 0 || Time::time() - waktuTanah_ >= 0.25f) {
        waktuTanah_ = Time::time();
        // A remote copy on its stand may have sunk as far as 5 m: look from above that.
        const bool jauh = !Lokal() && (isSideStandDown || isCenterStandDown || isPaddockActive);
        auto y = tanahDi(transform().position(), jauh ? 6.0f : 2.0f);
        adaTanah_ = y.has_value();
        if (y) tanahTerakhir_ = *y;
    }
    // With no ground found the answer is 0, so the callers leave the bike where it is.
    if (!adaTanah_) return 0;
    // Ground at 1.0 and the root at 0.8 give 0.2; a bike above the ground gives 0, not a negative
    // depth.
    return std::max(0.0f, tanahTerakhir_ - transform().position().y);
}

// Sets the root exactly on the ground, downwards as well as upwards, whereas CorrectGroundClipping
// only lifts. It does nothing while isPlayerRiding is set, so a dismount has to clear that flag
// first.
void BikeInteraction::ForceResetToGround() {
    if (diGarasi || isPlayerRiding) return;
    auto y = tanahDi(transform().position());
    if (!y) return;
    Vector3 p = transform().position();
    p.y = *y;
    // With a controller present the move goes through its own teleport instead of writing the
    // transform directly.
    if (RodalajuBikeController* c = controllerDi(gameObject())) {
        c->TeleportTo(p, transform().rotation());
    } else {
        transform().setPosition(p);
    }
}

void BikeInteraction::CorrectGroundClipping() {
    const float tembus = TembusTanahTerbang();
    if (tembus <= 0.001f) return;
    Vector3 p = transform().position();
    p.y += tembus;
    transform().setPosition(p);
}

void BikeInteraction::EnforceGroundClipOwnerParked() {
    if (diGarasi || isPlayerRiding || lagiGantiPose) return;
    const bool standar = isSideStandDown || isCenterStandDown || isPaddockActive;
    if (!standar) {
        const float depan = kait.ceperLiftY ? kait.ceperLiftY(gameObject(), true) : 0.0f;
        const float belakang = kait.ceperLiftY ? kait.ceperLiftY(gameObject(), false) : 0.0f;
        // Without a stand the correction runs only if front and rear are lowered unequally: lifts
        // of 0.05 and 0.01 differ by 0.04 and go on, 0.05 and 0.04 stop here.
        if (std::fabs(depan - belakang) <= 0.02f) return;
    }
    // Measured from the last ground check, whoever made it. As 0.4 s is longer than the 0.25 s for
    // which TembusTanahTerbang reuses its result, a pass that gets through measures afresh.
    if (waktuTanah_ >= 0 && Time::time() - waktuTanah_ < 0.4f) return;
    CorrectGroundClipping();
}

void BikeInteraction::EnforceGroundClipRemote() {
    if (diGarasi) return;
    if (waktuTanah_ >= 0 && Time::time() - waktuTanah_ < 0.4f) return;
    const float tembus = TembusTanahTerbang();
    // On a stand, a copy may be lifted by up to 5 m; otherwise only by 0.3, so a bike without a
    // stand that lies 0.5 below the measured ground is left alone.
    const float batas = (isSideStandDown || isCenterStandDown || isPaddockActive) ? 5.0f : 0.3f;
    if (tembus <= 0.001f || tembus > batas) return;
    Vector3 p = transform().position();
    p.y += tembus;
    transform().setPosition(p);
}

// ---- seat and mat ----

Quaternion BikeInteraction::SudutJokTerbuka() const {
    // The hook may supply another open angle; if it returns none, the opening angles are applied
    // on top of the closed pose, so they are relative to the seat and not to the bike.
    if (kait.sudutJokBuka)
        if (auto q = kait.sudutJokBuka(const_cast<GameObject&>(gameObject()), jokStartRot, jokOpenRotation)) return *q;
    return jokStartRot * Quaternion::euler(jokOpenRotation.x, jokOpenRotation.y, jokOpenRotation.z);
}

void BikeInteraction::animasiJok(const Quaternion& tujuan) {
    if (GameObject* j = jokObject.get()) j->transform().setLocalRotation(tujuan);
}

void BikeInteraction::AturJok(bool terbuka, bool suara) {
    isJokOpen = terbuka;
    if (suara) bunyi("Jok");
    if (kait.jokBerubah) kait.jokBerubah(gameObject(), terbuka);
    animasiJok(terbuka ? SudutJokTerbuka() : jokStartRot);
    kirim("RPC_SyncJok", {NetValue(terbuka)});
}

// Call this after something that affects the open angle has changed; a closed seat is left alone.
void BikeInteraction::SegarkanSudutJok() {
    if (isJokOpen) animasiJok(SudutJokTerbuka());
}

// Does the same as AturJok but without the sound and without a message, so a received change is
// not sent out again.
void BikeInteraction::TerapkanJokJaringan(bool terbuka) {
    isJokOpen = terbuka;
    if (kait.jokBerubah) kait.jokBerubah(gameObject(), terbuka);
    animasiJok(terbuka ? SudutJokTerbuka() : jokStartRot);
}

void BikeInteraction::ToggleJok() {
    // The hook can hold back closing only; a closed seat may be opened whatever it says.
    if (isJokOpen && kait.kunciTerganjel && kait.kunciTerganjel(gameObject())) return;
    AturJok(!isJokOpen, true);
}

void BikeInteraction::ToggleKarpet() {
    isKarpetOn = !isKarpetOn;
    if (GameObject* k = karpetModel.get()) k->setActive(isKarpetOn);
    kirim("RPC_SyncKarpet", {NetValue(isKarpetOn)});
}

// ---- on and off ----

void BikeInteraction::jalankan(const std::vector<std::function<void()>>& daftar) {
    const auto salinan = daftar;  // listeners may remove themselves
    for (const auto& f : salinan)
        if (f) f();
}

void BikeInteraction::tampilDummy(bool tampil) {
    if (GameObject* d = dummyMannequin.get()) d->setActive(tampil);
}

// One flag for the whole game, not one per bike: the last call decides, whichever bike made it.
void BikeInteraction::SetBikeActive(bool riding) { BayanganPlayer::globalLagiRiding = riding; }

bool BikeInteraction::InteractDismount() {
    if (!isPlayerRiding || sibuk_ || !Lokal()) return false;
    // Set before the routine starts and cleared on its last line, so a second press in the frames
    // between is refused. The returned true means that the dismount has begun, not that it is
    // done.
    sibuk_ = true;
    startRoutine(turun());
    return true;
}

Routine BikeInteraction::turun() {
    const std::string id = IdMotor();
    Log::info(std::string(kTag) + "TURUN " + id);
    // Listeners run while the bike still counts as ridden, so they see the state before the
    // dismount.
    if (!diGarasi) jalankan(OnPlayerDismount);
    RodalajuBikeController* c = controllerDi(gameObject());
    // The player's input is switched off first, or it would compete with the braking input given
    // in the loop below.
    if (auto* input = gameObject().getComponentInChildren<BikeInputProvider>(true)) input->setEnabled(false);
    // Stop first: brakes until the bike is nearly still (at most 2 s).
    for (float t = 0; c && t < 2.0f; t += Time::deltaTime()) {
        c->provideInput(0, 1, 1, 0, 0, 0);
        if (std::fabs(c->localBikeVelocity.z) < 0.3f) break;
        co_await nextFrame();
    }
    Log::info(std::string(kTag) + "TURUN " + id + ": berhenti");
    co_await nextFrame();
    // The flag must fall before ForceResetToGround, which returns at once while someone is riding.
    isPlayerRiding = false;
    isSideStandDown = true;
    isCenterStandDown = isPaddockActive = false;
    if (c) c->StopBike();
    parkir(true);
    ForceResetToGround();
    segarkanStand();
    kirimStand();
    Log::info(std::string(kTag) + "TURUN " + id + ": standar samping");
    co_await nextFrame();
    tampilDummy(false);
    kirim("RPC_DismountBike", {});
    kirim("RPC_HideRiderDummy", {});
    Log::info(std::string(kTag) + "TURUN " + id + ": dummy disembunyikan");
    // Skipped while the hook reports an active seat on this bike, so the stored passenger state is
    // left as it was.
    if (!(kait.kursiAktifDi && kait.kursiAktifDi(gameObject()))) SyncBoncenganStateToNetwork(1);
    SetBikeActive(false);
    if (kait.hudRapi) kait.hudRapi(false);
    if (RiderSystem* rs = RiderSystem::Instance.get()) rs->SaatTurun(*this);
    Log::info(std::string(kTag) + "TURUN " + id + ": jalan kaki");
    if (kait.pastikanGanjel) kait.pastikanGanjel(gameObject());
    sibuk_ = false;
}

bool BikeInteraction::InteractMount() {
    if (isPlayerRiding || sibuk_ || !Lokal()) return false;
    // Mounting the bike that is being pushed ends the push without parking it, because naik raises
    // the stands and releases the physics itself.
    if (TuntunMotor* t = TuntunMotor::Aktif.get(); t && &t->gameObject() == &gameObject()) SelesaiTuntun(false);
    sibuk_ = true;
    startRoutine(naik());
    return true;
}

// Seats the rider within a single call, without waiting a frame and without touching sibuk_. It
// does not check who controls the bike, start it through StartBike or run the OnPlayerMount
// listeners; for those, use InteractMount.
void BikeInteraction::NaikLangsung() {
    isPlayerRiding = true;
    parkir(false);
    isSideStandDown = isCenterStandDown = isPaddockActive = false;
    segarkanStand();
    tampilDummy(true);
    // Players already in the room see the rider too, not only those who join later.
    kirim("RPC_ShowRiderDummy", {});
    kirim("RPC_SyncRiderCostume", {NetValue(RiderSystem::DataKostumLokal())});
    SetBikeActive(true);
    if (RiderSystem* rs = RiderSystem::Instance.get()) rs->SaatNaik(*this);
}

Routine BikeInteraction::naik() {
    const std::string id = IdMotor();
    Log::info(std::string(kTag) + "NAIK " + id);
    // The walking figure is hidden before anything else, so it is not seen beside the rider who
    // appears a few frames later.
    if (RiderSystem* rs = RiderSystem::Instance.get()) rs->SembunyikanPejalan();
    if (!diGarasi && kait.setFlyMode) kait.setFlyMode(gameObject(), false);
    co_await nextFrame();
    isSideStandDown = isCenterStandDown = isPaddockActive = false;
    segarkanStand();
    kirimStand();
    Log::info(std::string(kTag) + "NAIK " + id + ": standar naik");
    co_await nextFrame();
    tampilDummy(true);
    kirim("RPC_ShowRiderDummy", {});
    kirim("RPC_SyncRiderCostume", {NetValue(RiderSystem::DataKostumLokal())});
    Log::info(std::string(kTag) + "NAIK " + id + ": dummy tampil");
    isJokOpen = false;
    animasiJok(jokStartRot);
    if (kait.jokBerubah) kait.jokBerubah(gameObject(), false);
    if (!(kait.pakaiMabar4 && kait.pakaiMabar4(gameObject()))) SyncBoncenganStateToNetwork(0);
    // Set only once the stands are up and the rider is shown. The physics is released next, so
    // that StartBike and the player's input reach a bike that can move.
    isPlayerRiding = true;
    parkir(false);
    if (RodalajuBikeController* c = controllerDi(gameObject())) c->StartBike();
    if (auto* input = gameObject().getComponentInChildren<BikeInputProvider>(true)) input->setEnabled(true);
    if (GameObject* cam = bikeCamera.get()) cam->setActive(true);
    SetBikeActive(true);
    if (kait.hudRapi) kait.hudRapi(true);
    if (RiderSystem* rs = RiderSystem::Instance.get()) rs->SaatNaik(*this);
    // The listeners come last here, so they find the bike fully ridden; in turun they come first
    // for the same reason.
    jalankan(OnPlayerMount);
    Log::info(std::string(kTag) + "NAIK " + id + ": berkendara");
    sibuk_ = false;
}

bool BikeInteraction::MulaiTuntun() {
    if (!TuntunMotor::FITUR_AKTIF || isPlayerRiding || sibuk_ || !Lokal()) return false;
    // The pushing component is added on first use and reused afterwards.
    auto* t = getComponent<TuntunMotor>();
    if (!t) t = gameObject().addComponent<TuntunMotor>();
    if (kait.setFlyMode) kait.setFlyMode(gameObject(), false);
    // The stands go up, and the others are told, before the push begins.
    isSideStandDown = isCenterStandDown = isPaddockActive = false;
    segarkanStand();
    kirimStand();
    return t->Mulai();
}

void BikeInteraction::SelesaiTuntun(bool parkirkan) {
    if (auto* t = getComponent<TuntunMotor>(); t && t->aktif()) t->Lepas();
    // With false only the push ends and the stands stay as they are, which is what mounting needs.
    // With true the bike is set on the ground, put on its side stand and frozen, and the others
    // are told.
    if (!parkirkan) return;
    isSideStandDown = true;
    isCenterStandDown = isPaddockActive = false;
    ForceResetToGround();
    segarkanStand();
    parkir(true);
    kirimStand();
    Log::info(std::string(kTag) + "PARKIR " + IdMotor());
    if (kait.pastikanGanjel) kait.pastikanGanjel(gameObject());
}

}  // namespace zup::game
