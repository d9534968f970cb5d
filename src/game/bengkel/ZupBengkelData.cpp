/*
 * Keeps workshop designs valid and moves them between memory, slot files and a short text form.
 * Rapikan is the common gate: designs pass through it after being read from a file or text and
 * before being saved, so the rest can count on ranges and on one piece per place. The catalogue
 * ties pieces to templates, and its order matters beyond this code because the text form sends a
 * template as its index there. Catalogue and plots are static caches filled on first use and
 * dropped by reset.
 */
#include "game/bengkel/ZupBengkelData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "game/bengkel/ZupBengkelPotong.h"
#include "game/catalogue/TemplateNodes.h"
#include "game/shell/ZupPaket.h"
#include "platform/core/GameObject.h"
#include "platform/json/JsonValue.h"
#include "platform/core/Core.h"
#include "platform/core/Resources.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/text/Base64.h"
#include "platform/text/StringUtil.h"
#include "platform/text/Utf16.h"
#include "platform/text/Utf8.h"

namespace zup::game {

const std::array<std::string, ZupBengkelData::JumlahJenis> ZupBengkelData::NamaJenis = {
    "LANTAI", "TEMBOK", "TEMBOK\nJENDELA", "PINTU", "ROLLING\nDOOR", "TIANG", "ATAP\nDATAR", "ATAP\nMIRING", "PAPAN\nNAMA"};

// Designs store an index into this list, so reordering it would recolour saved workshops.
const std::array<Color32, 8> ZupBengkelData::Palet = {
    Color32{216, 216, 210, 255}, Color32{74, 79, 88, 255},  Color32{27, 30, 35, 255},  Color32{176, 58, 46, 255},
    Color32{245, 197, 24, 255},  Color32{42, 99, 184, 255}, Color32{79, 168, 42, 255}, Color32{138, 90, 43, 255}};

namespace {

// Longer prefixes before the shorter ones they begin with.
struct Awalan {
    const char* teks;
    int jenis;
};
// The first match wins: with Tembok ahead of TembokJendela, a window template would be filed as a
// plain wall.
constexpr std::array<Awalan, 9> AWALAN = {{{"TembokJendela", 2},
                                           {"RollingDoor", 4},
                                           {"AtapDatar", 6},
                                           {"AtapMiring", 7},
                                           {"PapanNama", 8},
                                           {"Lantai", 0},
                                           {"Tembok", 1},
                                           {"Pintu", 3},
                                           {"Tiang", 5}}};

int8_t bulat4(float v) {
    // Stores a number in quarters as one signed byte: -2.5 becomes -10, or 0xF6. Values from -32
    // to 31.75 fit and anything beyond wraps, which the limits of 8 set by Rapikan keep well away
    // from.
    const int n = Mathf::roundToInt(v * 4);
    return static_cast<int8_t>(static_cast<uint8_t>(n & 0xFF));
}

std::string bersihUtf8(std::string_view s) {
    std::string out;
    // Decodes and writes back each character, with decode moving p along. Kemas cuts names by
    // bytes, so the last character may arrive incomplete.
    for (size_t p = 0; p < s.size();) utf8::append(out, utf8::decode(s, p));
    return out;
}

}  // namespace

ZupBengkelData::Tempat ZupBengkelData::TempatDari(int jenis) {
    switch (jenis) {
        case 0: return Tempat::Dasar;
        case 5: return Tempat::Tengah;
        case 6:
        case 7: return Tempat::Atap;
        case 8: return Tempat::Papan;
        // Walls, windows, doors and rolling doors share one place, so a side of a cell holds just
        // one of them.
        default: return Tempat::Sisi;
    }
}

bool ZupBengkelData::Potong::Sah() const {
    return jenis >= 0 && jenis <= 8 && x >= 0 && x < LebarGrid && z >= 0 && z < PanjangGrid && lantai >= 0 &&
           lantai <= 1 && sisi >= 0 && sisi <= 3 && warna >= 0 && warna < static_cast<int>(Palet.size());
}

int ZupBengkelData::Potong::Kunci() const {
    const Tempat t = TempatDari(J());
    // The side counts only where a cell has a slot for each side. Two sloped roofs in one cell
    // clash even when they face different ways.
    const int s = (t == Tempat::Sisi || t == Tempat::Papan) ? sisi : 0;
    // Each part has its own bits, which holds only for pieces that pass Sah. A wall at x 3, z 2,
    // storey 1, side 2 gives 3 + 32 + 256 + 1024 + 32768 = 34083.
    return x | z << 4 | lantai << 8 | static_cast<int>(t) << 10 | s << 14;
}

int ZupBengkelData::JenisDariNama(std::string_view nama) {
    for (const Awalan& a : AWALAN) {
        const std::string_view p(a.teks);
        // Letter case is ignored, and whatever follows the prefix is free for the template's own
        // name.
        if (nama.size() >= p.size() && StringUtil::equalsIgnoreCase(nama.substr(0, p.size()), p)) return a.jenis;
    }
    return -1;
}

std::string ZupBengkelData::LabelDariNama(std::string_view nama) {
    return StringUtil::toUpperInvariant(StringUtil::replace(nama, "_", "\n"));
}

std::vector<GameObject*> ZupBengkelData::TemplatFolder() {
    std::vector<GameObject*> out;
    for (const auto& t : ZupPaket::MuatSemua<TextAsset>(FolderPotongan)) {
        if (!t) continue;
        const std::string& jalur = t->path();
        const std::string nama = jalur.substr(jalur.find_last_of('/') + 1);
        // Registrations outlive reset, so a rebuilt catalogue finds the path taken and does not
        // register it twice.
        if (!Resources::hasTemplate(jalur)) {
            // The function holds its own copies of name and text and so does not depend on the
            // asset. Name and marker are set before parsing, so a broken file still leaves a named
            // template and a warning.
            Resources::registerTemplate(jalur, [nama, teks = t->text()](GameObject& akar) {
                akar.setName(nama);
                akar.addComponent<ZupBengkelPotong>();
                std::string galat;
                const auto j = JsonValue::parse(teks);
                const JsonValue* nodes = j && j->isObject() ? j->find("nodes") : nullptr;
                if (!nodes) galat = "tidak ada \"nodes\"";
                else TemplateNodes::BangunAnak(*nodes, akar, galat);
                if (!galat.empty()) Log::warning("[Bengkel] potongan '" + nama + "' rusak: " + galat);
            });
        }
        if (GameObject* go = Resources::loadTemplate(jalur)) out.push_back(go);
    }
    return out;
}

void ZupBengkelData::TambahSumber(GameObject* templat) {
    if (templat) _sumberTambahan.push_back(templat);
}

const std::vector<ZupBengkelData::Item>& ZupBengkelData::Katalog() {
    if (_katalog) return *_katalog;
    std::vector<Item> k;
    // The plain kinds come first, so that index equals kind for 0 to 8 and templates start at
    // JumlahJenis.
    for (int i = 0; i < JumlahJenis; ++i) k.push_back({i, "", {}, NamaJenis[static_cast<size_t>(i)]});
    std::vector<GameObject*> templat = TemplatFolder();
    for (const Ref<GameObject>& r : _sumberTambahan)
        if (r) templat.push_back(r.get());
    // Sorting by name makes the indices independent of load order. Being stable, it leaves folder
    // templates ahead of added ones of the same name, and the loop below keeps the first.
    std::stable_sort(templat.begin(), templat.end(),
                     [](const GameObject* a, const GameObject* b) { return a->name() < b->name(); });
    std::set<std::string> sudah;
    for (GameObject* go : templat) {
        const std::string& nama = go->name();
        if (sudah.count(nama)) continue;
        const int jenis = JenisDariNama(nama);
        if (jenis < 0) {
            Log::warning("[Bengkel] potongan '" + nama + "' dilewatin: namanya ga diawali jenis potongan");
            continue;
        }
        sudah.insert(nama);
        k.push_back({jenis, nama, go, LabelDariNama(nama)});
    }
    _katalog = std::move(k);
    return *_katalog;
}

GameObject* ZupBengkelData::Prefab(const std::string& nama) {
    if (nama.empty()) return nullptr;
    const auto& k = Katalog();
    // Starts past the plain kinds, whose prefab is empty.
    for (size_t i = JumlahJenis; i < k.size(); ++i)
        if (k[i].prefab == nama) return k[i].go.get();
    return nullptr;
}

void ZupBengkelData::Rapikan(Rancangan& r) {
    if (Utf16::length(r.nama) > MaksNama) r.nama = Utf16::truncate(r.nama, MaksNama);
    // One NaN resets both, since the length below would be NaN too and slip past the comparison.
    if (std::isnan(r.gx) || std::isnan(r.gz)) r.gx = r.gz = 0;
    const float panjang = std::sqrt(r.gx * r.gx + r.gz * r.gz);
    if (panjang > 8) {
        // Shortens the offset but keeps its direction: (6, 8) has length 10 and becomes (4.8,
        // 6.4).
        r.gx = r.gx / panjang * 8;
        r.gz = r.gz / panjang * 8;
    }
    // The remainder of a negative number is negative in C++, hence the second step: -1 becomes 23,
    // and 25 becomes 1.
    r.putar = ((r.putar % 24) + 24) % 24;
    // Too narrow or NaN goes back to the default 2 and not up to 1, while too wide is cut to 8.
    if (std::isnan(r.lebarPapan) || r.lebarPapan < 1) r.lebarPapan = 2;
    else r.lebarPapan = std::min(r.lebarPapan, 8.0f);
    // From the end, so of two pieces on one key the later stays.
    std::set<int> kunci;
    std::vector<Potong> tetap;
    for (size_t i = r.isi.size(); i-- > 0;) {
        const Potong& p = r.isi[i];
        // Sah comes first so that an invalid piece never claims a key and pushes out a valid one.
        if (!p.Sah() || !kunci.insert(p.Kunci()).second) continue;
        tetap.push_back(p);
    }
    // The pieces were gathered from the end, so this restores their original order.
    std::reverse(tetap.begin(), tetap.end());
    if (tetap.size() > MaksPotong) tetap.resize(MaksPotong);
    r.isi = std::move(tetap);
}

std::filesystem::path ZupBengkelData::Jalur(int slot) {
    return AppFolders::shared().folderPath(AppFolder::Data) / ("bengkel_slot" + std::to_string(slot) + ".json");
}

ZupBengkelData::Rancangan ZupBengkelData::Muat(int slot) {
    Rancangan r;
    const auto jalur = Jalur(slot);
    if (!Files::exists(jalur)) return r;
    const auto teks = Files::readAll(jalur);
    if (!teks) {
        Log::warning("[Bengkel] slot " + std::to_string(slot) + " ga kebaca: file tidak bisa dibaca");
        return r;
    }
    // A file holding just null counts as an empty slot and gives no warning.
    if (StringUtil::trim(*teks) == "null") return r;
    if (!fromJson(*teks, r)) {
        Log::warning("[Bengkel] slot " + std::to_string(slot) + " ga kebaca: isinya bukan JSON rancangan");
        // A fresh design, so nothing that fromJson may have filled in before failing gets through.
        return Rancangan{};
    }
    Rapikan(r);
    return r;
}

void ZupBengkelData::Simpan(int slot, Rancangan* r) {
    if (!r) return;
    // Tidies the caller's own design, so what stays in memory matches what is written.
    Rapikan(*r);
    const auto jalur = Jalur(slot);
    // A file this build cannot read may hold a design a later one can: set it aside once, never write over it.
    if (Files::exists(jalur)) {
        const auto lama = Files::readAll(jalur);
        Rancangan uji;
        // The same tests as in Muat decide what counts as unreadable; the parsed result is thrown
        // away.
        if (!lama || (StringUtil::trim(*lama) != "null" && !fromJson(*lama, uji))) {
            auto rusak = jalur;
            rusak += ".rusak";
            if (!Files::exists(rusak) && Files::move(jalur, rusak))
                Log::warning("[Bengkel] slot " + std::to_string(slot) + " lama ga kebaca, disisihin ke " +
                             rusak.filename().string());
        }
    }
    Files::makeDirectories(jalur.parent_path());
    if (!Files::writeAll(jalur, toJson(*r)))
        Log::warning("[Bengkel] slot " + std::to_string(slot) + " gagal disimpen: file tidak bisa ditulis");
}

std::string ZupBengkelData::MapDari(std::string_view scene) {
    if (scene.empty()) return "";
    if (StringUtil::containsIgnoreCase(scene, "Bandung")) return "bandung";
    if (StringUtil::containsIgnoreCase(scene, "Sirkuit")) return "sirkuit";
    // Any other named scene counts as the city; only an empty name gives no map.
    return "kota";
}

std::string ZupBengkelData::MapSekarang() { return MapDari(SceneManager::activeScene().name()); }

std::vector<ZupBengkelData::Kavling> ZupBengkelData::BacaKavling(std::string_view teks) {
    DaftarKavling d;
    if (!fromJson(teks, d)) return {};
    return d.daftar;
}

const std::vector<ZupBengkelData::Kavling>& ZupBengkelData::SemuaKavling() {
    if (!_kavling) {
        auto aset = ZupPaket::Muat<TextAsset>(AsetKavling);
        // A missing asset is cached as an empty list, so it is not looked up again until reset.
        _kavling = aset ? BacaKavling(aset->text()) : std::vector<Kavling>{};
    }
    return *_kavling;
}

std::vector<ZupBengkelData::Kavling> ZupBengkelData::KavlingMap(const std::string& map) {
    std::vector<Kavling> out;
    for (const Kavling& k : SemuaKavling())
        if (k.map == map) out.push_back(k);
    return out;
}

std::string ZupBengkelData::Kemas(int kavling, const Rancangan& r) {
    std::string b;
    // Layout: version, gx, gz, putar, board width, name length, name, piece count, then four bytes
    // a piece. The values are not checked here, so the design should have been through Rapikan.
    b.push_back(static_cast<char>(Versi));
    b.push_back(static_cast<char>(bulat4(r.gx)));
    b.push_back(static_cast<char>(bulat4(r.gz)));
    b.push_back(static_cast<char>(static_cast<uint8_t>(r.putar)));
    b.push_back(static_cast<char>(bulat4(r.lebarPapan)));
    const size_t n = std::min<size_t>(r.nama.size(), MaksNamaByte);
    b.push_back(static_cast<char>(n));
    b.append(r.nama, 0, n);
    // Stops at 255 although more pieces may follow. Bongkar does not read it and goes by the bytes
    // that remain.
    b.push_back(static_cast<char>(std::min<size_t>(r.isi.size(), 255)));
    const auto& kat = Katalog();
    const size_t ujung = std::min<size_t>(kat.size(), 256);
    const size_t jumlah = std::min<size_t>(r.isi.size(), MaksPotong);
    for (size_t i = 0; i < jumlah; ++i) {
        const Potong& p = r.isi[i];
        // Zero means no template, as real ones start at index 9. A template unknown here or past
        // index 255 is also sent as zero and arrives as a plain piece.
        uint8_t indeks = 0;
        if (!p.prefab.empty())
            for (size_t k = JumlahJenis; k < ujung; ++k)
                if (kat[k].prefab == p.prefab) {
                    indeks = static_cast<uint8_t>(k);
                    break;
                }
        // Kind in the low four bits, then storey and side: kind 2, storey 1, side 3 gives 2 + 16 +
        // 96 = 114.
        b.push_back(static_cast<char>((p.jenis & 0x0F) | (p.lantai & 1) << 4 | (p.sisi & 3) << 5));
        b.push_back(static_cast<char>((p.x & 0x0F) | (p.z & 0x0F) << 4));
        b.push_back(static_cast<char>(static_cast<uint8_t>(p.warna)));
        b.push_back(static_cast<char>(indeks));
    }
    return std::to_string(kavling) + "|" + Base64::encode(b);
}

std::optional<ZupBengkelData::Rancangan> ZupBengkelData::Bongkar(std::string_view teks, int& kavling) {
    kavling = -1;
    // The largest text Kemas makes for a plot up to 99 is 5727 characters, from 4291 bytes, so the
    // limit leaves room.
    if (teks.empty() || teks.size() > MaksTeks) return std::nullopt;
    const size_t bar = teks.find('|');
    if (bar == std::string_view::npos || bar < 1) return std::nullopt;
    int nomor = 0;
    const auto [akhir, ec] = std::from_chars(teks.data(), teks.data() + bar, nomor);
    // The number must fill everything before the bar, so "12a|" is refused.
    if (ec != std::errc() || akhir != teks.data() + bar || nomor < 0 || nomor > MaksKavling) return std::nullopt;
    // Set before the body is read: a failure further on returns no design but still tells the
    // caller which plot it was for.
    kavling = nomor;
    const auto bytes = Base64::decode(teks.substr(bar + 1));
    // Seven bytes are the six fixed ones and the piece count, with an empty name and no pieces.
    if (!bytes || bytes->size() < 7 || (*bytes)[0] != Versi) return std::nullopt;
    const std::vector<uint8_t>& b = *bytes;
    const size_t n = b[5];
    if (b.size() < n + 7) return std::nullopt;
    Rancangan r;
    r.nama = bersihUtf8(std::string_view(reinterpret_cast<const char*>(b.data()) + 6, n));
    // The cast brings the sign back: 0xF6 is read as -10 and gives -2.5.
    r.gx = static_cast<int8_t>(b[1]) * 0.25f;
    r.gz = static_cast<int8_t>(b[2]) * 0.25f;
    r.putar = b[3];
    r.lebarPapan = b[4] * 0.25f;
    const auto& kat = Katalog();
    // A tail shorter than four bytes is ignored.
    for (size_t o = 7 + n; o + 4 <= b.size() && r.isi.size() < MaksPotong; o += 4) {
        Potong p;
        p.jenis = b[o] & 0x0F;
        p.lantai = (b[o] >> 4) & 1;
        p.sisi = (b[o] >> 5) & 3;
        p.x = b[o + 1] & 0x0F;
        p.z = b[o + 1] >> 4;
        p.warna = b[o + 2];
        const size_t indeks = b[o + 3];
        // The index counts only if the local catalogue has the same kind there. Otherwise the
        // piece stays plain, so differing catalogues cannot turn a wall into a roof.
        if (indeks >= JumlahJenis && indeks < kat.size() && kat[indeks].jenis == p.jenis) p.prefab = kat[indeks].prefab;
        r.isi.push_back(std::move(p));
    }
    // The packed fields can hold more than the design allows, such as x up to 15 or colour 255.
    // Such pieces are dropped here.
    Rapikan(r);
    return r;
}

void ZupBengkelData::reset() {
    _katalog.reset();
    _kavling.reset();
    // Added templates go as well and must be added again before the next Katalog call.
    _sumberTambahan.clear();
}

}  // namespace zup::game
