/*
 * Stores passenger looks as line-based codes, decides which passenger may ride, and lends the
 * rider's own look store to a slot while it is edited. Reading goes from a slot number through
 * SlotBoleh to KodeSlot, which gives a stored code, a database reference or a built-in look.
 * Editing is a bracket: MulaiEdit backs up the look keys, overwrites them with the slot's look and
 * reloads the avatar; SelesaiEdit captures the result and Pulihkan puts the keys back. SlotDiedit
 * and the in-memory backup are set and cleared together, while a stored copy of the backup lets
 * PenjagaBoot repair an interrupted edit.
 */
#include "game/pillion/BoncenganChar.h"

#include <exception>
#include <set>

#include "game/avatar/AvatarCustomizer.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModPartData.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiRebase.h"
#include "game/economy/ZupPremiumSewa.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/mount/RiderSystem.h"
#include "game/pillion/BoncenganDatabase.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {
namespace {

constexpr const char* kTag = "[BoncenganChar] ";
constexpr const char* kKunciPacar = "OWNED_BONCENGAN_Boncengan1";

PreferenceStore& prefs() { return PreferenceStore::shared(); }

// Filled by KodeBawaan and emptied by Reset; a function static, so it is built at first use.
std::map<int, std::string>& kodeBawaanCache() {
    static std::map<int, std::string> c;
    return c;
}

// The body of a slot code: its "Badan:" value, or the base body for none or "DEFAULT".
std::string badanDari(std::string_view kode) {
    std::string b = BoncenganChar::Nilai(kode, "Badan");
    return b.empty() || b == "DEFAULT" ? std::string("Cowok") : b;
}

std::string badanSlotTampil(int n) { return badanDari(BoncenganChar::AmbilKode(n)); }

// Lines of a code, split at line feeds.
std::vector<std::string_view> baris(std::string_view kode) {
    // The pieces are views into the given text, which must outlive them. The loop runs up to and
    // including the size, so an empty text gives one empty line and a closing line feed gives a
    // last empty one.
    std::vector<std::string_view> out;
    size_t awal = 0;
    while (awal <= kode.size()) {
        size_t akhir = kode.find(BoncenganChar::PISAH, awal);
        if (akhir == std::string_view::npos) akhir = kode.size();
        out.push_back(kode.substr(awal, akhir - awal));
        awal = akhir + 1;
    }
    return out;
}

}  // namespace

// Accepts a bare slot id or a whole Kiriman text, because only the part before the line feed is
// checked. "CHAR_2" plus a line feed and a code gives 2; "CHAR_12" gives 0, as exactly one digit
// is allowed.
int BoncenganChar::NomorSlot(std::string_view teks) {
    if (!IsID(teks)) return 0;
    std::string_view angka = teks.substr(std::string_view(AWALAN_ID).size());
    angka = angka.substr(0, angka.find(PISAH));
    if (angka.size() != 1 || angka[0] < '1' || angka[0] > '3') return 0;
    return angka[0] - '0';
}

// An out-of-range number reads as empty, so Terisi is false for it as well.
std::string BoncenganChar::AmbilKode(int n) {
    if (n < 1 || n > JUMLAH_SLOT) return {};
    return prefs().getString(KunciKode(n));
}

bool BoncenganChar::SlotSah(int s) { return (s >= 0 && s <= JUMLAH_SLOT) || (SIAP_PAKAI && IsSiap(s)); }

bool BoncenganChar::PremiumTerbuka() {
    // The hook is tested before the call because calling an empty std::function throws.
    if (kreatorLokal && kreatorLokal()) return true;
    return ZupPremiumSewa::Aktif(ID_PREMIUM);
}

bool BoncenganChar::PunyaPacar() { return prefs().getInt(kKunciPacar) == 1; }

// Stricter than SlotSah: slot 0 is a valid choice but seats nobody, and a look slot needs both
// premium and a stored code.
bool BoncenganChar::SlotBoleh(int s) {
    if (s >= 1 && s <= JUMLAH_SLOT) return PremiumTerbuka() && Terisi(s);
    if (s == SIAP_PACAR) return SIAP_PAKAI && PunyaPacar();
    if (s == SIAP_ANAK_SEKOLAH || s == SIAP_ANAK_CEWEK) return SIAP_PAKAI && PremiumTerbuka();
    return false;
}

std::string BoncenganChar::KodeSlot(int s) {
    if (!SlotBoleh(s)) return {};
    if (s >= 1 && s <= JUMLAH_SLOT) return AmbilKode(s);
    // The girlfriend is passed as a reference to her database record, not as look lines.
    if (s == SIAP_PACAR) return std::string(AWALAN_SIAP) + ID_PACAR;
    return KodeBawaan(s);
}

std::string BoncenganChar::KodeBawaan(int s) {
    const char* badan = s == SIAP_ANAK_SEKOLAH ? "AnakSekolah" : s == SIAP_ANAK_CEWEK ? "AnakCewek" : nullptr;
    // Only the two school passengers have a built-in look; other slots stop here.
    if (!badan) return {};
    auto& cache = kodeBawaanCache();
    if (auto it = cache.find(s); it != cache.end()) return it->second;
    std::string kode = std::string("Badan:") + badan;
    const GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    const ModPartData* b = db ? db->GetPartByID(badan, MotorPartType::Badan) : nullptr;
    // Built only once the catalogue holds the body, so a later call still gets its garments.
    if (!b || b->partType != MotorPartType::Badan) return kode;
    using T = MotorPartType;
    // Pointers into the body's record, paired with the type each garment id must have.
    const std::pair<T, const std::string*> bawaan[] = {{T::Atasan, &b->atasanBawaan},
                                                      {T::Bawahan, &b->bawahanBawaan},
                                                      {T::Rambut, &b->rambutBawaan},
                                                      {T::Sepatu, &b->sepatuBawaan},
                                                      {T::Tas, &b->tasBawaan}};
    for (const auto& [tipe, id] : bawaan) {
        // A garment whose id is empty, unknown or of another type gets no line, so the code names
        // only parts the catalogue knows.
        const ModPartData* item = id->empty() ? nullptr : db->GetPartByID(*id, tipe);
        if (item && item->partType == tipe) kode += std::string(1, PISAH) + std::string(NamaTipe(tipe)) + ":" + *id;
    }
    cache[s] = kode;
    return kode;
}

std::string BoncenganChar::Nilai(std::string_view kode, std::string_view tipe) {
    if (kode.empty()) return {};
    // The colon is part of the prefix, so a type name that merely begins with the wanted one does
    // not match.
    const std::string awal = std::string(tipe) + ":";
    for (std::string_view b : baris(kode))
        if (b.starts_with(awal)) return std::string(b.substr(awal.size()));
    return {};
}

std::string BoncenganChar::NamaBadan(const std::string& id) {
    const GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    const ModPartData* b = db ? db->GetPartByID(id, MotorPartType::Badan) : nullptr;
    // An unknown body, or one without a name, shows its id instead of a blank label.
    return b && !b->partName.empty() ? b->partName : id;
}

std::string BoncenganChar::IkonBadan(const std::string& id) {
    const GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    const ModPartData* b = db ? db->GetPartByID(id, MotorPartType::Badan) : nullptr;
    return b ? b->icon : std::string();
}

// A custom name wins even for an empty slot. Otherwise a filled slot adds its body's name to the
// translated "Boncengan" and the number.
std::string BoncenganChar::NamaSlot(int n) {
    std::string nama = prefs().getString(KunciNama(n));
    if (!nama.empty()) return nama;
    const std::string dasar = ZupBahasa::T("Boncengan") + " " + std::to_string(n);
    if (!Terisi(n)) return dasar;
    return dasar + " · " + NamaBadan(badanSlotTampil(n));
}

std::string BoncenganChar::LabelPendek(int n) {
    const std::string awal = std::to_string(n) + " · ";
    // Unlike NamaSlot, an empty slot shows as empty here even when it has a custom name.
    if (!Terisi(n)) return awal + ZupBahasa::T("KOSONG");
    std::string nama = prefs().getString(KunciNama(n));
    return awal + (nama.empty() ? NamaBadan(badanSlotTampil(n)) : nama);
}

std::string BoncenganChar::TandaSingkat(int s) {
    if (s == SIAP_PACAR) return "P";
    if (s == SIAP_ANAK_SEKOLAH) return "AS";
    if (s == SIAP_ANAK_CEWEK) return "AC";
    if (s <= 0) return {};
    return std::to_string(s);
}

std::string BoncenganChar::NamaSiap(int s) {
    if (s == SIAP_PACAR) return ZupBahasa::T("Pacar");
    if (s == SIAP_ANAK_SEKOLAH) return ZupBahasa::T("Anak Sekolah");
    if (s == SIAP_ANAK_CEWEK) return ZupBahasa::T("Anak Cewek");
    return {};
}

const BoncenganData* BoncenganChar::DataPacar() {
    auto db = BoncenganDatabase::Load();
    return db ? db->GetByID(ID_PACAR) : nullptr;
}

int64_t BoncenganChar::HargaPacar() {
    const BoncenganData* d = DataPacar();
    // 0 also stands for a missing record, so the price alone does not show that she is on sale;
    // BeliPacar checks the record separately.
    return d ? EkonomiRebase::Harga(d->price) : 0;
}

std::string BoncenganChar::IkonPacar() {
    const BoncenganData* d = DataPacar();
    return d ? d->icon : std::string();
}

// Already owned counts as success without a second charge. Ownership is written only after the
// money was taken, so a refused payment changes nothing.
bool BoncenganChar::BeliPacar() {
    if (PunyaPacar()) return true;
    EconomyManager* e = EconomyManager::Instance.get();
    if (!DataPacar() || !e) return false;
    const int64_t harga = HargaPacar();
    if (!e->TrySpendMoney(harga)) return false;
    prefs().setInt(kKunciPacar, 1);
    ZupSimpanPrefs::Minta();
    Log::info(std::string(kTag) + "pacar dibeli: " + std::to_string(harga) + " koin");
    Berubah.raise();
    return true;
}

std::string BoncenganChar::Kiriman(int n) { return IDSlot(n) + std::string(1, PISAH) + AmbilKode(n); }

std::string BoncenganChar::KodeDariKiriman(std::string_view teks) {
    // The limit covers the whole text, prefix included: "CHAR_2" and its line feed take 7
    // characters, leaving 3993 for the code.
    if (teks.empty() || teks.size() > size_t(MAKS_KODE)) return {};
    const size_t lf = teks.find(PISAH);
    if (lf == std::string_view::npos) return {};
    return std::string(teks.substr(lf + 1));
}

std::string BoncenganChar::KodeRiderSekarang() {
    std::string out;
    for (const std::string& b : RiderSystem::DataKostumLokal()) {
        // Line feeds go between entries only, so the code has no empty last line.
        if (!out.empty()) out += PISAH;
        out += b;
    }
    return out;
}

bool BoncenganChar::TipeChar(MotorPartType tipe) {
    for (MotorPartType t : TipeTampilan())
        if (t == tipe) return true;
    return false;
}

// Overwrites the slot with the look the rider wears now, without opening an edit.
void BoncenganChar::SimpanDariRider(int n) {
    if (n < 1 || n > JUMLAH_SLOT) return;
    const std::string kode = KodeRiderSekarang();
    prefs().setString(KunciKode(n), kode);
    ZupSimpanPrefs::Minta();
    Log::info(std::string(kTag) + "slot " + std::to_string(n) + " disimpan dari rider (badan " + badanDari(kode) + ")");
    Berubah.raise();
}

// Builds the equipped key of each named type, then the saved set and "Atur" key of each known
// body, and last the active-set key. The body worn now is read from the store, so the list must be
// made before an edit changes it.
std::vector<std::string> BoncenganChar::KunciTampilan(const std::string& badanTambahan) {
    std::vector<std::string> badan;
    auto tambah = [&](const std::string& b) {
        if (b.empty() || b == "DEFAULT") return;
        if (std::find(badan.begin(), badan.end(), b) == badan.end()) badan.push_back(b);
    };
    tambah("Cowok");
    tambah("Cewek");
    if (const GameDatabaseManager* db = GameDatabaseManager::Instance.get())
        for (const ModPartData* p : db->GetPartsByCategory(MotorPartType::Badan))
            if (p) tambah(p->id);
    tambah(prefs().getString(AvatarCustomizer::KunciPakai(MotorPartType::Badan)));
    // Covers a slot whose body is not in the catalogue; its keys are written during the edit and
    // need a backup too.
    tambah(badanTambahan);
    std::vector<std::string> kunci;
    for (int i = 0; i < kJumlahTipe; ++i)
        if (auto nama = NamaTipe(MotorPartType(i)); !nama.empty()) kunci.push_back("EQUIPPED_" + std::string(nama));
    for (const std::string& b : badan) {
        for (int i = 0; i < kJumlahTipe; ++i)
            if (auto nama = NamaTipe(MotorPartType(i)); !nama.empty())
                kunci.push_back("SIMPAN_" + b + "_" + std::string(nama));
        kunci.push_back(AvatarCustomizer::KunciAtur(b));
    }
    kunci.push_back(AvatarCustomizer::KUNCI_SET_AKTIF);
    return kunci;
}

// Refuses while another edit is open, since a second backup would record the edited look as the
// rider's own.
bool BoncenganChar::MulaiEdit(int n, AvatarCustomizer* rider) {
    if (!FITUR_AKTIF || SlotDiedit != 0 || !Terisi(n) || !rider) return false;
    const std::string kode = AmbilKode(n);
    const std::string badan = badanDari(kode);
    std::string teks = AWAL_SLOT + std::to_string(n);
    std::map<std::string, std::optional<std::string>> peta;
    for (const std::string& k : KunciTampilan(badan)) {
        if (peta.count(k)) continue;
        if (prefs().hasKey(k)) {
            std::string v = prefs().getString(k, PENANDA);
            // A number (not a text) is neither backed up nor restored.
            if (v == PENANDA) continue;
            // Each line is the key, a tab and a flag: "1" followed by the text, or "0" for an
            // absent key. A stored "Cewek" becomes "1Cewek", and an empty text stays distinct from
            // no key.
            teks += PISAH + k + "\t1" + v;
            peta.emplace(k, std::move(v));
        } else {
            teks += PISAH + k + "\t0";
            peta.emplace(k, std::nullopt);
        }
    }
    // The backup is saved to the store before the first look key changes, so a crash at any later
    // point still finds it.
    prefs().setString(KUNCI_CADANGAN, teks);
    prefs().save();
    const size_t jumlah = peta.size();
    cadangan_ = std::move(peta);
    SlotDiedit = n;
    std::optional<std::string> atur;
    for (std::string_view b : baris(kode)) {
        const size_t titik = b.find(':');
        // Lines without a type name before the colon are skipped.
        if (titik == std::string_view::npos || titik == 0) continue;
        const std::string_view tipe = b.substr(0, titik);
        const std::string id(b.substr(titik + 1));
        if (tipe == "Atur") {
            // Held back until after the loop, because its key is built from the body and not from
            // this line's type.
            atur = id;
            continue;
        }
        auto t = TipeDariNama(tipe);
        // Unknown names and types outside the look set never reach the store.
        if (!t || !TipeChar(*t)) continue;
        if (id.empty() || id == "DEFAULT") prefs().deleteKey(AvatarCustomizer::KunciPakai(*t));
        else prefs().setString(AvatarCustomizer::KunciPakai(*t), id);
    }
    // Written after the loop so that a code with no body line, or with "DEFAULT", ends on the base
    // body; the loop alone would leave the key deleted or unchanged.
    prefs().setString(AvatarCustomizer::KunciPakai(MotorPartType::Badan), badan);
    prefs().setString(AvatarCustomizer::KUNCI_SET_AKTIF, badan);
    if (atur) prefs().setString(AvatarCustomizer::KunciAtur(badan), *atur);
    else prefs().deleteKey(AvatarCustomizer::KunciAtur(badan));
    MuatUlang(rider);
    Log::info(std::string(kTag) + "edit slot " + std::to_string(n) + " dimulai (badan " + badan + ", " +
              std::to_string(jumlah) + " kunci dicadangkan)");
    Berubah.raise();
    return true;
}

void BoncenganChar::MuatUlang(AvatarCustomizer* rider) {
    try {
        // An open garage preview is cancelled before the saved look is loaded. An exception ends
        // the reload with a warning, but the save request below still goes out.
        if (GarageUIManager* g = GarageUIManager::Instance.get()) g->CancelPreview();
        if (rider) {
            rider->LoadSavedVisuals();
            rider->TerapkanAtur();
            rider->RefreshBadan();
        }
    } catch (const std::exception& e) {
        Log::warning(std::string(kTag) + "muat ulang avatar: " + e.what());
    }
    ZupSimpanPrefs::Minta();
}

void BoncenganChar::SelesaiEdit(bool simpan, AvatarCustomizer* rider) {
    // A leftover stored backup is restored even with no edit open; slot 0 then keeps anything from
    // being saved to a slot.
    if (SlotDiedit == 0 && !prefs().hasKey(KUNCI_CADANGAN)) return;
    const int slot = SlotDiedit;
    // The look has to be captured before Pulihkan, which puts the rider's keys back and resets
    // SlotDiedit; the slot number is copied above for the same reason.
    if (slot != 0 && simpan) prefs().setString(KunciKode(slot), KodeRiderSekarang());
    Pulihkan();
    if (rider) MuatUlang(rider);
    Log::info(std::string(kTag) + "edit slot " + std::to_string(slot) + " selesai (" +
              (simpan && slot != 0 ? "disimpan" : "tidak disimpan") + ")");
    Berubah.raise();
}

void BoncenganChar::Pulihkan() {
    const std::string teks = prefs().getString(KUNCI_CADANGAN);
    if (!teks.empty()) {
        for (std::string_view b : baris(teks)) {
            if (b.starts_with(AWAL_SLOT)) continue;
            const size_t tab = b.find('\t');
            // A line needs a key, a tab and a flag character; others are skipped.
            if (tab == std::string_view::npos || tab == 0 || tab + 1 >= b.size()) continue;
            const std::string kunci(b.substr(0, tab));
            if (b[tab + 1] == '1') prefs().setString(kunci, b.substr(tab + 2));
            else prefs().deleteKey(kunci);
        }
    }
    // Removed only after every key is back. If the run is cut short before that, the backup can be
    // replayed with the same result.
    prefs().deleteKey(KUNCI_CADANGAN);
    prefs().save();
    ZupSimpanPrefs::Minta();
    cadangan_.reset();
    SlotDiedit = 0;
}

void BoncenganChar::PenjagaBoot() {
    cadangan_.reset();
    SlotDiedit = 0;
    // A backup found at start-up means the last edit never reached its end.
    if (prefs().hasKey(KUNCI_CADANGAN)) {
        Pulihkan();
        Log::warning(std::string(kTag) + "🛟 Ditemukan edit boncengan yang belum selesai → tampilan rider dipulihkan.");
    }
    // Drops the earlier handler first, so a repeated call leaves one registration and an edit is
    // not ended twice.
    if (sceneTerdaftar_) SceneManager::sceneLoaded().remove(tokenScene_);
    tokenScene_ = SceneManager::sceneLoaded().add([](Scene, LoadSceneMode mode) {
        SaatSceneDimuat(mode == LoadSceneMode::Single);
    });
    sceneTerdaftar_ = true;
}

void BoncenganChar::SaatSceneDimuat(bool tunggal) {
    // Only a load that replaces the scene ends the edit, and it keeps the changes; no avatar is
    // passed, so nothing is reloaded. An additive load leaves the edit running.
    if (tunggal && SlotDiedit != 0) SelesaiEdit(true, nullptr);
}

// Lets a reader see the rider's real look during an edit. On false both outputs are left
// untouched; true with ada false means the key did not exist before.
bool BoncenganChar::NilaiCadangan(std::string_view kunci, std::string& nilai, bool& ada) {
    if (SlotDiedit == 0 || !cadangan_) return false;
    auto it = cadangan_->find(std::string(kunci));
    if (it == cadangan_->end()) return false;
    ada = it->second.has_value();
    nilai = ada ? *it->second : std::string();
    return true;
}

// Touches memory only: the stored backup and the scene registration stay.
void BoncenganChar::Reset() {
    cadangan_.reset();
    SlotDiedit = 0;
    kodeBawaanCache().clear();
}

}  // namespace zup::game
