#include "game/fitment/KnalpotLintas.h"

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModPartData.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/text/StringUtil.h"

namespace zup::game {
namespace {

struct Keadaan {
    bool adaGrup = false;
    MotorPartType grup = MotorPartType::ExhaustPipe;
    std::optional<KnalpotLintas::Isi> isi;
    bool dimuat = false;
    std::map<std::string, MotorPartType> asal;
    int jumlahDb = -1;
};

Keadaan& st() {
    static Keadaan k;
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

void KnalpotLintas::Pilih(bool adaGrup, MotorPartType grup) {
    st().adaGrup = adaGrup;
    st().grup = grup;
}

bool KnalpotLintas::PakaiGrup(MotorPartType slot, MotorPartType& grup) {
    grup = st().grup;
    return Aktif && st().adaGrup && TipePipa(slot) && TipePipa(grup) && slot != grup;
}

std::optional<KnalpotLintas::Isi> KnalpotLintas::Baca(const std::string& isi, std::string& error) {
    auto doc = JsonValue::parse(isi);
    if (!doc || !doc->isObject()) return error = "not a JSON object", std::nullopt;
    Isi out;
    const JsonValue* d = doc->find("daftar");
    if (!d) return out;
    if (!d->isArray()) return error = "'daftar' must be a list", std::nullopt;
    for (size_t i = 0; i < d->size(); ++i) {
        const JsonValue& r = d->at(i);
        if (!r.isObject()) continue;
        Baris b;
        b.motor = r.stringOr("motor");
        b.id = r.stringOr("id");
        b.tipe = r.stringOr("tipe");
        b.skala = r.floatOr("skala", 1);
        if (const JsonValue* q = r.find("rot"); q && q->isObject())
            b.rot = Rot{q->floatOr("x", 0), q->floatOr("y", 0), q->floatOr("z", 0), q->floatOr("w", 1)};
        out.daftar.push_back(std::move(b));
    }
    return out;
}

const KnalpotLintas::Isi* KnalpotLintas::Data() {
    Keadaan& k = st();
    if (!k.dimuat) {
        k.dimuat = true;
        auto isi = CatalogueServices::MuatTeks("KnalpotLintas");
        if (!isi) {
            Log::warning("[KnalpotLintas] Resources/KnalpotLintas.json tidak ada → pipa jenis lain tidak diratakan.");
        } else {
            std::string error;
            k.isi = Baca(*isi, error);
            if (!k.isi) Log::warning("[KnalpotLintas] gagal baca data: " + error);
        }
    }
    return k.isi ? &*k.isi : nullptr;
}

void KnalpotLintas::Daftarkan(std::optional<Isi> isi) {
    st().isi = std::move(isi);
    st().dimuat = true;
}

const KnalpotLintas::Baris* KnalpotLintas::AmbilMount(MotorPartType tipe, const std::string& motor,
                                                      const std::string& id) {
    const Isi* d = Data();
    if (!d) return nullptr;
    const std::string nama(NamaTipe(tipe));
    const Baris* olehId = nullptr;
    const Baris* pertama = nullptr;
    for (const Baris& b : d->daftar) {
        if (b.tipe != nama || !b.rot || !(b.skala > 0)) continue;
        if (!motor.empty() && b.motor == motor) return &b;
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
    const Baris* sumber = AmbilMount(asal, "", idAsal);
    if (!target || !sumber) return false;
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
    if (const Isi* d = Data())
        for (const Baris& b : d->daftar)
            if (!rumah && b.motor == motorRumah && b.rot) rumah = &b;
    if (!target || !rumah || !(target->skala > 0)) return false;
    rot = Quaternion::inverse(Q(*target)) * Q(*rumah);
    skala = skalaRumah / target->skala;
    return true;
}

bool KnalpotLintas::TipeAsal(const ModPartData* part, MotorPartType& tipe) {
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    if (!part || !db) return false;
    Keadaan& k = st();
    const int jumlah = int(db->allDatabases.size());
    if (k.jumlahDb != jumlah) {
        k.asal.clear();
        for (const auto& d : db->allDatabases) {
            if (!d || !TipePipa(d->category)) continue;
            for (const auto& p : d->items)
                if (p && !p->id.empty()) k.asal.try_emplace(p->id, d->category);
        }
        k.jumlahDb = jumlah;
    }
    auto it = k.asal.find(part->id);
    if (it == k.asal.end()) return false;
    tipe = it->second;
    return true;
}

std::string KnalpotLintas::NamaMotor(const std::string& namaObjek) {
    std::string s = namaObjek;
    size_t i = s.find("(Clone)");
    while (i != std::string::npos) {
        s.erase(i, 7);
        i = s.find("(Clone)");
    }
    return std::string(StringUtil::trim(s));
}

void KnalpotLintas::Ratakan(MotorModManager* mm, ModSlot* slot, const ModPartData* part, GameObject* objek) {
    if (!Aktif || !mm || !slot || !part || !objek) return;
    if (!TipePipa(slot->partType)) return;
    if (pipaLenturCoba && pipaLenturCoba(*mm, *slot, *part, *objek)) return;
    MotorPartType asal;
    if (!TipeAsal(part, asal) || asal == slot->partType) return;
    const std::string motor = NamaMotor(mm->gameObject().name());
    const std::string idAsal = part->compatibleBikeIds.empty() ? std::string{} : part->compatibleBikeIds.front();
    Quaternion rot;
    float skala;
    if (!HitungPose(motor, mm->motorIDString, slot->partType, asal, idAsal, rot, skala)) return;
    Transform& t = objek->transform();
    t.setLocalPosition({0, 0, 0});
    t.setLocalRotation(rot);
    t.setLocalScale({skala, skala, skala});
}

void KnalpotLintas::Reset() {
    st() = Keadaan{};
}

}  // namespace zup::game
