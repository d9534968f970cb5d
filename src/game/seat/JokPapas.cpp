/*
 * Reshapes and re-covers a bike's seat from a settings record, saves the owner's record and shares
 * it with the room as a player property. Segarkan is the main path: it collects the seat meshes,
 * fetches the record from local storage or, for another player's bike, from the room, and hands it
 * to Terapkan. Terapkan chooses own or borrowed source data, hides inner parts, then shapes,
 * covers and positions the seat. Originals are kept in sasaran_ and hidden renderers in
 * disembunyikan_, so KumpulkanSasaran can undo the old state before it reads the meshes again.
 */
#include "game/seat/JokPapas.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "game/catalogue/MotorModManager.h"
#include "game/paint/GarageLiveryManager.h"
#include "game/paint/LiveryPart.h"
#include "game/ride/BikeNetView.h"
#include "game/seat/JokPapasKulit.h"
#include "game/seat/JokPapasLantai.h"
#include "game/seat/JokPapasSimpan.h"
#include "game/seat/SumberJok.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/StringUtil.h"

namespace zup::game {
namespace {

// Vectors too short to have a reliable direction become zero instead of being divided by a tiny
// length.
Vector3 satuan(const Vector3& v) {
    const float m = v.magnitude();
    return m > 1e-5f ? v / m : Vector3::zero();
}

bool awalanJok(std::string_view nama) {
    return nama.size() >= 3 && (nama[0] == 'J' || nama[0] == 'j') && (nama[1] == 'O' || nama[1] == 'o') &&
           (nama[2] == 'K' || nama[2] == 'k');
}

void pasangTekstur(Material& m, const std::shared_ptr<Texture>& tex) {
    m.setMainTexture(tex);
    // Shaders that declare _BaseMap get the picture there too, so it shows whichever property they
    // sample.
    if (m.hasProperty("_BaseMap")) m.setTexture("_BaseMap", tex);
}

void pasangWarna(Material& m, const Color& c) {
    m.setColor(c);
    if (m.hasProperty("_BaseColor")) m.setColor("_BaseColor", c);
}

// The fields that differ from a default record, "name value" joined by ", ".
std::string ringkas(const JokPapasSetelan& s) {
    const auto isi = JsonValue::parse(toJson(s));
    const auto bawaan = JsonValue::parse(toJson(JokPapasSetelan{}));
    std::string out;
    if (!isi || !bawaan || !isi->isObject()) return out;
    for (size_t i = 0; i < isi->size(); ++i) {
        const std::string_view nama = isi->keyAt(i);
        const JsonValue& v = isi->at(i);
        const JsonValue* b = bawaan->find(nama);
        std::string teks;
        if (auto d = v.asDouble()) {
            // Numbers equal to the default are left out, which keeps the log line down to what the
            // player changed.
            if (b && b->asDouble() == d) continue;
            JsonWriter w(JsonStyle::Compact);
            w.writeDouble(*d);
            teks = w.take();
        } else if (auto t = v.asString()) {
            if (nama == "idJok" || t->empty()) continue;
            teks = std::string(*t);
        }
        out += (out.empty() ? "" : ", ") + std::string(nama) + " " + teks;
    }
    return out;
}

}  // namespace

JokPapasKait& JokPapasKait::shared() {
    static JokPapasKait k;
    return k;
}

// Bell curve with value 1 at tengah: one lebar away it is exp(-1), about 0.37, and two away about
// 0.02. lebar must not be 0.
float JokPapas::Lonceng(float x, float tengah, float lebar) {
    const float d = (x - tengah) / lebar;
    return std::exp(-d * d);
}

// The set is built once from the type names, ignoring case, so a new type whose name starts with
// "Jok" counts as a seat without a change here.
bool JokPapas::TipeJok(MotorPartType tipe) {
    static const std::set<int> tipeJok = [] {
        std::set<int> s;
        for (int i = 0; i < kJumlahTipe; ++i)
            if (auto t = TipeDariAngka(i); t && awalanJok(NamaTipe(*t))) s.insert(i);
        return s;
    }();
    return tipeJok.count(static_cast<int>(tipe)) > 0;
}

// The test is the presence of a Stand slot, not a property of the bike itself.
bool JokPapas::Matic(const MotorModManager* motor) {
    if (!motor) return false;
    return std::any_of(motor->modSlots.begin(), motor->modSlots.end(),
                       [](const ModSlot& s) { return s.partType == MotorPartType::Stand; });
}

bool JokPapas::Berlaku(const MotorModManager* motor) { return HANYA_MATIC ? Matic(motor) : true; }

// Attaches the component on first use; later calls reuse it and reload the record.
void JokPapas::SetelahMuat(MotorModManager* motor) {
    if (!Aktif || !motor || !Berlaku(motor)) return;
    JokPapas* jp = motor->getComponent<JokPapas>();
    if (!jp) jp = motor->gameObject().addComponent<JokPapas>();
    if (jp) jp->Segarkan();
}

void JokPapas::SetelahPasangPart(MotorModManager* motor, MotorPartType tipe) {
    if (!Aktif || !motor) return;
    JokPapas* jp = motor->getComponent<JokPapas>();
    if (!jp) return;
    if (TipeJok(tipe)) {
        jp->Segarkan();
        return;
    }
    // A non-seat part matters only when inner parts are hidden or a hide entry goes by name,
    // because the new part may contain an object of that name.
    if (jp->disembunyikan_.empty() && !jp->adaNamaSembunyi_) return;
    // Showing first also clears the searched flag, without which the hide call below would return
    // early and miss the new part's objects.
    jp->TampilkanPartDalam();
    if (jp->JokDidukung() && jp->setelan_ && !jp->setelan_->BentukBawaan()) jp->SembunyikanPartDalam();
}

void JokPapas::TahanKulit(MotorModManager* motor, bool tahan) {
    if (!Aktif || !motor) return;
    JokPapas* jp = motor->getComponent<JokPapas>();
    if (!jp || jp->kulitDitahan_ == tahan) return;
    // Set before the loop, because TerapkanKulit reads the flag and would otherwise take the cover
    // off again.
    jp->kulitDitahan_ = tahan;
    const JokPapasSetelan* s = jp->setelan_ ? &*jp->setelan_ : nullptr;
    for (Sasaran& t : jp->sasaran_) {
        if (tahan)
            jp->LepasKulit(t, false);
        else
            jp->TerapkanKulit(t, s);
    }
}

// Switches the stored cover to motif 5, the value for which TerapkanKulit removes the generated
// texture and lets the livery picture show. It edits the saved record, not the live one, and
// during editing the change is stored but not applied.
void JokPapas::SimpanMotifGambar(MotorModManager* motor) {
    if (!Aktif || !motor) return;
    JokPapas* jp = motor->getComponent<JokPapas>();
    if (!jp || !jp->Milikku() || !jp->JokDidukung()) return;
    const std::string id = jp->IdJok();
    JokPapasSetelan s = JokPapasSimpan::Muat(motor->motorIDString, id).value_or(JokPapasSetelan{});
    // A default cover already shows the livery picture, so there is nothing to save.
    if (s.KulitBawaan()) return;
    s.idJok = id;
    s.motif = 5;
    JokPapasSimpan::Simpan(motor->motorIDString, s);
    if (!jp->modeSunting_) {
        jp->Segarkan();
        jp->KirimKeRoom();
    }
}

// While a generated cover is on the seat, a new livery picture is stored as the original to
// restore later instead of being shown. True means it was held here; false means no cover is on
// that renderer.
bool JokPapas::TahanLivery(LiveryPart* part, const std::shared_ptr<Texture>& gambar) {
    if (!Aktif || !part || part->type != LiveryType::Jok || !part->meshRenderer) return false;
    JokPapas* jp = part->getComponentInParent<JokPapas>(true);
    if (!jp) return false;
    for (Sasaran& t : jp->sasaran_) {
        if (!t.kulitPasang || t.rend.get() != part->meshRenderer.get()) continue;
        t.texAsli = gambar;  // the previous picture goes with its last holder
        // The held picture is restored with white, so the colour saved from the earlier one does
        // not tint it.
        t.warnaAsli = Color::white();
        return true;
    }
    return false;
}

void JokPapas::awake() {
    motor_ = getComponent<MotorModManager>();
    sasaran_.reserve(2);
    jalurSembunyi_.reserve(4);
    disembunyikan_.reserve(4);
    if (NetClient* k = JokPapasKait::shared().klien ? JokPapasKait::shared().klien() : nullptr) {
        // The client is given this object's address, so onDestroy has to take it off the list
        // again; pendengar_ records that there is something to remove.
        k->addListener(this);
        pendengar_ = true;
    }
}

void JokPapas::start() {
    KirimKeRoom();
}

void JokPapas::update() {
    // The own record goes out once; a bike whose view was not bound yet sends when it is.
    if (terkirim_) return;
    const BikeNetView* v = BikeNetView::of(gameObject());
    if (v && v->viewId() != 0 && v->isMine()) KirimKeRoom();
}

void JokPapas::onDestroy() {
    if (pendengar_)
        if (NetClient* k = JokPapasKait::shared().klien ? JokPapasKait::shared().klien() : nullptr)
            k->removeListener(this);
    TampilkanPartDalam();
    for (Sasaran& t : sasaran_) {
        LepasKulit(t, true);
        t.hasil.reset();
    }
    sasaran_.clear();
}

MotorModManager* JokPapas::Motor() const { return motor_.get(); }

// A bike with no view, outside a room or with a view id still 0 counts as the player's own, so
// settings work offline and before the network binding.
bool JokPapas::Milikku() const {
    const BikeNetView* v = BikeNetView::of(gameObject());
    if (!v || !v->connectedInRoom()) return true;
    return v->viewId() == 0 || v->isMine();
}

std::string JokPapas::IdJok() const {
    const std::string id = GarageLiveryManager::AmbilIDJokTerpasang(motor_.get());
    return id.empty() ? std::string(JokPapasSimpan::ID_BAWAAN) : id;
}

// Source data is what shaping needs; a target whose mesh gave none stays listed but keeps its
// original shape.
bool JokPapas::JokDidukung() const {
    return std::any_of(sasaran_.begin(), sasaran_.end(), [](const Sasaran& s) { return s.sumber != nullptr; });
}

bool JokPapas::PunyaSlotJok() const {
    const MotorModManager* m = motor_.get();
    return m && std::any_of(m->modSlots.begin(), m->modSlots.end(), [](const ModSlot& s) { return TipeJok(s.partType); });
}

std::shared_ptr<SumberJok> JokPapas::SumberPertama(Vector3& atas) const {
    for (const Sasaran& s : sasaran_) {
        if (!s.sumber || !s.tf) continue;
        // The bike's up direction expressed in the seat mesh's own space, since the mesh may be
        // mounted rotated.
        atas = satuan(s.tf->inverseTransformDirection(transform().up()));
        return s.sumber;
    }
    atas = Vector3::up();
    return nullptr;
}

MeshRenderer* JokPapas::RendererPertama() const {
    for (const Sasaran& s : sasaran_)
        if (s.sumber && s.mf) return s.rend.get();
    return nullptr;
}

std::vector<MeshRenderer*> JokPapas::Tersembunyi() const {
    std::vector<MeshRenderer*> out;
    for (const Ref<MeshRenderer>& r : disembunyikan_)
        if (r) out.push_back(r.get());
    return out;
}

// Any gap on the way (no view, no room, owner gone, key absent, wrong value type) yields no
// record, which Terapkan shows as the default seat.
std::optional<JokPapasSetelan> JokPapas::setelanDariRoom() const {
    const BikeNetView* v = BikeNetView::of(gameObject());
    NetClient* k = JokPapasKait::shared().klien ? JokPapasKait::shared().klien() : nullptr;
    if (!v || !k || !k->inRoom()) return std::nullopt;
    const NetPlayer* pemilik = k->player(v->ownerActor());
    if (!pemilik) return std::nullopt;
    const auto it = pemilik->customProperties.find(KUNCI_PROP);
    if (it == pemilik->customProperties.end()) return std::nullopt;
    const std::vector<uint8_t>* bytes = it->second.asByteArray();
    return bytes ? JokPapasSetelan::DariByte(*bytes) : std::nullopt;
}

void JokPapas::Segarkan() {
    // Must come first: it restores the original meshes and finds the seat fitted now.
    KumpulkanSasaran();
    MotorModManager* m = motor_.get();
    std::optional<JokPapasSetelan> s;
    if (Milikku())
        s = m ? JokPapasSimpan::Muat(m->motorIDString, IdJok()) : std::nullopt;
    else
        s = setelanDariRoom();
    Terapkan(s ? &*s : nullptr);
}

void JokPapas::onPlayerPropertiesUpdate(const NetPlayer& target, const NetTable& changed) {
    // The player's own changes were applied locally before they were sent, so their echo is
    // ignored.
    if (!changed.count(KUNCI_PROP) || Milikku()) return;
    const BikeNetView* v = BikeNetView::of(gameObject());
    if (!v || target.actorNumber != v->ownerActor()) return;
    Segarkan();
}

void JokPapas::KirimKeRoom() {
    const BikeNetView* v = BikeNetView::of(gameObject());
    NetClient* k = JokPapasKait::shared().klien ? JokPapasKait::shared().klien() : nullptr;
    if (!v || v->viewId() == 0 || !k || !k->inRoom() || !v->isMine()) return;
    // A default record is sent when there is none, so the other players' copies also go back to
    // the default seat.
    const JokPapasSetelan s = setelan_ ? *setelan_ : JokPapasSetelan{};
    // The flag is set only when the client accepts the send; until then update keeps trying.
    if (k->setLocalPlayerProperties({{KUNCI_PROP, NetValue(s.KeByte())}})) terkirim_ = true;
}

// Clamps the record and stamps it with the fitted seat before applying. With simpan false it is a
// preview: shown, but neither stored nor sent.
void JokPapas::Ubah(JokPapasSetelan s, bool simpan) {
    if (!Milikku()) return;
    s.Jepit();
    s.idJok = IdJok();
    Terapkan(&s);
    if (simpan && motor_) {
        JokPapasSimpan::Simpan(motor_->motorIDString, s);
        KirimKeRoom();
    }
}

void JokPapas::ModeSunting(bool buka) {
    const bool berubah = modeSunting_ != buka;
    // Set before the re-apply, because catatTerapan stays silent in editing mode; closing the
    // editor thus logs the final state once.
    modeSunting_ = buka;
    if (berubah && !buka) Terapkan(setelan_ ? &*setelan_ : nullptr);
}

JokPapasSetelan JokPapas::AmbilSetelan() const {
    JokPapasSetelan s;
    if (setelan_) s.SalinDari(&*setelan_);
    s.idJok = IdJok();
    return s;
}

void JokPapas::putHasilKembali(Sasaran& s) {
    // The original goes back only if the filter still shows the mesh made here; one put there by
    // other code is left in place.
    if (MeshFilter* mf = s.mf.get(); mf && s.hasil && mf->sharedMesh == s.hasil) mf->sharedMesh = s.asli;
    s.hasil.reset();
    s.sumberHasil.reset();
}

void JokPapas::lepasSasaran() {
    for (Sasaran& s : sasaran_) {
        LepasKulit(s, false);
        // Switch on only what Terapkan switched off, so a renderer disabled for another reason
        // stays off.
        if (s.kusembunyikan)
            if (MeshRenderer* r = s.rend.get()) r->enabled = true;
        putHasilKembali(s);
    }
    sasaran_.clear();
}

void JokPapas::KumpulkanSasaran() {
    // Everything is undone before the meshes are read again; otherwise a shaped mesh would be
    // recorded as the original and shaped a second time.
    TampilkanPartDalam();
    jalurSembunyi_.clear();
    adaNamaSembunyi_ = false;
    lepasSasaran();
    MotorModManager* m = motor_.get();
    GameObject* objekJok = nullptr;
    if (m)
        for (const ModSlot& slot : m->modSlots)
            if (slot.partType != MotorPartType::JokSemua && TipeJok(slot.partType) && slot.currentObject) {
                objekJok = slot.currentObject.get();
                break;
            }
    // Without a fitted seat object the whole bike is searched for seat livery parts.
    if (!objekJok) objekJok = &gameObject();
    const std::string idMotor = m ? m->motorIDString : std::string();
    for (LiveryPart* lp : objekJok->getComponentsInChildren<LiveryPart>(true)) {
        if (!lp || lp->type != LiveryType::Jok) continue;
        MeshFilter* mf = lp->getComponent<MeshFilter>();
        if (!mf || !mf->sharedMesh) continue;
        Sasaran s;
        s.mf = mf;
        s.tf = &lp->transform();
        s.asli = mf->sharedMesh;
        s.rend = lp->getComponent<MeshRenderer>();
        s.lp = lp;
        s.matIdx = lp->materialIndex;
        s.sumber = SumberJok::Ambil(s.asli.get());
        if (s.sumber) {
            // A floor entry made for this mesh and bike wins over the floor of the source data,
            // and it also brings the list of inner parts to hide.
            auto lantai = JokPapasLantai::Ambil(s.sumber->kunci, idMotor, static_cast<int>(s.sumber->pos.size()));
            if (lantai) {
                s.lantai = lantai->batas;
                for (const std::string& j : lantai->sembunyi)
                    if (std::find(jalurSembunyi_.begin(), jalurSembunyi_.end(), j) == jalurSembunyi_.end()) {
                        jalurSembunyi_.push_back(j);
                        if (!j.empty() && j[0] == AWALAN_NAMA) adaNamaSembunyi_ = true;
                    }
            } else {
                s.lantai = s.sumber->lantai;
            }
        }
        // Second copies, because Terapkan overwrites the working pair when a seat is borrowed and
        // needs these to go back.
        s.sumberSendiri = s.sumber;
        s.lantaiSendiri = s.lantai;
        sasaran_.push_back(std::move(s));
    }
}

// Builds the bike's up, forward and right axes in the seat's own space. Forward loses its share
// along up to make the axes perpendicular: with U = (0, 1, 0) and maju = (0, 0.6, 0.8), F becomes
// (0, 0, 1) and R = (1, 0, 0).
void JokPapas::bingkai(const Sasaran& s, Vector3& U, Vector3& F, Vector3& R) const {
    const Transform* tf = s.tf.get();
    const Transform& motor = transform();
    U = tf ? satuan(tf->inverseTransformDirection(motor.up())) : Vector3::up();
    const Vector3 maju = tf ? tf->inverseTransformDirection(motor.forward()) : Vector3::forward();
    F = satuan(maju - U * Vector3::dot(maju, U));
    R = Vector3::cross(U, F);
}

std::shared_ptr<SumberJok> JokPapas::SumberPinjam(const Sasaran& s, const JokPapasKatalog::Entri& entri) {
    MotorModManager* m = motor_.get();
    if (!s.asli || !m) return nullptr;
    // The fitted result depends on the lending seat, the mesh it replaces and the bike, so all
    // three form the cache key.
    const std::string kunci = entri.kunci + "|" + SumberJok::KunciMesh(s.asli.get()) + "|" + m->motorIDString;
    std::shared_ptr<SumberJok> ada;
    if (SumberJok::CobaCache(kunci, ada)) return ada;
    auto lain = SumberJok::AmbilKunci(entri.kunci);
    if (!lain) return nullptr;
    Vector3 aT, fT, rT;
    bingkai(s, aT, fT, rT);
    const Vector3 aS = satuan(entri.atas);
    Vector3 fS = entri.depan - aS * Vector3::dot(entri.depan, aS);
    // A forward that runs along up leaves no usable frame, so nothing is borrowed.
    if (fS.sqrMagnitude() < 1e-8f) return nullptr;
    fS = satuan(fS);
    const Vector3 rS = Vector3::cross(aS, fS);
    const Bounds b = s.asli->bounds();
    Vector3 minT{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                 std::numeric_limits<float>::max()};
    Vector3 maxT = minT * -1.0f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 c{(i & 1) ? b.max().x : b.min().x, (i & 2) ? b.max().y : b.min().y,
                        (i & 4) ? b.max().z : b.min().z};
        // Measures each corner along the seat's right, up and forward axes, so minT and maxT give
        // the room to fill in those axes and not in the mesh's own.
        const Vector3 p{Vector3::dot(rT, c), Vector3::dot(aT, c), Vector3::dot(fT, c)};
        minT = Vector3::min(minT, p);
        maxT = Vector3::max(maxT, p);
    }
    // Null when the target mesh has no source data; then only the box describes the target.
    const std::vector<Vector3>* posTarget = s.sumberSendiri ? &s.sumberSendiri->pos : nullptr;
    return SumberJok::Pinjam(kunci, *lain, rS, aS, fS, rT, aT, fT, minT, maxT, posTarget);
}

// Brings the seat to the given record; null or a default record restores it. The order matters:
// sources are chosen first, because the support test, hiding and shaping below all depend on them.
void JokPapas::Terapkan(const JokPapasSetelan* masuk) {
    std::optional<JokPapasSetelan> s;
    // masuk may point into setelan_ itself, as ModeSunting passes it, so it is copied before
    // setelan_ is overwritten.
    if (masuk && !masuk->Bawaan()) s = *masuk;
    setelan_ = s;
    MotorModManager* m = motor_.get();
    const JokPapasKait& kait = JokPapasKait::shared();
    const std::string kunciSemua = m && kait.kunciJokSemua ? kait.kunciJokSemua(*m) : std::string();
    // A seat picked through the all-seats slot needs shaping even without settings, so a default
    // record is used locally while setelan_ stays empty.
    if (!s && !kunciSemua.empty()) s = JokPapasSetelan{};
    // The all-seats pick takes precedence over the record's own jokLain.
    const std::string kunciPinjam = !kunciSemua.empty() ? kunciSemua : s ? s->jokLain : std::string();
    const JokPapasKatalog::Entri* entri = kunciPinjam.empty() ? nullptr : JokPapasKatalog::Cari(kunciPinjam);

    bool adaPinjam = false;
    for (Sasaran& t : sasaran_) {
        std::shared_ptr<SumberJok> pinjaman;
        // One target receives the borrowed seat, the first for which it can be built; the
        // remaining ones are hidden below so they don't show through.
        if (entri && !adaPinjam && t.mf) pinjaman = SumberPinjam(t, *entri);
        if (pinjaman) {
            t.sumber = pinjaman;
            t.lantai.clear();
            t.dipinjam = true;
            adaPinjam = true;
        } else {
            t.sumber = t.sumberSendiri;
            t.lantai = t.lantaiSendiri;
            t.dipinjam = false;
        }
    }
    for (Sasaran& t : sasaran_) {
        MeshRenderer* r = t.rend.get();
        if (!r) continue;
        // Testing enabled first means kusembunyikan marks only renderers that were visible, and
        // only those are switched back on.
        if (adaPinjam && !t.dipinjam && r->enabled) {
            r->enabled = false;
            t.kusembunyikan = true;
        } else if (!adaPinjam && t.kusembunyikan) {
            r->enabled = true;
            t.kusembunyikan = false;
        }
    }
    // Inner parts disappear only when the shape really changes; for a default shape the original
    // mesh still covers them.
    if (!JokDidukung() || !s || (!adaPinjam && s->BentukBawaan()))
        TampilkanPartDalam();
    else
        SembunyikanPartDalam();
    for (Sasaran& t : sasaran_) {
        if (!t.mf) continue;
        if (s && t.sumber) {
            Bentuk(t, *s);
            TerapkanKulit(t, &*s);
        } else {
            putHasilKembali(t);
            LepasKulit(t, false);
        }
    }
    // Runs after shaping and also with null, so the position goes back when the settings do.
    if (m && kait.terapkanPosisi) kait.terapkanPosisi(*m, s ? &*s : nullptr);
    catatTerapan();
}

void JokPapas::catatTerapan() {
    if (modeSunting_) return;
    MotorModManager* m = motor_.get();
    const std::vector<uint8_t> sekarang = setelan_ ? setelan_->KeByte() : std::vector<uint8_t>{};
    // Compares the serialised record with the last one logged, so refreshing with unchanged
    // settings adds no log line.
    if (sekarang == terakhirDicatat_) return;
    terakhirDicatat_ = sekarang;
    std::string motor = m ? m->motorIDString : gameObject().name();
    if (const BikeNetView* v = BikeNetView::of(gameObject()); v && !Milikku()) motor += " milik " + v->ownerNickname();
    if (!setelan_) {
        Log::info("[JOK-PAPAS] jok " + motor + " kembali bawaan");
        return;
    }
    Log::info("[JOK-PAPAS] jok " + motor + " diterapkan: " + ringkas(*setelan_));
}

void JokPapas::SembunyikanPartDalam() {
    // The searched flag also covers a search that found nothing, so repeated changes in the editor
    // do not walk the bike's objects again. TampilkanPartDalam clears it.
    if (!disembunyikan_.empty() || sudahCariSembunyi_ || jalurSembunyi_.empty()) return;
    sudahCariSembunyi_ = true;
    auto matikan = [this](MeshRenderer* r) {
        // Renderers that are already off are not listed, otherwise showing the parts again would
        // reveal them.
        if (!r || !r->enabled) return;
        r->enabled = false;
        disembunyikan_.push_back(r);
    };
    // Entries starting with AWALAN_NAMA match objects by name anywhere on the bike, which takes a
    // full walk, done only when such an entry exists. substr(1) drops the mark before comparing.
    if (adaNamaSembunyi_)
        for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>(true))
            for (const std::string& j : jalurSembunyi_)
                if (!j.empty() && j[0] == AWALAN_NAMA && r->gameObject().name() == std::string_view(j).substr(1)) {
                    matikan(r);
                    break;
                }
    for (const std::string& j : jalurSembunyi_) {
        if (j.empty() || j[0] == AWALAN_NAMA) continue;
        // The other entries are paths from the bike root; a path that leads nowhere on this bike
        // is skipped.
        if (Transform* t = transform().find(j)) matikan(t->gameObject().getComponent<MeshRenderer>());
    }
}

void JokPapas::TampilkanPartDalam() {
    for (const Ref<MeshRenderer>& r : disembunyikan_)
        if (MeshRenderer* mr = r.get()) mr->enabled = true;
    disembunyikan_.clear();
    sudahCariSembunyi_ = false;
}

bool JokPapas::TeksturJalan(const Sasaran& s, const std::shared_ptr<Texture>& tex) const {
    if (!tex || tex->name().empty()) return false;
    const LiveryPart* lp = s.lp.get();
    return !lp || tex != lp->originalTexture;
}

void JokPapas::TerapkanKulit(Sasaran& t, const JokPapasSetelan* s) {
    MeshRenderer* r = t.rend.get();
    // Each of these cases means no generated cover, and removing it here also handles the change
    // from covered to bare.
    if (!s || kulitDitahan_ || !t.sumber || !r || s->KulitBawaan() || s->motif == 5) {
        LepasKulit(t, false);
        return;
    }
    // The material and the name of its smoothness property are looked up once per target and
    // reused; a material index out of range leaves the seat untouched.
    if (!t.mat) {
        if (t.matIdx < 0 || static_cast<size_t>(t.matIdx) >= r->sharedMaterials().size()) return;
        t.mat = r->material(t.matIdx);
        if (!t.mat) return;
        t.propHalus = t.mat->hasProperty("_Smoothness") ? "_Smoothness"
                      : t.mat->hasProperty("_Glossiness") ? "_Glossiness"
                                                          : "";
    }
    Material& m = *t.mat;
    // Originals are read only while no cover is on; later the material holds the generated
    // texture, which would then be restored as if it were the original.
    if (!t.kulitPasang) {
        t.texAsli = m.mainTexture();
        t.warnaAsli = m.hasProperty("_BaseColor") ? m.getColor("_BaseColor") : m.color();
        t.halusAsli = t.propHalus.empty() ? 0.0f : m.getFloat(t.propHalus);
    }
    int32_t sidik = s->SidikKulit();
    // Textures for other players' bikes are built with a different flag, so a marker bit keeps
    // their fingerprint apart and a change of ownership forces a rebuild.
    if (!Milikku()) sidik |= 0x40000000;
    // Building the texture is skipped while fingerprint and source are unchanged, so changing only
    // the shape reuses it.
    if (!t.texKulit || sidik != t.sidikKulit || t.sumber != t.sumberKulit) {
        t.texKulit.reset();
        Vector3 U, F, R;
        bingkai(t, U, F, R);
        const float skala = t.tf ? t.tf->lossyScale().x : 1.0f;
        const Transform& motor = transform();
        const Vector3 atas = t.tf ? t.tf->inverseTransformDirection(motor.up()) : U;
        const Vector3 depan = t.tf ? t.tf->inverseTransformDirection(motor.forward()) : F;
        t.texKulit = JokPapasKulit::Buat(t.sumber.get(), atas, depan, skala, s, !Milikku());
        t.sidikKulit = sidik;
        t.sumberKulit = t.sumber;
    }
    if (!t.texKulit) return;
    pasangTekstur(m, t.texKulit);
    // White keeps the material's old colour from tinting the generated texture, which carries its
    // own colours.
    pasangWarna(m, Color::white());
    // Materials 1 and 2 have fixed smoothness values; the others return to the value saved before
    // the cover.
    if (!t.propHalus.empty())
        m.setFloat(t.propHalus, s->bahan == 1 ? HALUS_KILAP : s->bahan == 2 ? HALUS_SUEDE : t.halusAsli);
    t.kulitPasang = true;
}

void JokPapas::LepasKulit(Sasaran& t, bool buangAsli) {
    // Writes the saved values back only if a cover is on; otherwise they are empty or stale. The
    // material reference stays for the next cover, but the generated texture is dropped and must
    // be rebuilt.
    if (t.kulitPasang && t.mat) {
        pasangTekstur(*t.mat, t.texAsli);
        pasangWarna(*t.mat, t.warnaAsli);
        if (!t.propHalus.empty()) t.mat->setFloat(t.propHalus, t.halusAsli);
    }
    // Textures go with their last holder: a loaded picture kept here is released with the hold.
    if (buangAsli && TeksturJalan(t, t.texAsli)) t.texAsli.reset();
    t.kulitPasang = false;
    t.texAsli.reset();
    t.texKulit.reset();
}

}  // namespace zup::game
