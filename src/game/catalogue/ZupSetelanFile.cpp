/*
 * Packs one bike's preferences and small data files into a signed, compressed setup file, and
 * checks and applies such a file to the same or another bike. Ekspor runs Buat, writes the bytes
 * to a temporary file and hands that to the gallery; Impor lets a file be picked and passes its
 * bytes to Terapkan. Both directions use '#' patterns: bentukPagar takes the bike id out of a key,
 * ganti puts one in, and kunciKeluarga decides which patterns are allowed. The signing key and the
 * family list are shared, changeable state, so set them up before making or reading files.
 */
#include "game/catalogue/ZupSetelanFile.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/MotorIDDatabase.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/MotorPartType.h"
#include "platform/core/Core.h"
#include "platform/compress/GZip.h"
#include "platform/core/Resources.h"
#include "platform/crypto/Hash.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/gallery/Gallery.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/log/Log.h"
#include "platform/text/TextFormat.h"
#include "platform/prefs/PreferenceFile.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {
namespace {

// Built-in value of the key setting; the game's released files are signed with it.
constexpr std::string_view kKunciBawaan = "ZupSetelanMotor#2024-kunci-bawaan";
// Offset of the gzip data: 11 bytes of magic and 32 of signature make 43.
constexpr std::size_t kKepala = ZupSetelanFile::MAGIC.size() + ZupSetelanFile::UKURAN_HMAC;
// The packed JSON cannot sensibly be larger than the JSON itself plus gzip's framing.
constexpr std::size_t kMaksMasukan = kKepala + ZupSetelanFile::MAKS_JSON + (64u << 10);

// Built on first use, so the key can be asked for at any point of startup. Callers get a
// reference, and AturKunci writes through it.
std::string& kunci() {
    static std::string k(kKunciBawaan);
    return k;
}

// Prefixes that may stand before a bike id. TambahKeluarga appends to this same list, so an added
// family counts for both export and import.
std::vector<std::string>& keluarga() {
    static std::vector<std::string> k = {"COLOR_",   "FINISH_",  "CATSLOT_",    "LIVERY_",     "HEIGHT_",
                                         "MOUNTING_", "VELGW_",  "BANTEBAL_",   "VELGORI_",    "BUSHSET_",
                                         "PADDOCKSET_", "UBSET_", "LAKBAN_",    "JERIGEN_",    "LIGHT_",
                                         "ENGINE_",  "DYNO_",    "BONCKURSI_",  "EQUIPPED_BONCENGAN_"};
    return k;
}

// Explicit ASCII ranges keep the answer independent of the locale; '#', '.' and path separators
// all fail.
bool hurufAman(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Bike ids end up in key and file names: letters, digits, '_' and '-' only.
bool idAman(std::string_view id) {
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), hurufAman);
}

// A key with "#" for the bike id that belongs to one of the bike's families.
bool kunciKeluarga(std::string_view k) {
    // Part keys have no prefix, so the text after "#_" must be a part type that TipeDariNama
    // knows.
    if (k.starts_with("#_")) return TipeDariNama(k.substr(2)).has_value();
    for (const auto& p : keluarga()) {
        if (!k.starts_with(p)) continue;
        std::string_view rest = k.substr(p.size());
        // Goes on instead of refusing, because a longer family prefix later in the list may still
        // fit.
        if (!rest.starts_with('#')) continue;
        rest.remove_prefix(1);
        // "COLOR_#" passes here and "COLOR_#_Body" below. "COLOR_#Body" and "COLOR_#_" are
        // refused, since a suffix needs '_' and at least one character after it.
        if (rest.empty()) return true;
        if (rest.front() != '_' || rest.size() < 2) return false;
        return std::all_of(rest.begin() + 1, rest.end(), hurufAman);
    }
    return false;
}

// The "#" form of a real key of this bike; empty when the key is not one of its family keys.
std::string bentukPagar(const std::string& k, const std::string& id) {
    std::string out;
    if (k.starts_with(id + "_")) {
        out = "#" + k.substr(id.size());
    } else {
        for (const auto& p : keluarga()) {
            // The id must be followed by '_' or the end of the key, or "COLOR_BEATX" would count
            // as a key of "BEAT". "COLOR_BEAT_Body" becomes "COLOR_#_Body".
            if (k.starts_with(p + id) && (k.size() == p.size() + id.size() || k[p.size() + id.size()] == '_')) {
                out = p + "#" + k.substr(p.size() + id.size());
                break;
            }
        }
    }
    // The result goes through the same test that import uses, so a key is exported only as a
    // pattern kunciKeluarga accepts.
    return !out.empty() && kunciKeluarga(out) ? out : std::string{};
}

// The other listed bike a concrete key also belongs to ("COLOR_BEAT_X_Body" is
// "BEAT_X"'s colour as much as a "BEAT" key); null when it is this bike's alone.
const std::string* milikMotorLain(const std::string& k, const std::string& id) {
    for (const auto& e : MotorIDDatabase::Instance().entries) {
        // The result points into the database entry and is no copy, so use it before the entries
        // change.
        if (e.motorID != id && !bentukPagar(k, e.motorID).empty()) return &e.motorID;
    }
    return nullptr;
}

// With id "BEAT", "COLOR_#_Body" gives "COLOR_BEAT_Body".
std::string ganti(std::string_view pola, const std::string& id) {
    std::string out;
    for (char c : pola) {
        if (c == '#')
            out += id;
        else
            out += c;
    }
    return out;
}

// Compares the whole name: "fitment_#.json" passes, while a name with a folder or another ending
// does not, so a setup cannot choose its own path.
bool berkasDikenal(std::string_view nama) {
    for (const auto& p : ZupSetelanFile::PrefixBerkas())
        if (nama == p + "#.json") return true;
    return false;
}

// Gathers the differing bits of all bytes instead of stopping at the first mismatch, so the time
// taken does not show how much of a signature matched. Only a length difference returns early.
bool samaWaktuTetap(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char d = 0;
    for (size_t i = 0; i < a.size(); ++i) d |= static_cast<unsigned char>(a[i] ^ b[i]);
    return d == 0;
}

// Gives the 32 raw bytes, not hex text, under the key set at the moment of the call. Once
// AturKunci changes the key, files signed under the old one no longer match.
std::string tandaTangan(std::string_view isi) {
    const auto h = Hash::hmacSha256(kunci(), isi);
    return std::string(reinterpret_cast<const char*>(h.data()), h.size());
}

// A refusal keeps its pattern and values apart, so the screen can show it in the player's
// language; the log and `pesan` carry the Indonesian text.
ZupSetelanFile::Hasil gagal(std::string pola, std::vector<std::string> isian = {}) {
    ZupSetelanFile::Hasil h;
    // The text is formatted before the moves below, which take both inputs away.
    std::vector<FormatArg> args(isian.begin(), isian.end());
    h.pesan = TextFormat::formatList(Culture::invariant(), pola, args);
    h.pola = std::move(pola);
    h.isian = std::move(isian);
    return h;
}

// For a file that was turned down: adds a log warning. Picking nothing and a busy picker use gagal
// directly and are not logged here.
ZupSetelanFile::Hasil tolak(std::string pola, std::vector<std::string> isian = {}) {
    ZupSetelanFile::Hasil h = gagal(std::move(pola), std::move(isian));
    Log::warning("[ZupSetelan] berkas setelan ditolak: " + h.pesan);
    return h;
}

// A checked preference under its real key, '#' already replaced, held until the whole setup has
// passed.
struct Nilai {
    std::string kunci;
    PreferenceValue nilai;
};

// An embedded file under its real name, held in memory for the same reason.
struct Berkas {
    std::string nama;
    std::string isi;
};

}  // namespace

// Refers to the live key, so a later AturKunci shows through a reference kept from here.
const std::string& ZupSetelanFile::Kunci() { return kunci(); }

void ZupSetelanFile::AturKunci(std::string k) { kunci() = k.empty() ? std::string(kKunciBawaan) : std::move(k); }

bool ZupSetelanFile::MuatPengaturan() {
    auto t = Resources::load<TextAsset>(SUMBER_KUNCI);
    if (!t) return false;
    auto json = JsonValue::parse(t->text());
    const JsonValue* v = json ? json->find("kunci") : nullptr;
    auto s = v ? v->asString() : std::nullopt;
    // Broken JSON, a missing "kunci", a value that is not text and empty text all end here, with
    // the current key untouched. A missing resource returned earlier without a warning.
    if (!s || s->empty()) {
        Log::warning("[ZupSetelan] key setting is malformed; the built-in key stays");
        return false;
    }
    AturKunci(std::string(*s));
    return true;
}

const std::vector<std::string>& ZupSetelanFile::Keluarga() { return keluarga(); }

void ZupSetelanFile::TambahKeluarga(std::string prefix) {
    // An empty prefix would make the bare pattern "#" pass as a family key.
    if (prefix.empty() || std::find(keluarga().begin(), keluarga().end(), prefix) != keluarga().end()) return;
    keluarga().push_back(std::move(prefix));
}

const std::vector<std::string>& ZupSetelanFile::PrefixBerkas() {
    static const std::vector<std::string> p = {"fitment_", "trondol_", "steering_", "jokpapas_"};
    return p;
}

std::filesystem::path ZupSetelanFile::FolderData() {
    if (folderDataUji) return *folderDataUji;
    return AppFolders::shared().folder(AppFolder::Data).value_or(AppFolders::shared().folderPath(AppFolder::Data));
}

void ZupSetelanFile::Reset() {
    folderDataUji.reset();
    AturKunci({});
    static const std::vector<std::string> bawaan = keluarga();
    keluarga() = bawaan;
}

std::optional<std::string> ZupSetelanFile::Buat(std::string_view motorIdView, std::string_view motorName) {
    const std::string id(motorIdView);
    if (!idAman(id)) {
        Log::warning("[ZupSetelan] no setup file for an unsafe bike id");
        return std::nullopt;
    }
    const PreferenceEntries entri = CatalogueServices::Prefs().entries();
    JsonWriter w;
    w.beginObject();
    w.key("format");
    w.writeString("ZUPSETELAN");
    w.key("versi");
    w.writeInt(1);
    w.key("motorID");
    w.writeString(id);
    w.key("motorName");
    w.writeString(motorName);
    w.key("nilai");
    w.beginArray();
    for (const auto& [k, v] : entri) {
        const std::string pagar = bentukPagar(k, id);
        if (pagar.empty()) continue;
        w.beginObject();
        w.key("k");
        w.writeString(pagar);
        w.key("t");
        if (auto* i = std::get_if<std::int32_t>(&v)) {
            w.writeString("i");
            w.key("v");
            w.writeInt(*i);
        } else if (auto* f = std::get_if<float>(&v)) {
            w.writeString("f");
            w.key("v");
            w.writeFloat(*f);
        } else {
            // Relies on the value being text when it is neither integer nor float; std::get throws
            // if PreferenceValue ever holds another type.
            w.writeString("s");
            w.key("v");
            w.writeString(std::get<std::string>(v));
        }
        w.endObject();
    }
    w.endArray();
    w.key("berkas");
    w.beginArray();
    for (const auto& p : PrefixBerkas()) {
        const std::string nama = p + id + ".json";
        auto jalur = safeJoin(FolderData(), nama);
        if (!jalur) continue;
        auto ukuran = Files::size(*jalur);
        // A bike need not have each of these files, so one without a size is skipped quietly.
        if (!ukuran) continue;
        // Exactly 2 MiB still goes in. A larger file is left out because Terapkan would refuse the
        // whole setup over it.
        if (*ukuran > MAKS_BERKAS) {
            Log::warning("[ZupSetelan] " + nama + " is larger than 2 MiB and is left out");
            continue;
        }
        auto isi = Files::readAll(*jalur);
        if (!isi) continue;
        w.beginObject();
        w.key("nama");
        w.writeString(p + "#.json");
        w.key("isi");
        w.writeString(*isi);
        w.endObject();
    }
    w.endArray();
    w.endObject();
    const std::string json = w.take();
    // Four files of 2 MiB already fill the 8 MiB, so with the JSON around them the export is given
    // up. Terapkan unpacks with the same limit.
    if (json.size() > MAKS_JSON) {
        Log::warning("[ZupSetelan] the setup of " + id + " is larger than 8 MiB");
        return std::nullopt;
    }
    const std::string isi = GZip::compress(json);
    // The signature covers the compressed bytes, which lets Terapkan check it before unpacking.
    return std::string(MAGIC) + tandaTangan(isi) + isi;
}

// Works in two stages: everything is parsed, checked and collected in nilai and berkas, and only
// then are files and preferences written. A new check belongs before the first write, or a refusal
// could leave half a setup behind. Stored keys that the setup does not mention keep their values.
ZupSetelanFile::Hasil ZupSetelanFile::Terapkan(std::string_view bytes, std::string_view targetMotorId) {
    if (bytes.size() < MAGIC.size() || bytes.substr(0, MAGIC.size()) != MAGIC) return tolak("bukan berkas setelan motor");
    // Exactly 43 bytes is a header with nothing behind it, so that counts as cut short too.
    if (bytes.size() <= kKepala) return tolak("berkasnya terpotong");
    // The limit is 43 + 8388608 + 65536 = 8454187 bytes, tested before any hashing.
    if (bytes.size() > kMaksMasukan) return tolak("berkasnya kebesaran");
    const std::string_view tanda = bytes.substr(MAGIC.size(), UKURAN_HMAC);
    const std::string_view isi = bytes.substr(kKepala);
    // Nothing is unpacked or parsed until the signature matches.
    if (!samaWaktuTetap(tanda, tandaTangan(isi))) return tolak("tanda tangan berkasnya tidak cocok");
    // The cap is on the unpacked size, since a small gzip stream can expand enormously.
    auto json = GZip::decompress(isi, MAKS_JSON);
    if (!json) return tolak("berkasnya terpotong, rusak atau kebesaran");
    auto akar = JsonValue::parse(*json);
    if (!akar || !akar->isObject()) return tolak("isi berkasnya rusak");

    const JsonValue* vId = akar->find("motorID");
    auto idFile = vId ? vId->asString() : std::nullopt;
    // The id in the file must be well formed even when a target replaces it.
    if (!idFile || !idAman(*idFile)) return tolak("id motor di berkas tidak aman");
    // With target "BEAT_X", a "#_Silencer" taken from "BEAT" is stored as "BEAT_X_Silencer".
    const std::string id = targetMotorId.empty() ? std::string(*idFile) : std::string(targetMotorId);
    if (!idAman(id)) return tolak("id motor tujuan tidak aman");
    // Keys are the bike id plus a family: an id that is no bike ("OWNED",
    // "ENGINE_OVERHEAT") would turn them into other features' keys.
    if (!MotorIDDatabase::Cari(id)) return tolak("berkas menyebut motor yang tidak ada di game: {0}", {id});

    std::vector<Nilai> nilai;
    if (const JsonValue* arr = akar->find("nilai")) {
        if (!arr->isArray()) return tolak("nilai di berkasnya rusak");
        for (size_t i = 0; i < arr->size(); ++i) {
            const JsonValue& e = arr->at(i);
            const JsonValue* k = e.find("k");
            const JsonValue* t = e.find("t");
            const JsonValue* v = e.find("v");
            auto ks = k ? k->asString() : std::nullopt;
            auto ts = t ? t->asString() : std::nullopt;
            if (!ks || !ts || !v) return tolak("nilai di berkasnya rusak");
            if (!kunciKeluarga(*ks)) return tolak("berkas memuat kunci di luar setelan motor: {0}", {std::string(*ks)});
            Nilai n;
            // The clash test needs the real key: "COLOR_#_X_Body" is an allowed pattern, but for
            // "BEAT" it becomes "COLOR_BEAT_X_Body", which a listed "BEAT_X" also claims.
            n.kunci = ganti(*ks, id);
            if (const std::string* lain = milikMotorLain(n.kunci, id))
                return tolak("berkas memuat kunci motor lain ({0}): {1}", {*lain, n.kunci});
            if (*ts == "s") {
                auto s = v->asString();
                if (!s) return tolak("nilai di berkasnya rusak");
                n.nilai = std::string(*s);
            } else if (*ts == "i") {
                // Read as 64 bits first, so 2147483648 fails the range test instead of wrapping to
                // a negative number.
                auto x = v->asInt64();
                if (!x || *x < INT32_MIN || *x > INT32_MAX) return tolak("nilai di berkasnya rusak");
                n.nilai = static_cast<std::int32_t>(*x);
            } else if (*ts == "f") {
                auto x = v->asFloat();
                if (!x || !std::isfinite(*x)) return tolak("nilai di berkasnya rusak");
                n.nilai = *x;
            } else {
                return tolak("nilai di berkasnya rusak");
            }
            nilai.push_back(std::move(n));
        }
    }

    std::vector<Berkas> berkas;
    if (const JsonValue* arr = akar->find("berkas")) {
        if (!arr->isArray()) return tolak("berkas sisipannya rusak");
        for (size_t i = 0; i < arr->size(); ++i) {
            const JsonValue& e = arr->at(i);
            const JsonValue* n = e.find("nama");
            const JsonValue* s = e.find("isi");
            auto ns = n ? n->asString() : std::nullopt;
            auto is = s ? s->asString() : std::nullopt;
            if (!ns || !is) return tolak("berkas sisipannya rusak");
            if (!berkasDikenal(*ns)) return tolak("berkas menyisipkan berkas yang tidak boleh ditulis: {0}", {std::string(*ns)});
            if (is->size() > MAKS_BERKAS) return tolak("ada berkas sisipan lebih dari 2 MiB");
            const std::string nama = ganti(*ns, id);
            if (!safeJoin(FolderData(), nama)) return tolak("ada berkas sisipan yang keluar dari folder data");
            berkas.push_back({nama, std::string(*is)});
        }
    }

    // Everything checked: files first, each kept so a failed write puts the others back.
    const std::filesystem::path folder = FolderData();
    // A setup with preferences only never needs the folder, so it is not created for one.
    if (!berkas.empty() && !Files::makeDirectories(folder)) return tolak("folder data tidak bisa ditulis");
    std::vector<std::pair<std::filesystem::path, std::optional<std::string>>> lama;
    for (const auto& b : berkas) {
        // Dereferenced without a test because the same name passed safeJoin in the checking stage.
        const std::filesystem::path jalur = *safeJoin(folder, b.nama);
        // Kept before the write, so the undo also covers the file whose write fails halfway. An
        // empty optional means there was nothing to keep, and the undo removes that file.
        lama.emplace_back(jalur, Files::readAll(jalur));
        if (!Files::writeAll(jalur, b.isi)) {
            // Backwards matters when a name occurs twice: the second record holds the first one's
            // new text, and the first record, restored last, brings the original back.
            for (auto it = lama.rbegin(); it != lama.rend(); ++it) {
                if (it->second)
                    Files::writeAll(it->first, *it->second);
                else
                    Files::remove(it->first);
            }
            return tolak("ada berkas sisipan yang gagal ditulis");
        }
    }
    // Preferences come after the files because no step from here on can refuse the setup, so
    // nothing would undo them.
    PreferenceStore& prefs = CatalogueServices::Prefs();
    for (const auto& n : nilai) {
        if (auto* i = std::get_if<std::int32_t>(&n.nilai))
            prefs.setInt(n.kunci, *i);
        else if (auto* f = std::get_if<float>(&n.nilai))
            prefs.setFloat(n.kunci, *f);
        else
            prefs.setString(n.kunci, std::get<std::string>(n.nilai));
    }
    CatalogueServices::MintaSimpan();
    // Bikes of that id on show fit their new parts at once (AI bikes keep their defaults).
    for (MotorModManager* m : findObjectsOfType<MotorModManager>(true))
        if (m->motorIDString == id && !m->modeAI) m->MuatPartTersimpan();
    // Runs after the preferences are set and the bikes refitted, so a feature reading them here
    // sees the new values.
    if (setelahTerapkan) setelahTerapkan(id);
    Hasil h;
    h.ok = true;
    h.motorID = id;
    // Counts entries in the file: a key listed twice counts twice, and its later value is the one
    // stored.
    h.jumlahKunci = static_cast<int>(nilai.size());
    h.jumlahBerkas = static_cast<int>(berkas.size());
    Log::info("[ZupSetelan] setup applied to " + id);
    return h;
}

void ZupSetelanFile::Ekspor(std::string_view motorId, std::string_view motorName,
                            std::function<void(bool ok, const std::string& pesan)> done) {
    auto bytes = Buat(motorId, motorName);
    auto temp = bytes ? AppFolders::shared().join(AppFolder::Temp, "setelan_ekspor.zup") : std::nullopt;
    if (!bytes || !temp || !Files::writeAll(*temp, *bytes)) {
        if (done) done(false, "the setup file could not be made");
        return;
    }
    std::string nama = motorName.empty() ? std::string(motorId) : std::string(motorName);
    // The name becomes a file name, so separators and NUL are replaced: "A/B" is exported as
    // "A_B.zup".
    std::replace_if(nama.begin(), nama.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; }, '_');
    // The callback owns copies of done and the path, so it does not depend on this call still
    // running.
    Gallery::shared().exportFile(*temp, nama + std::string(EKSTENSI), [done, path = *temp](bool ok, const std::string& hasil) {
        // The temporary copy goes whether the export worked or not.
        Files::remove(path);
        if (done) done(ok, ok ? hasil : std::string("ekspor dibatalkan"));
    });
}

// The target is copied into a string because the callback may run after the caller's view has
// ended.
void ZupSetelanFile::Impor(std::string_view targetMotorId, std::function<void(const Hasil&)> done) {
    const std::string target(targetMotorId);
    const bool buka = Gallery::shared().pickFile("application/octet-stream", [target, done](const std::string& path) {
        Hasil h;
        if (path.empty()) {
            // Choosing nothing is no fault of a file, hence gagal and no warning.
            h = gagal("tidak ada berkas yang dipilih");
        } else if (auto ukuran = Files::size(path); !ukuran || *ukuran > kMaksMasukan) {
            // The size is tested before reading, so an oversized file is refused without being
            // loaded.
            h = tolak(ukuran ? "berkasnya kebesaran" : "berkasnya tidak bisa dibaca");
        } else if (auto bytes = Files::readAll(path)) {
            h = Terapkan(*bytes, target);
        } else {
            h = tolak("berkasnya tidak bisa dibaca");
        }
        if (done) done(h);
    });
    // A false return means the picker did not open, and done is told so here.
    if (!buka && done) {
        Hasil h;
        h = gagal("pemilih berkas lagi sibuk");
        done(h);
    }
}

}  // namespace zup::game
