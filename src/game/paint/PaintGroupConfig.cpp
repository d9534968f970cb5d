/*
 * Turns the group asset's JSON into a list of tabs and answers which tab a zone belongs to and
 * where it stands there. Muat loads and parses; the queries then go through a zone-to-index map
 * that is built on the first one. That map holds positions in grup, so after grup is edited it
 * stays outdated until OnEnable or BangunCache is called.
 */
#include "game/paint/PaintGroupConfig.h"

#include <climits>

#include "platform/core/Resources.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {

// A missing key and a value that is not text both give none, so callers keep the field's default.
std::optional<std::string> teks(const JsonValue& j, const char* kunci) {
    const JsonValue* v = j.find(kunci);
    if (!v) return std::nullopt;
    auto s = v->asString();
    if (!s) return std::nullopt;
    return std::string(*s);
}

std::optional<bool> benar(const JsonValue& j, const char* kunci) {
    const JsonValue* v = j.find(kunci);
    return v ? v->asBool() : std::nullopt;
}

}  // namespace

std::shared_ptr<PaintGroupConfig> PaintGroupConfig::DariTeks(const std::string& isi) {
    const auto j = JsonValue::parse(isi);
    if (!j || !j->isObject()) return nullptr;
    auto c = std::make_shared<PaintGroupConfig>();
    if (const JsonValue* g = j->find("grup")) {
        // A record without "grup" is accepted and has no groups, but a "grup" of another kind
        // rejects the whole text.
        if (!g->isArray()) return nullptr;
        for (size_t i = 0; i < g->size(); ++i) {
            const JsonValue& e = g->at(i);
            if (!e.isObject()) {
                // An unreadable entry keeps its place as an empty one, so later groups keep their
                // index: in [5, {"part": ["Body"]}] Body is in group 1, not 0.
                c->grup.emplace_back();
                continue;
            }
            Grup grp;
            // The name is read before the zones because the warning below quotes it.
            if (auto n = teks(e, "nama")) grp.nama = *n;
            if (const JsonValue* p = e.find("part"); p && p->isArray()) {
                for (size_t k = 0; k < p->size(); ++k) {
                    const auto nama = p->at(k).asString();
                    const auto zona = nama ? PaintTypeDariNama(*nama) : std::nullopt;
                    if (zona) grp.part.push_back(*zona);
                    else Log::warning("[Grup Cat] zona tak dikenal di grup \"" + grp.nama + "\" dilewati");
                }
            }
            c->grup.emplace_back(std::move(grp));
        }
    }
    if (auto s = teks(*j, "namaLainnya")) c->namaLainnya = *s;
    if (auto b = benar(*j, "tampilkanTabSemua")) c->tampilkanTabSemua = *b;
    if (auto s = teks(*j, "namaSemua")) c->namaSemua = *s;
    if (auto b = benar(*j, "tombolCatSeGrup")) c->tombolCatSeGrup = *b;
    return c;
}

std::shared_ptr<PaintGroupConfig> PaintGroupConfig::Muat() {
    const auto aset = Resources::load<TextAsset>(NamaResources);
    // A missing resource returns null without a log line; only text that does not parse is logged.
    if (!aset) return nullptr;
    auto c = DariTeks(aset->text());
    if (!c) {
        Log::warning("[Grup Cat] " + std::string(NamaResources) + " tidak terbaca");
        return nullptr;
    }
    c->OnEnable();
    return c;
}

void PaintGroupConfig::BangunCache(bool lapor) {
    std::map<PaintType, int> peta;
    for (size_t gi = 0; gi < grup.size(); ++gi) {
        if (!grup[gi]) continue;
        for (PaintType t : grup[gi]->part) {
            // emplace never overwrites, so a zone listed in groups 0 and 2 stays mapped to 0. A
            // zone repeated inside one group finds its own index and raises no warning.
            const auto [it, baru] = peta.emplace(t, static_cast<int>(gi));
            if (baru || !lapor || it->second == static_cast<int>(gi)) continue;
            const std::string& simpan = grup[static_cast<size_t>(it->second)]->nama;
            Log::warning("[Grup Cat] " + std::string(NamaPaintType(t)) + " ada di 2 grup (\"" + simpan + "\" & \"" +
                         grup[gi]->nama + "\"). Yang dipakai: \"" + simpan + "\".");
        }
    }
    _cache = std::move(peta);
}

int PaintGroupConfig::CariGrup(PaintType t) {
    if (!_cache) BangunCache(false);
    const auto it = _cache->find(t);
    return it == _cache->end() ? -1 : it->second;
}

int PaintGroupConfig::UrutanDiGrup(PaintType t) {
    const int g = CariGrup(t);
    // The index may come from a map older than grup, so its range and the entry are checked again
    // before use. INT_MAX puts zones without a group last in an ascending sort.
    if (g < 0 || g >= static_cast<int>(grup.size()) || !grup[static_cast<size_t>(g)]) return INT_MAX;
    const auto& part = grup[static_cast<size_t>(g)]->part;
    for (size_t i = 0; i < part.size(); ++i)
        if (part[i] == t) return static_cast<int>(i);
    return INT_MAX;
}

void PaintGroupConfig::CekPartBelumMasuk() {
    // Rebuilding here reports the duplicates and also guarantees that _cache is filled for the
    // lookups below.
    BangunCache(true);
    std::string nama;
    int jumlah = 0;
    for (PaintType t : SemuaPaintType()) {
        if (_cache->count(t)) continue;
        // The count is still 0 for the first name, so only later names get a comma in front.
        if (jumlah++) nama += ", ";
        nama += NamaPaintType(t);
    }
    if (jumlah > 0)
        Log::warning("[Grup Cat] " + std::to_string(jumlah) + " part belum masuk grup (bakal tampil di tab \"" +
                     namaLainnya + "\"):\n" + nama);
    else
        Log::info("[Grup Cat] ✅ Semua PaintType udah masuk grup.");
}

}  // namespace zup::game
