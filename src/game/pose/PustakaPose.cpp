/*
 * Reads the library of riding poses from JSON, keeps one shared copy, and answers lookups in it.
 * DariTeks parses the text and hands each pose to poseDari; small readers supply a default
 * wherever a member is missing or has the wrong type. Muat loads the shared library on demand, and
 * Pasang replaces it. The lists may hold null entries, so the lookups by code and by motor skip
 * those.
 */
#include "game/pose/PustakaPose.h"

#include <random>

#include "platform/core/Resources.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"

namespace zup::game {

namespace {

// Fewer than three entries give the zero vector, and entries past the third are ignored. A single
// entry that is not a number becomes 0.
Vector3 vec(const JsonValue* v) {
    if (!v || !v->isArray() || v->size() < 3) return {};
    return {v->at(0).asFloat().value_or(0), v->at(1).asFloat().value_or(0), v->at(2).asFloat().value_or(0)};
}
float num(const JsonValue& o, std::string_view key, float def) {
    const JsonValue* v = o.find(key);
    return v ? v->asFloat().value_or(def) : def;
}
int inum(const JsonValue& o, std::string_view key, int def) {
    const JsonValue* v = o.find(key);
    return v ? static_cast<int>(v->asInt64().value_or(def)) : def;
}
bool flag(const JsonValue& o, std::string_view key, bool def) {
    const JsonValue* v = o.find(key);
    return v ? v->asBool().value_or(def) : def;
}
std::string text(const JsonValue& o, std::string_view key, std::string def) {
    const JsonValue* v = o.find(key);
    return v && v->asString() ? std::string(*v->asString()) : def;
}

// Twelve hex digits carry 48 random bits. The new id is not compared with existing ones; it relies
// on a clash being very unlikely.
std::string idBaru() {
    static std::mt19937_64 rng{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 12; ++i) s += hex[rng() % 16];
    return s;
}

std::shared_ptr<PoseMotor> poseDari(const JsonValue& o) {
    auto p = std::make_shared<PoseMotor>();
    p->id = text(o, "id", "");
    p->kodeSync = inum(o, "kodeSync", 100);
    p->nama = text(o, "nama", "Pose Baru");
    p->indeksLama = inum(o, "indeksLama", -1);
    p->tombolPC = inum(o, "tombolPC", 0);
    p->kecepatanBlend = num(o, "kecepatanBlend", 5);
    p->ikutUkuranMotor = flag(o, "ikutUkuranMotor", true);
    if (const JsonValue* b = o.find("bagian"); b && b->isArray()) {
        // The pose's initial parts are dropped only when the text brings its own list; without one
        // they stay as constructed.
        p->bagian.clear();
        for (size_t i = 0; i < b->size(); ++i) {
            const JsonValue& e = b->at(i);
            // An entry that is not an object still adds a default part, because a part is found by
            // its position. Skipping it would shift all later settings onto the wrong body part.
            SetelBagian s;
            if (e.isObject()) {
                s.aktif = flag(e, "aktif", false);
                s.acuan = static_cast<AcuanPose>(inum(e, "acuan", 0));
                s.geser = vec(e.find("geser"));
                s.putar = vec(e.find("putar"));
                s.berlaku = inum(e, "berlaku", KeadaanPose::Semua);
            }
            p->bagian.push_back(s);
        }
    }
    if (const JsonValue* k = o.find("khususMotor"); k && k->isArray()) {
        for (size_t i = 0; i < k->size(); ++i) {
            const JsonValue& e = k->at(i);
            // Bad entries can be skipped here, since each override names its own motor and part
            // and its position carries no meaning.
            if (!e.isObject()) continue;
            p->khususMotor.push_back({text(e, "motor", ""), static_cast<BagianPose>(inum(e, "bagian", 0)),
                                      vec(e.find("geser")), vec(e.find("putar"))});
        }
    }
    return p;
}

}  // namespace

// An index outside the parts actually present gives null, so callers can ask about a short list
// without checking its size first.
const SetelBagian* PoseMotor::Ambil(int i) const {
    return i >= 0 && i < static_cast<int>(bagian.size()) ? &bagian[static_cast<size_t>(i)] : nullptr;
}

std::vector<SetelBagian> PoseMotor::BuatKosong() { return std::vector<SetelBagian>(JUMLAH_BAGIAN); }

// Brings a pose into the shape the rest relies on. A short part list is filled up with default
// parts and a long one is cut, keeping the leading entries in place. Sync codes up to 99 are
// raised to 100, because CariKode treats numbers below 100 as old indices: a pose with kodeSync 7
// could not be found by that code.
void PoseMotor::Periksa() {
    if (static_cast<int>(bagian.size()) != JUMLAH_BAGIAN) {
        std::vector<SetelBagian> baru = BuatKosong();
        for (size_t i = 0; i < baru.size() && i < bagian.size(); ++i) baru[i] = bagian[i];
        bagian = std::move(baru);
    }
    if (id.empty()) id = idBaru();
    if (kodeSync <= 99) kodeSync = 100;
}

std::shared_ptr<PustakaPose> PustakaPose::DariTeks(std::string_view teks) {
    auto json = JsonValue::parse(teks);
    if (!json || !json->isObject()) {
        Log::error("[PustakaPose] library text is not a JSON object");
        return nullptr;
    }
    const JsonValue& o = *json;
    auto p = std::make_shared<PustakaPose>();
    p->aktif = flag(o, "aktif", false);
    p->motorAcuan = text(o, "motorAcuan", p->motorAcuan);
    p->panjangJokAcuan = num(o, "panjangJokAcuan", 0.5f);
    p->koreksiGenggam = flag(o, "koreksiGenggam", true);
    p->skalaKerangkaAcuan = num(o, "skalaKerangkaAcuan", 1);
    p->majuGenggam = num(o, "majuGenggam", 0.6f);
    p->arahTebalKiri = vec(o.find("arahTebalKiri"));
    p->arahTebalKanan = vec(o.find("arahTebalKanan"));
    p->tebalPerGemuk = num(o, "tebalPerGemuk", 0);
    p->tebalPerLengan = num(o, "tebalPerLengan", 0);
    if (const JsonValue* d = o.find("daftar"); d && d->isArray()) {
        // A bad entry becomes null instead of being dropped, so the index IndeksDari returns is
        // also the pose's position in the text.
        for (size_t i = 0; i < d->size(); ++i) p->daftar.push_back(d->at(i).isObject() ? poseDari(d->at(i)) : nullptr);
    }
    if (const JsonValue* m = o.find("profilManual"); m && m->isArray()) {
        for (size_t i = 0; i < m->size(); ++i) {
            const JsonValue& e = m->at(i);
            if (!e.isObject()) {
                p->profilManual.push_back(nullptr);
                continue;
            }
            p->profilManual.push_back(std::make_shared<ProfilManual>(
                ProfilManual{text(e, "motor", ""), vec(e.find("buntut")), num(e, "panjangJok", 0)}));
        }
    }
    return p;
}

std::shared_ptr<PustakaPose> PustakaPose::Muat() {
    // Only a library that was really loaded is kept. After a missing asset or unreadable text, the
    // next call tries again.
    if (!sudahMuat_ || !muat_) {
        sudahMuat_ = true;
        if (auto asset = Resources::load<TextAsset>(std::string(PATH_RESOURCES))) muat_ = DariTeks(asset->text());
    }
    return muat_;
}

void PustakaPose::Pasang(std::shared_ptr<PustakaPose> pustaka) {
    muat_ = std::move(pustaka);
    // Installing null clears the shared copy, so the next Muat reads the resource again.
    sudahMuat_ = muat_ != nullptr;
}

const PoseMotor* PustakaPose::CariKode(int kode) const {
    for (const auto& p : daftar) {
        if (!p) continue;
        // One number serves two code ranges: 7 is compared with indeksLama, 100 with kodeSync.
        // When several poses share a code, the first in the list wins.
        if (kode < 100 ? p->indeksLama == kode : p->kodeSync == kode) return p.get();
    }
    return nullptr;
}

const PustakaPose::ProfilManual* PustakaPose::CariProfil(std::string_view motor) const {
    for (const auto& p : profilManual)
        if (p && p->motor == motor) return p.get();
    return nullptr;
}

// Compares addresses, not ids, so a copy of a listed pose gives -1. Null is turned away first,
// since it would otherwise match an empty entry in the list.
int PustakaPose::IndeksDari(const PoseMotor* pose) const {
    if (!pose) return -1;
    for (size_t i = 0; i < daftar.size(); ++i)
        if (daftar[i].get() == pose) return static_cast<int>(i);
    return -1;
}

}  // namespace zup::game
