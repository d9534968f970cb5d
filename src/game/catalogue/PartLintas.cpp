/*
 * Keeps three things for a part route: the picked group, a mount table and a map from part id to
 * type. The table is read at the first Data call, and the map is built at the first TipeAsal call
 * that has both a part and a database manager; both are then reused. Reset clears all three, so
 * later calls load again.
 */
#include "game/catalogue/PartLintas.h"

#include <cmath>

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModPartData.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/text/StringUtil.h"

namespace zup::game {

PartLintas::PartLintas(std::string tag, std::string jalur, std::string tanpaTabel, Bacaan bacaan, MotorPartType grupAwal,
                       std::function<bool(const PartDatabase&)> asalBoleh)
    : tag_(std::move(tag)),
      jalur_(std::move(jalur)),
      tanpaTabel_(std::move(tanpaTabel)),
      bacaan_(bacaan),
      grupAwal_(grupAwal),
      asalBoleh_(std::move(asalBoleh)),
      grup_(grupAwal) {}

void PartLintas::Pilih(bool adaGrup, MotorPartType grup) {
    adaGrup_ = adaGrup;
    grup_ = grup;
}

std::optional<PartLintas::Isi> PartLintas::Baca(const std::string& teks, std::string& error, Bacaan bacaan) {
    auto doc = JsonValue::parse(teks);
    if (!doc || !doc->isObject()) return error = "not a JSON object", std::nullopt;
    Isi out;
    const JsonValue* d = doc->find("daftar");
    // A missing list is a valid empty table, while a list of the wrong kind is an error.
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
        if (const JsonValue* q = r.find("rot"); q && q->isObject()) {
            const Rot rot{q->floatOr("x", 0), q->floatOr("y", 0), q->floatOr("z", 0), q->floatOr("w", 1)};
            if (bacaan == Bacaan::Mentah) {
                b.rot = rot;
            } else {
                // For example, w = 2 with the rest 0 has length 2 and becomes w = 1. Components
                // whose squares overflow give an infinite length and leave rot unset.
                const float m = std::sqrt(rot.x * rot.x + rot.y * rot.y + rot.z * rot.z + rot.w * rot.w);
                // A rotation that is not one (zero, NaN) is no rotation: the row is skipped.
                if (std::isfinite(m) && m > 1e-6f) b.rot = Rot{rot.x / m, rot.y / m, rot.z / m, rot.w / m};
            }
        }
        if (bacaan == Bacaan::Dirapikan && !std::isfinite(b.skala)) b.skala = 0;
        // Added even when rot stayed unset, so users of a row must check rot first.
        out.daftar.push_back(std::move(b));
    }
    return out;
}

const PartLintas::Isi* PartLintas::Data() {
    if (!dimuat_) {
        // Set before reading, so a missing or broken table is not read and warned about again on
        // every call.
        dimuat_ = true;
        auto teks = CatalogueServices::MuatTeks(jalur_);
        if (!teks) {
            Log::warning(tanpaTabel_);
        } else {
            std::string error;
            isi_ = Baca(*teks, error, bacaan_);
            if (!isi_) Log::warning(tag_ + " gagal baca data: " + error);
        }
    }
    // Points into isi_, so it must not be kept across Daftarkan or Reset.
    return isi_ ? &*isi_ : nullptr;
}

void PartLintas::Daftarkan(std::optional<Isi> isi) {
    isi_ = std::move(isi);
    dimuat_ = true;
}

bool PartLintas::TipeAsal(const ModPartData* part, MotorPartType& tipe) {
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    if (!part || !db) return false;
    const int jumlah = static_cast<int>(db->allDatabases.size());
    // Rebuilt when the number of databases differs from the last build. The starting -1 matches no
    // count, so the first call builds the map.
    if (jumlahDb_ != jumlah) {
        asal_.clear();
        // Databases are walked in order and try_emplace keeps the first entry, so the earliest
        // accepted database decides the type of an id listed twice.
        for (const auto& d : db->allDatabases) {
            if (!d || !asalBoleh_(*d)) continue;
            for (const auto& p : d->items)
                if (p && !p->id.empty()) asal_.try_emplace(p->id, d->category);
        }
        jumlahDb_ = jumlah;
    }
    auto it = asal_.find(part->id);
    if (it == asal_.end()) return false;
    tipe = it->second;
    return true;
}

std::string PartLintas::NamaMotor(const std::string& namaObjek) {
    std::string s = namaObjek;
    // "Beat (Clone)(Clone)" loses 7 characters twice, then the trailing space.
    for (size_t i = s.find("(Clone)"); i != std::string::npos; i = s.find("(Clone)")) s.erase(i, 7);
    return std::string(StringUtil::trim(s));
}

void PartLintas::Reset() {
    adaGrup_ = false;
    grup_ = grupAwal_;
    isi_.reset();
    dimuat_ = false;
    asal_.clear();
    jumlahDb_ = -1;
}

}  // namespace zup::game
