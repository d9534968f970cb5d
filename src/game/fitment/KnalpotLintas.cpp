/*
 * Lines up an exhaust of one type in a slot of another by setting the fitted object's local pose
 * from two rows of the mount table. Ratakan drives it: the bent pipe hook gets the first chance,
 * TipeAsal names the part's own type, and HitungPose compares the two rows that AmbilMount picks.
 * The table, the menu's pick and the part lookup share one PartLintas instance. When a row is
 * missing or the types are equal, Ratakan leaves the object's pose alone.
 */
#include "game/fitment/KnalpotLintas.h"

#include "game/catalogue/ModPartData.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace zup::game {
namespace {

// Built on the first call and shared by the whole class. Baca passes the same reading mode, which
// keeps a text parsed there in line with the table loaded here.
PartLintas& st() {
    static PartLintas k("[KnalpotLintas]", "KnalpotLintas",
                        "[KnalpotLintas] Resources/KnalpotLintas.json tidak ada → pipa jenis lain tidak diratakan.",
                        PartLintas::Bacaan::Mentah, MotorPartType::ExhaustPipe,
                        [](const PartDatabase& d) { return KnalpotLintas::TipePipa(d.category); });
    return k;
}

}  // namespace

const std::vector<MotorPartType>& KnalpotLintas::SemuaPipa() {
    static const std::vector<MotorPartType> semua = {MotorPartType::ExhaustPipe, MotorPartType::VerticalExhaustPipe,
                                                     MotorPartType::BelowExhaustPipe, MotorPartType::VExhaustPipeTrail};
    return semua;
}

bool KnalpotLintas::TipePipa(MotorPartType t) {
    for (MotorPartType p : SemuaPipa())
        if (p == t) return true;
    return false;
}

bool KnalpotLintas::BebasMotor(MotorPartType t) { return Aktif && (TipePipa(t) || t == MotorPartType::Silencer); }

std::string KnalpotLintas::Label(MotorPartType t) {
    switch (t) {
        case MotorPartType::ExhaustPipe:
            return "Knalpot";
        case MotorPartType::VerticalExhaustPipe:
            return "Knalpot Tegak";
        case MotorPartType::BelowExhaustPipe:
            return "Knalpot Bawah";
        case MotorPartType::VExhaustPipeTrail:
            return "Knalpot Trail";
        default:
            return std::string(NamaTipe(t));
    }
}

bool KnalpotLintas::SlotPipa(const std::vector<MotorPartType>& tipeSlot, MotorPartType& hasil) {
    // The exhaust types form the outer loop so that their order decides, not the order of the
    // bike's slots: slots {VExhaustPipeTrail, ExhaustPipe} give ExhaustPipe.
    for (MotorPartType p : SemuaPipa()) {
        for (MotorPartType s : tipeSlot) {
            if (s == p) {
                hasil = p;
                return true;
            }
        }
    }
    hasil = MotorPartType::ExhaustPipe;
    return false;
}

void KnalpotLintas::Pilih(bool adaGrup, MotorPartType grup) { st().Pilih(adaGrup, grup); }

bool KnalpotLintas::PakaiGrup(MotorPartType slot, MotorPartType& grup) {
    // Written even when the result is false, so callers may rely on grup only after true.
    grup = st().Grup();
    return Aktif && st().AdaGrup() && TipePipa(slot) && TipePipa(grup) && slot != grup;
}

std::optional<KnalpotLintas::Isi> KnalpotLintas::Baca(const std::string& isi, std::string& error) {
    return PartLintas::Baca(isi, error, PartLintas::Bacaan::Mentah);
}

const KnalpotLintas::Isi* KnalpotLintas::Data() { return st().Data(); }

void KnalpotLintas::Daftarkan(std::optional<Isi> isi) { st().Daftarkan(std::move(isi)); }

const KnalpotLintas::Baris* KnalpotLintas::AmbilMount(MotorPartType tipe, const std::string& motor,
                                                      const std::string& id) {
    const Isi* d = Data();
    if (!d) return nullptr;
    const std::string nama(NamaTipe(tipe));
    const Baris* olehId = nullptr;
    const Baris* pertama = nullptr;
    for (const Baris& b : d->daftar) {
        // Written as a negated comparison so that a not-a-number scale is refused too; HitungPose
        // divides by this scale.
        if (b.tipe != nama || !b.rot || !(b.skala > 0)) continue;
        if (!motor.empty() && b.motor == motor) return &b;
        // An id match is only remembered, because a later row may still match by bike name. With
        // rows (A, X), (B, Y), (C, Y), name C and id Y, the third row is returned although the
        // second matched the id first.
        if (!olehId && !id.empty() && b.id == id) olehId = &b;
        if (!pertama) pertama = &b;
    }
    return olehId ? olehId : pertama;
}

Quaternion KnalpotLintas::Q(const Baris& b) {
    const Rot r = b.rot.value_or(Rot{});
    return Quaternion{r.x, r.y, r.z, r.w};
}

bool KnalpotLintas::HitungPose(const std::string& motor, const std::string& id, MotorPartType slot, MotorPartType asal,
                               const std::string& idAsal, Quaternion& rot, float& skala) {
    rot = Quaternion::identity();
    skala = 1;
    const Baris* target = AmbilMount(slot, motor, id);
    // The source bike is known by id only, so the name test is skipped with an empty name.
    const Baris* sumber = AmbilMount(asal, "", idAsal);
    if (!target || !sumber) return false;
    // Undoes the slot mount's rotation, then applies the source mount's. With turns about one
    // axis, a target at 30 degrees and a source at 90 leave a local turn of 60. The scale works
    // alike: source 0.5 over target 2 gives 0.25, which under a parent scaled by 2 is 0.5 again.
    rot = Quaternion::inverse(Q(*target)) * Q(*sumber);
    skala = sumber->skala / target->skala;
    return true;
}

bool KnalpotLintas::PoseRumah(const std::string& motor, const std::string& id, MotorPartType slot,
                              const std::string& motorRumah, float skalaRumah, Quaternion& rot, float& skala) {
    rot = Quaternion::identity();
    skala = 1;
    const Baris* target = AmbilMount(slot, motor, id);
    const Baris* rumah = nullptr;
    // Takes the first row of the home bike with a rotation, whatever its type or scale; the scale
    // comes from skalaRumah instead.
    if (const Isi* d = Data())
        for (const Baris& b : d->daftar)
            if (!rumah && b.motor == motorRumah && b.rot) rumah = &b;
    if (!target || !rumah || !(target->skala > 0)) return false;
    rot = Quaternion::inverse(Q(*target)) * Q(*rumah);
    skala = skalaRumah / target->skala;
    return true;
}

bool KnalpotLintas::TipeAsal(const ModPartData* part, MotorPartType& tipe) { return st().TipeAsal(part, tipe); }

std::string KnalpotLintas::NamaMotor(const std::string& namaObjek) { return PartLintas::NamaMotor(namaObjek); }

void KnalpotLintas::Ratakan(MotorModManager* mm, ModSlot* slot, const ModPartData* part, GameObject* objek) {
    if (!Aktif || !mm || !slot || !part || !objek) return;
    if (!TipePipa(slot->partType)) return;
    // Runs before the type comparison, so the hook also sees pipes of the slot's own type. Once it
    // returns true the pose is its own, and going on would overwrite it.
    if (pipaLenturCoba && pipaLenturCoba(*mm, *slot, *part, *objek)) return;
    MotorPartType asal;
    if (!TipeAsal(part, asal) || asal == slot->partType) return;
    const std::string motor = NamaMotor(mm->gameObject().name());
    // With no listed bike the id stays empty and AmbilMount falls back to the first usable row of
    // the source type.
    const std::string idAsal = part->compatibleBikeIds.empty() ? std::string{} : part->compatibleBikeIds.front();
    Quaternion rot;
    float skala;
    if (!HitungPose(motor, mm->motorIDString, slot->partType, asal, idAsal, rot, skala)) return;
    Transform& t = objek->transform();
    t.setLocalPosition({0, 0, 0});
    t.setLocalRotation(rot);
    t.setLocalScale({skala, skala, skala});
}

void KnalpotLintas::Reset() { st().Reset(); }

}  // namespace zup::game
