/*
 * Keeps the rider's list of named seat shapes in memory and in a JSON file in the data folder.
 * Daftar loads it on first use, from the file or else from the built-in presets, and the other
 * methods work on that one list. Each edit changes the list first and then writes all of it
 * through Simpan.
 */
#include "game/seat/JokPapasModel.h"

#include <algorithm>

#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/text/StringUtil.h"
#include "platform/text/Utf16.h"

namespace zup::game {
namespace {

// No value means not loaded yet, which is different from a loaded list that holds no models.
std::optional<std::vector<JokModelSimpan>>& daftar() {
    static std::optional<std::vector<JokModelSimpan>> d;
    return d;
}

using S = JokPapasSetelan;
// Gives the meaning of the columns in ANGKA_AWAL. The order here and there must change together,
// or presets put their numbers into the wrong fields.
constexpr std::array<float S::*, 18> kUrutanAwal{
    &S::papasDepan,  &S::papasBelakang, &S::tebal,        &S::lebar,       &S::buntut,      &S::cekung,
    &S::gembung,     &S::bevel,         &S::lancipDepan,  &S::lancipBelakang, &S::tinggiDepan, &S::lebarDepan,
    &S::lebarDudukan, &S::undakTinggi,  &S::undakPosisi,  &S::undakTajam,  &S::lebarBoncengan, &S::punuk};

std::vector<JokModelSimpan> daftarAwal() {
    std::vector<JokModelSimpan> d;
    d.reserve(JokPapasModel::BATAS);
    for (int i = 0; i < JokPapasModel::JUMLAH_AWAL; ++i) {
        JokModelSimpan m;
        m.nama = JokPapasModel::NAMA_AWAL[static_cast<size_t>(i)];
        for (size_t k = 0; k < kUrutanAwal.size(); ++k)
            m.bentuk.*kUrutanAwal[k] = JokPapasModel::ANGKA_AWAL[static_cast<size_t>(i)][k];
        d.push_back(std::move(m));
    }
    return d;
}

// The records read keep defaults for what the text lacks: drop the entries that were null or
// had no shape at all.
std::vector<JokModelSimpan> tanpaBentukDibuang(const std::string& teks, std::vector<JokModelSimpan> d) {
    // The text is parsed a second time because a finished record no longer shows whether its shape
    // was present or merely defaulted.
    auto pohon = JsonValue::parse(teks);
    const JsonValue* daftarJson = pohon && pohon->isObject() ? pohon->find("daftar") : nullptr;
    if (!daftarJson || !daftarJson->isArray()) return d;
    std::vector<JokModelSimpan> out;
    out.reserve(JokPapasModel::BATAS);
    // Record i belongs to array element i. Of an entry with a shape object, a null and an entry
    // with only a name, just the first survives; an empty shape object is enough to stay.
    for (size_t i = 0; i < d.size() && i < daftarJson->size(); ++i) {
        const JsonValue& e = daftarJson->at(i);
        const JsonValue* b = e.isObject() ? e.find("bentuk") : nullptr;
        if (b && b->isObject()) out.push_back(std::move(d[i]));
    }
    return out;
}

// Goes through Daftar, so even a first call with an index loads the list before checking it.
bool indeksSah(int i) { return i >= 0 && i < static_cast<int>(JokPapasModel::Daftar().size()); }

}  // namespace

const std::array<const char*, JokPapasModel::JUMLAH_AWAL> JokPapasModel::NAMA_AWAL{
    "Standar", "Papas", "Slim", "Roadrace", "Thailook", "Siku tebal", "Siku tipis", "Perahu", "Centang", "Roti"};

// One row per name in NAMA_AWAL, columns as in kUrutanAwal. Numbers left out at the end of a row
// are 0: the second row sets papasDepan to 0.6, papasBelakang to 0.5 and the rest to 0.
const std::array<std::array<float, 18>, JokPapasModel::JUMLAH_AWAL> JokPapasModel::ANGKA_AWAL{{
    {},
    {0.6f, 0.5f},
    {0.5f, 0.5f, 0, -0.6f, 0, 0, 0, 0.4f},
    {0.55f, 0.3f, 0, 0, 0, 0, 0, 0.7f, 0, 0.3f, 0, 0, 0, 0.5f, 0, 0.5f},
    {0.7f, 0.6f, 0, -0.3f, 0, 0.3f, 0, 0.5f},
    {0.2f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.9f, -0.2f, 1},
    {0.7f, 0.6f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.6f, -0.2f, 1},
    {0.5f, 0.5f, 0, 0, 0.6f, 0.5f, 0, 0, 0, 0, 0.9f},
    {0.6f, 0.7f, 0, 0, 0.9f, 0.6f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.3f},
    {-0.15f, 0.05f, 0, 0, 0, 0, 0.5f},
}};

std::optional<std::filesystem::path> JokPapasModel::Jalur() { return AppFolders::shared().join(AppFolder::Data, NAMA_FILE); }

// The reference is into the shared list, so it must not be used after Lupakan or Muat, which
// destroy that list.
std::vector<JokModelSimpan>& JokPapasModel::Daftar() {
    if (!daftar()) Muat();
    return *daftar();
}

void JokPapasModel::Lupakan() { daftar().reset(); }

void JokPapasModel::Muat() {
    daftar().reset();
    if (auto jalur = Jalur(); jalur && Files::exists(*jalur)) {
        auto teks = Files::readAll(*jalur);
        JokModelFile f;
        if (!teks)
            Log::warning("[JOK-PAPAS] gagal baca model: file tidak terbaca");
        else if (!fromJson(*teks, f))
            Log::warning("[JOK-PAPAS] gagal baca model: isi bukan JSON model yang sah");
        else
            daftar() = tanpaBentukDibuang(*teks, std::move(f.daftar));  // an emptied list stays empty
    }
    // Reached with no list when the file is absent, unreadable or not valid. The presets then live
    // in memory only; the file is left alone until the next Simpan.
    if (!daftar()) daftar() = daftarAwal();
    std::vector<JokModelSimpan>& d = *daftar();
    for (JokModelSimpan& m : d) {
        m.bentuk.Jepit();
        m.nama = RapikanNama(m.nama);
    }
    // Only ever shortens the list; the surplus entries disappear from the file too at the next
    // save.
    if (d.size() > static_cast<size_t>(BATAS)) d.resize(static_cast<size_t>(BATAS));
}

std::string JokPapasModel::RapikanNama(std::string_view nama) {
    std::string s;
    s.reserve(nama.size());
    for (char c : nama) {
        if (c == '\n' || c == '\r')
            s += ' ';
        else if (c != '<' && c != '>')
            s += c;
    }
    s = std::string(StringUtil::trim(s));
    // Trimmed again because the cut can end on a space: "Jok merah tua baru" is cut to "Jok merah
    // tua " and becomes "Jok merah tua". The limit counts UTF-16 units, not bytes.
    if (Utf16::length(s) > 14) s = std::string(StringUtil::trim(Utf16::truncate(s, 14)));
    return s.empty() ? "Jok" : s;
}

// A failed write only logs and returns false; the list in memory keeps its changes.
bool JokPapasModel::Simpan() {
    JokModelFile f;
    f.daftar = Daftar();
    const auto jalur = Jalur();
    if (!jalur || !Files::writeAll(*jalur, toJson(f))) {
        Log::warning("[JOK-PAPAS] gagal simpan model: tidak bisa menulis " + std::string(NAMA_FILE));
        return false;
    }
    return true;
}

void JokPapasModel::Isi(int indeks, JokPapasSetelan* setelan) {
    if (!setelan || !indeksSah(indeks)) return;
    setelan->SalinBentukDari(&Daftar()[static_cast<size_t>(indeks)].bentuk);
}

// With equal shapes in the list the lowest index wins.
int JokPapasModel::Cocok(const JokPapasSetelan* setelan) {
    if (!setelan) return -1;
    const auto& d = Daftar();
    for (size_t i = 0; i < d.size(); ++i)
        if (JokPapasSetelan::SamaBentuk(&d[i].bentuk, setelan)) return static_cast<int>(i);
    return -1;
}

// Takes the lowest free number: with 1 and 3 in use it gives "Jok saya 2". Once all thirteen are
// taken the name comes without a number and may repeat.
std::string JokPapasModel::NamaBaru() {
    const auto& d = Daftar();
    for (int n = 1; n <= 13; ++n) {
        const std::string nama = "Jok saya " + std::to_string(n);
        if (std::none_of(d.begin(), d.end(), [&](const JokModelSimpan& m) { return m.nama == nama; })) return nama;
    }
    return "Jok saya";
}

// Returns the new entry's index, or -1 for no settings or a full list. The index is returned even
// if saving fails, as the entry is in memory by then.
int JokPapasModel::Tambah(std::string_view nama, const JokPapasSetelan* setelan) {
    auto& d = Daftar();
    if (!setelan || d.size() >= static_cast<size_t>(BATAS)) return -1;
    JokModelSimpan m;
    m.nama = RapikanNama(nama);
    m.bentuk.SalinBentukDari(setelan);
    d.push_back(std::move(m));
    Simpan();
    return static_cast<int>(d.size()) - 1;
}

// Replaces the shape only; the entry keeps its name and place.
void JokPapasModel::Timpa(int indeks, const JokPapasSetelan* setelan) {
    if (!setelan || !indeksSah(indeks)) return;
    Daftar()[static_cast<size_t>(indeks)].bentuk.SalinBentukDari(setelan);
    Simpan();
}

void JokPapasModel::GantiNama(int indeks, std::string_view nama) {
    if (!indeksSah(indeks)) return;
    Daftar()[static_cast<size_t>(indeks)].nama = RapikanNama(nama);
    Simpan();
}

void JokPapasModel::Hapus(int indeks) {
    if (!indeksSah(indeks)) return;
    auto& d = Daftar();
    // Later entries move down by one, so indices held elsewhere must be renewed: after removing 1,
    // the former 2 is 1.
    d.erase(d.begin() + indeks);
    Simpan();
}

}  // namespace zup::game
