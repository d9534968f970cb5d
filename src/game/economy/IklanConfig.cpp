/*
 * Loads the advert settings from a JSON resource over the field defaults and hands out one shared
 * copy. The first Muat overlays the JSON, adds missing built-in slots and then indexes the slots
 * by id. Remote JSON goes through the same three steps on the same object, so a key it lacks keeps
 * its current value. Slots live in one vector and the lookups return pointers or references into
 * it, so adding or replacing slots can invalidate those handed out earlier. An overlay marks the
 * index stale, and the next id lookup rebuilds it if nothing else has.
 */
#include "game/economy/IklanConfig.h"

#include <cmath>
#include <optional>

#include "platform/core/Resources.h"
#include <algorithm>
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/text/Culture.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Sprite.h"

namespace zup::game::AturIklan {
namespace {

// Holds the single shared instance for Muat and ResetCache. A function-local static is built on
// first call, so it does not depend on the initialisation order of other globals.
std::unique_ptr<IklanConfig>& cache() {
    static std::unique_ptr<IklanConfig> c;
    return c;
}

// Field readers: a value of the wrong type (or not finite) leaves the field as it was.
void baca(const JsonValue& o, std::string_view k, bool& f) {
    if (const JsonValue* v = o.find(k); v && v->asBool()) f = *v->asBool();
}
void baca(const JsonValue& o, std::string_view k, int& f) {
    const JsonValue* v = o.find(k);
    if (!v) return;
    // The range is checked on the 64-bit value before narrowing. A number such as 3000000000
    // therefore leaves the field alone instead of wrapping to a negative int.
    if (auto n = v->asInt64(); n && *n >= INT32_MIN && *n <= INT32_MAX) f = int(*n);
}
void baca(const JsonValue& o, std::string_view k, float& f) {
    const JsonValue* v = o.find(k);
    if (!v) return;
    // Finiteness is tested after narrowing to float: 1e300 is a finite double but does not fit a
    // float, so it is refused as well.
    if (auto d = v->asDouble(); d && std::isfinite(float(*d))) f = float(*d);
}
void baca(const JsonValue& o, std::string_view k, std::string& f) {
    if (const JsonValue* v = o.find(k); v && v->asString()) f = std::string(*v->asString());
}
template <class E>
void bacaEnum(const JsonValue& o, std::string_view k, E& f, int maks) {
    // Starts from the current value, so a missing or mistyped key writes the same value back. A
    // number outside 0 to maks is dropped: with maks 3, a 7 keeps the old enum value.
    int n = int(f);
    baca(o, k, n);
    if (n >= 0 && n <= maks) f = E(n);
}
void baca(const JsonValue& o, std::string_view k, std::vector<std::string>& f) {
    const JsonValue* v = o.find(k);
    if (!v || !v->isArray()) return;
    // The entries are collected aside and moved in only after the last one has passed, so the
    // field never holds half a list. An empty array is valid and empties the field.
    std::vector<std::string> daftar;
    for (size_t i = 0; i < v->size(); ++i) {
        if (!v->at(i).asString()) return;  // one bad entry keeps the whole list
        daftar.emplace_back(*v->at(i).asString());
    }
    f = std::move(daftar);
}
void baca(const JsonValue& o, std::string_view k, Vector2& f) {
    const JsonValue* v = o.find(k);
    if (!v || !v->isObject()) return;
    // The two axes are read independently, so an object with only "x" moves x and keeps y.
    baca(*v, "x", f.x);
    baca(*v, "y", f.y);
}

AturanSlot bacaSlot(const JsonValue& o) {
    // Each slot starts from the struct's defaults, not from an earlier slot with the same id. An
    // entry holding only an "id" gets klikPerIklan 3 and aktif true, whatever that slot had
    // before.
    AturanSlot s;
    baca(o, "id", s.id);
    baca(o, "nama", s.nama);
    bacaEnum(o, "sumber", s.sumber, 3);
    bacaEnum(o, "jenis", s.jenis, 3);
    baca(o, "scene", s.scene);
    baca(o, "pathObjek", s.pathObjek);
    baca(o, "aktif", s.aktif);
    baca(o, "klikPerIklan", s.klikPerIklan);
    baca(o, "jikaMatiBeriHadiah", s.jikaMatiBeriHadiah);
    baca(o, "kunciSimpan", s.kunciSimpan);
    baca(o, "ikutSlot", s.ikutSlot);
    baca(o, "tampilIkon", s.tampilIkon);
    baca(o, "perkiraanPerSesi", s.perkiraanPerSesi);
    baca(o, "catatan", s.catatan);
    baca(o, "bawaan", s.bawaan);
    return s;
}

AturanBannerScene bacaBanner(const JsonValue& o) {
    AturanBannerScene b;
    baca(o, "scene", b.scene);
    baca(o, "tampil", b.tampil);
    bacaEnum(o, "posisi", b.posisi, 9);
    // PosisiDp has int members, so its axes go through the int reader and the Vector2 overload
    // does not apply. Without this object the position stays 0,0.
    if (const JsonValue* p = o.find("posisiCustomDp"); p && p->isObject()) {
        baca(*p, "x", b.posisiCustomDp.x);
        baca(*p, "y", b.posisiCustomDp.y);
    }
    baca(o, "adaptif", b.adaptif);
    return b;
}

// The advert icon is drawn here: an orange disc with a white play mark. The
// configuration names it ("IkonIklan"); other names have no icon.
std::shared_ptr<Sprite> muatIkon(const std::string& nama) {
    if (nama != IklanConfig::IKON_BAWAAN) {
        Log::warning("[AturIklan] ikon tidak dikenal: " + nama);
        return nullptr;
    }
    constexpr int n = 64;
    std::vector<uint8_t> px(size_t(n) * n * 4, 0);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Distances are taken from the pixel's centre to the middle of the 64-pixel square,
            // hence the half-pixel shift; this keeps the disc symmetric.
            const float cx = x + 0.5f - 32.0f, cy = y + 0.5f - 32.0f;
            const float d = std::sqrt(cx * cx + cy * cy);
            // Gives the rim a one-pixel soft edge: distance 29.5 or less is opaque, 30 gives alpha
            // 0.5, and 30.5 or more is fully transparent.
            const float a = std::clamp(30.5f - d, 0.0f, 1.0f);
            uint8_t* p = &px[(size_t(y) * n + x) * 4];
            uint8_t r = 255, g = 176, b = 0;
            const float tx = cx + 4.0f;
            // A triangle pointing right: at its left edge (tx near -10) the half height is about
            // 24 * 0.55 = 13.2, and it shrinks to nothing at tx = 14. Its far corners lie about 19
            // from the centre, so the dark ring from 26 outwards does not cut into it.
            if (tx > -10 && tx < 14 && std::abs(cy) < (14 - tx) * 0.55f) r = g = b = 255;
            if (d > 26 && d < 30.5f) r = 120, g = 60, b = 0;
            p[0] = r, p[1] = g, p[2] = b, p[3] = uint8_t(a * 255);
        }
    }
    auto tekstur = UiTexture::create(n, n, std::move(px), nama);
    return tekstur ? Sprite::fromTexture(tekstur) : nullptr;
}

}  // namespace

// A value cast from outside the enum matches no case and reaches the "?" after the switch.
const char* namaJenis(JenisIklan jenis) {
    switch (jenis) {
        case JenisIklan::Interstitial: return "Interstitial";
        case JenisIklan::Rewarded: return "Rewarded";
        case JenisIklan::AppOpen: return "AppOpen";
        case JenisIklan::Banner: return "Banner";
    }
    return "?";
}

const char* namaPosisi(BannerPosisi posisi) {
    // Indexed by the enum's number, so the order must follow BannerPosisi. The range check below
    // has to grow with the table. These names also become part of AturanBannerScene::Kunci.
    static const char* nama[] = {"Bawah",  "Atas",       "KiriAtas",    "KananAtas", "KiriBawah",
                                 "KananBawah", "Tengah", "TengahKiri", "TengahKanan", "Custom"};
    const int i = int(posisi);
    return i >= 0 && i <= 9 ? nama[i] : "?";
}

// An explicit kunciSimpan wins, which lets a slot use a chosen counter name: the built-in interval
// slot counts under "SavedIntervalClick". Otherwise a slot with id "toko" counts under
// "AI_KLIK_toko", so renaming the id also changes the key.
std::string AturanSlot::KunciKlik() const { return kunciSimpan.empty() ? "AI_KLIK_" + id : kunciSimpan; }

std::string AturanBannerScene::Kunci() const {
    // The custom coordinates are part of the key for every position, not just Custom. Two "Bawah"
    // entries with different coordinates therefore get different keys.
    return std::string(namaPosisi(posisi)) + "|" + std::to_string(posisiCustomDp.x) + "," +
           std::to_string(posisiCustomDp.y) + "|" + (adaptif ? "True" : "False");
}

IklanConfig& IklanConfig::Muat() {
    auto& c = cache();
    if (c) return *c;
    // Defaults are in place before any JSON is read. If the resource is missing or is not a JSON
    // object, the shared configuration is still complete once the built-in slots are added.
    c = std::make_unique<IklanConfig>();
    if (auto teks = Resources::load<TextAsset>(NAMA_RESOURCE)) {
        if (!c->TimpaDariJson(teks->text())) Log::warning("[AturIklan] AturIklanConfig tidak terbaca, pakai bawaan");
    } else {
        c->nama = "AturIklanConfig (default runtime)";
    }
    // Built-in slots come after the overlay because a "slots" array replaces the whole table.
    // Indexing comes last so that it covers both.
    c->PastikanSlotBawaan();
    c->BangunUlangIndex();
    return *c;
}

// Destroys the shared object, so references from Muat and slot pointers taken from it must not be
// kept across this call.
void IklanConfig::ResetCache() { cache().reset(); }

void IklanConfig::TerapkanJsonRemote(std::string_view json) {
    // Empty text returns before Muat, so it neither loads the configuration nor logs a warning.
    if (json.empty()) return;
    IklanConfig& c = Muat();
    if (!c.TimpaDariJson(json)) {
        Log::warning("[AturIklan] JSON remote gagal dibaca: bukan objek JSON");
        return;
    }
    // The remote "slots" array may have dropped built-in slots, so they are added again before the
    // index is rebuilt.
    c.PastikanSlotBawaan();
    c.BangunUlangIndex();
}

bool IklanConfig::TimpaDariJson(std::string_view json) {
    auto akar = JsonValue::parse(json);
    // The only failure exit comes before the first write, so a false result means that no field
    // was touched.
    if (!akar || !akar->isObject()) return false;
    const JsonValue& o = *akar;
    baca(o, "versiConfig", versiConfig);
    baca(o, "iklanAktif", iklanAktif);
    baca(o, "simulasiDiEditor", simulasiDiEditor);
    baca(o, "modeTesDiEditor", modeTesDiEditor);
    baca(o, "logDebug", logDebug);
    baca(o, "maxIklanPaksaPerJendela", maxIklanPaksaPerJendela);
    baca(o, "jendelaMenit", jendelaMenit);
    baca(o, "jedaMinimalDetik", jedaMinimalDetik);
    baca(o, "bebasIklanAwalDetik", bebasIklanAwalDetik);
    baca(o, "sesiAwalTanpaIklanPaksa", sesiAwalTanpaIklanPaksa);
    baca(o, "maxIklanPaksaPerHari", maxIklanPaksaPerHari);
    baca(o, "rewardedIkutHitungan", rewardedIkutHitungan);
    baca(o, "sceneTanpaIklanPaksa", sceneTanpaIklanPaksa);
    baca(o, "appOpenAktif", appOpenAktif);
    baca(o, "appOpenJedaDetik", appOpenJedaDetik);
    baca(o, "appOpenIkutHitungan", appOpenIkutHitungan);
    baca(o, "appOpenMinimalDiLuarDetik", appOpenMinimalDiLuarDetik);
    baca(o, "iklanSceneAktif", iklanSceneAktif);
    baca(o, "iklanSceneJedaDetik", iklanSceneJedaDetik);
    baca(o, "sceneIklanSaatMasuk", sceneIklanSaatMasuk);
    baca(o, "bannerAktif", bannerAktif);
    if (const JsonValue* v = o.find("bannerPerScene"); v && v->isArray()) {
        // An array replaces the whole list, and an empty one clears it; entries that are not
        // objects are skipped. A value that is not an array leaves the list as it was.
        bannerPerScene.clear();
        for (size_t i = 0; i < v->size(); ++i)
            if (v->at(i).isObject()) bannerPerScene.push_back(bacaBanner(v->at(i)));
    }
    baca(o, "pakaiRunnerPermanen", pakaiRunnerPermanen);
    baca(o, "ecpmInterstitialUSD", ecpmInterstitialUSD);
    baca(o, "ecpmRewardedUSD", ecpmRewardedUSD);
    baca(o, "ecpmAppOpenUSD", ecpmAppOpenUSD);
    baca(o, "ecpmBannerUSD", ecpmBannerUSD);
    baca(o, "kursIDR", kursIDR);
    baca(o, "simDurasiSesiMenit", simDurasiSesiMenit);
    baca(o, "simSesiPerHari", simSesiPerHari);
    baca(o, "simDAU", simDAU);
    baca(o, "simMasukSceneIklanPerSesi", simMasukSceneIklanPerSesi);
    baca(o, "simAppOpenPerSesi", simAppOpenPerSesi);
    baca(o, "simBannerRefreshDetik", simBannerRefreshDetik);
    baca(o, "simPorsiWaktuDiSceneBanner", simPorsiWaktuDiSceneBanner);
    baca(o, "simPersenBebasIklan", simPersenBebasIklan);
    // A null or an empty string removes the icon, and so does an unknown name, since muatIkon
    // returns none for it. A missing key or a value of another type keeps the current icon.
    if (const JsonValue* v = o.find("ikonIklan")) {
        if (v->isNull()) ikonIklan.reset();
        else if (v->asString()) ikonIklan = v->asString()->empty() ? nullptr : muatIkon(std::string(*v->asString()));
    }
    baca(o, "ikonUkuran", ikonUkuran);
    baca(o, "ikonGeser", ikonGeser);
    baca(o, "ikonSembunyiSaatBebasIklan", ikonSembunyiSaatBebasIklan);
    if (const JsonValue* v = o.find("slots"); v && v->isArray()) {
        slots.clear();
        for (size_t i = 0; i < v->size(); ++i)
            if (v->at(i).isObject()) slots.push_back(bacaSlot(v->at(i)));
    }
    // The slots may have been replaced, so the stored positions no longer hold. The flag makes the
    // next CariSlot rebuild them.
    adaIndex_ = false;
    return true;
}

void IklanConfig::BangunUlangIndex() {
    // The index stores positions rather than pointers, so it survives a reallocation of slots, but
    // not an erase or a reorder. Slots without an id are left out.
    indexId_.clear();
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].id.empty()) indexId_.emplace(slots[i].id, i);  // the first of an id wins
    }
    adaIndex_ = true;
}

AturanSlot* IklanConfig::CariSlot(const std::string& id) {
    if (id.empty()) return nullptr;
    // Only an overlay clears this flag. Code that changes the public slots vector directly must
    // call BangunUlangIndex itself.
    if (!adaIndex_) BangunUlangIndex();
    auto it = indexId_.find(id);
    return it == indexId_.end() ? nullptr : &slots[it->second];
}

// Reads the vector without the index, so it also sees slots pushed since the last rebuild. Bawaan
// relies on this while it adds several slots in a row.
AturanSlot* IklanConfig::CariSlotLinear(const std::string& id) {
    for (AturanSlot& s : slots)
        if (s.id == id) return &s;
    return nullptr;
}

AturanSlot* IklanConfig::CariSlotTombol(const std::string& scene, const std::string& path) {
    // Code slots are skipped because those made here have an empty scene and path, and a lookup
    // with empty strings would otherwise match them.
    for (AturanSlot& s : slots)
        if (s.sumber != SumberSlot::Kode && s.scene == scene && s.pathObjek == path) return &s;
    return nullptr;
}

AturanSlot& IklanConfig::AcuanHitung(AturanSlot& slot) {
    if (slot.ikutSlot.empty() || slot.ikutSlot == slot.id) return slot;
    // Follows a single link: if A names B and B names C, A counts on B. A missing target, or one
    // that is not an interstitial, leaves the slot on its own counter.
    AturanSlot* lain = CariSlot(slot.ikutSlot);
    return lain && lain->jenis == JenisIklan::Interstitial ? *lain : slot;
}

AturanSlot& IklanConfig::PastikanSlotKode(const std::string& id, JenisIklan jenis) {
    // An existing slot is returned unchanged, even if its kind differs from the one asked for, so
    // the configuration wins over the caller.
    if (AturanSlot* s = CariSlot(id)) return *s;
    AturanSlot s;
    s.id = id;
    s.nama = id;
    s.sumber = SumberSlot::Kode;
    s.jenis = jenis;
    s.klikPerIklan = 1;
    s.perkiraanPerSesi = 1.0f;
    s.aktif = true;
    // The push may reallocate the vector, which invalidates slot pointers and references held by
    // callers. The index is rebuilt at once so that the next CariSlot finds the new slot.
    slots.push_back(std::move(s));
    BangunUlangIndex();
    return slots.back();
}

bool IklanConfig::Bawaan(const std::string& id, const std::string& namaSlot, JenisIklan jenis, int klik,
                         const std::string& kunci, const std::string& catatan) {
    // A slot already set by the configuration keeps all its values; the arguments apply only when
    // the id is absent. The index is not updated here, which is left to PastikanSlotBawaan.
    if (CariSlotLinear(id)) return false;
    AturanSlot s;
    s.id = id;
    s.nama = namaSlot;
    s.sumber = SumberSlot::Kode;
    s.jenis = jenis;
    s.aktif = true;
    s.bawaan = true;
    s.klikPerIklan = klik;
    s.kunciSimpan = kunci;
    s.catatan = catatan;
    s.perkiraanPerSesi = jenis == JenisIklan::Interstitial ? 20.0f : 1.0f;
    slots.push_back(std::move(s));
    return true;
}

bool IklanConfig::PastikanSlotBawaan() {
    using J = JenisIklan;
    bool tambah = false;
    // The |= operator on bool does not short-circuit, so every Bawaan call runs. Chaining them
    // with || would stop at the first slot added.
    tambah |= Bawaan(SLOT_LAMA_INTERVAL, "Tombol/kode lama: interval (Klick7xmunculiklan)", J::Interstitial, 50,
                     "SavedIntervalClick",
                     "Semua tombol lama + kode yang manggil Klick7xmunculiklan / ShowInterstitialWithInterval dan BELUM "
                     "diatur satu-satu.");
    tambah |= Bawaan(SLOT_LAMA_INSTANT, "Tombol lama: instant (ShowInterstitialInstant)", J::Interstitial, 3,
                     "SavedInstantClick", "Semua tombol lama yang manggil ShowInterstitialInstant dan BELUM diatur satu-satu.");
    tambah |= Bawaan(SLOT_APP_OPEN, "App Open (balik ke game)", J::AppOpen, 1, "", "");
    tambah |= Bawaan(SLOT_PINDAH_SCENE, "Iklan pindah scene", J::Interstitial, 1, "",
                     "Muncul saat masuk scene di daftar 'sceneIklanSaatMasuk'.");
    tambah |= Bawaan(SLOT_RW_UMUM, "Rewarded umum (tanpa ID)", J::Rewarded, 1, "",
                     "Panggilan rewarded lama yang tidak menyebut slot.");
    tambah |= Bawaan(SLOT_BANNER, "Banner", J::Banner, 1, "", "");
    // One rebuild serves all the additions. When nothing was added the index is left as it is, and
    // so Muat and TerapkanJsonRemote rebuild it themselves afterwards.
    if (tambah) BangunUlangIndex();
    return tambah;
}

// Formats with the current culture, unlike the dates in the statistics, which use the invariant
// one.
std::string teksAngka(float v) { return NumberFormat::format(v, "", Culture::current()); }

}  // namespace zup::game::AturIklan
