// The livery store: keys, file names, the fitted seat, the old seat key's
// migration and the orphan clean-up.
#include <algorithm>
#include <cctype>

#include "game/catalogue/MotorModManager.h"
#include "game/paint/GarageLiveryManager.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/TextFormat.h"

namespace zup::game {

// Compares only the first three characters, ignoring case: "Jok" and "JOK_2" match, while "Jo" is
// turned down by the length check before any index is read.
bool NamaAwalJok(std::string_view nama) {
    if (nama.size() < 3) return false;
    // std::tolower is undefined for negative values other than EOF, so a plain char has to pass
    // through unsigned char first.
    auto kecil = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return kecil(nama[0]) == 'j' && kecil(nama[1]) == 'o' && kecil(nama[2]) == 'k';
}

namespace {


// Takes the first match in modSlots order, or null without a bike or a matching slot. The pointer
// leads into the bike's own list and holds only as long as that list is unchanged.
const ModSlot* slotJok(const MotorModManager* motor) {
    if (!motor) return nullptr;
    for (const ModSlot& s : motor->modSlots)
        if (NamaAwalJok(NamaTipe(s.partType))) return &s;
    return nullptr;
}

std::string idMotor(const MotorModManager* motor) { return motor ? motor->motorIDString : std::string(); }

std::filesystem::path folderData() { return AppFolders::shared().folderPath(AppFolder::Data); }

}  // namespace

// Only the seat livery depends on the fitted part: with a livery name "Jok" and a fitted seat "s2"
// the segment is "Jok_s2". With no seat id it stays the plain name.
std::string GarageLiveryManager::SegmenTipeLivery(const MotorModManager* motor, LiveryType type) {
    const std::string nama(NamaLivery(type));
    if (type != LiveryType::Jok) return nama;
    const std::string jok = AmbilIDJokTerpasang(motor);
    return jok.empty() ? nama : nama + "_" + jok;
}

// Shares its id and segment with NamaFileLivery; the two differ only in the prefix case and the
// ".png". CleanupOrphanGarageFiles turns a file name back into a key on that basis, so changing
// one format alone would make it delete pictures still in use.
std::string GarageLiveryManager::KunciLivery(const MotorModManager* motor, LiveryType type) {
    return "LIVERY_" + idMotor(motor) + "_" + SegmenTipeLivery(motor, type);
}

std::string GarageLiveryManager::NamaFileLivery(const MotorModManager* motor, LiveryType type) {
    return "livery_" + idMotor(motor) + "_" + SegmenTipeLivery(motor, type) + ".png";
}

std::optional<std::filesystem::path> GarageLiveryManager::JalurFileLivery(const MotorModManager* motor,
                                                                          LiveryType type) {
    const std::string nama = NamaFileLivery(motor, type);
    // The bike and seat ids come from stored values: only a bare file name may be built.
    if (nama.find('/') != std::string::npos || nama.find('\\') != std::string::npos) return std::nullopt;
    return safeJoin(folderData(), nama);
}

// The choice is stored under the bike id, "_" and the slot's type name; an empty or absent value
// falls back to the slot's default part. The bike needs no null check of its own, since slotJok
// finds no slot without one.
std::string GarageLiveryManager::AmbilIDJokTerpasang(const MotorModManager* motor) {
    const ModSlot* slot = slotJok(motor);
    if (!slot) return {};
    const std::string kunci = motor->motorIDString + "_" + std::string(NamaTipe(slot->partType));
    std::string id = PreferenceStore::shared().getString(kunci);
    if (id.empty()) id = slot->defaultPartID;
    return id;
}

// Stricter than slotJok: the type's number must also be 100 or more. The migration uses it to
// decide whether its marker is kept per seat.
const ModSlot* GarageLiveryManager::SlotJokBaru(const MotorModManager* motor) {
    if (!motor) return nullptr;
    for (const ModSlot& s : motor->modSlots)
        if (static_cast<int>(s.partType) >= 100 && NamaAwalJok(NamaTipe(s.partType))) return &s;
    return nullptr;
}

std::optional<std::filesystem::path> GarageLiveryManager::ResolveLiveryPath(const std::string& saved) {
    if (saved.empty() || saved == NILAI_DEFAULT) return std::nullopt;
    const std::filesystem::path folder = folderData();
    const std::filesystem::path nilai(saved);
    if (!nilai.is_absolute()) return safeJoin(folder, saved);
    // Keys come back from the cloud and from setup files: an absolute path counts only
    // when it names a file of our own data folder.
    const std::filesystem::path relatif =
        nilai.lexically_normal().lexically_relative(std::filesystem::absolute(folder).lexically_normal());
    const std::string r = relatif.generic_string();
    // For a folder /d/app, "/d/app/a.png" becomes "a.png" and passes, while "/d/b/a.png" becomes
    // "../b/a.png" and is refused. Empty means no relative path exists, and "." is the folder
    // itself.
    if (r.empty() || r == "." || r.starts_with("..")) return std::nullopt;
    if (!safeJoin(folder, r)) return std::nullopt;
    return nilai;
}

// Copies the value of the shared seat key to the key of the seat fitted now. The old key stays,
// which also keeps the clean-up from removing a file named after it that the copied value may
// still point to.
void GarageLiveryManager::MigrasiKunciJokLama(const MotorModManager* motor) {
    if (!motor || motor->motorIDString.empty()) return;
    const std::string& id = motor->motorIDString;
    PreferenceStore& prefs = PreferenceStore::shared();
    const std::string lama = TextFormat::format(Culture::invariant(), "LIVERY_{0}_{1}", id, "Jok");
    if (!prefs.hasKey(lama)) return;
    const std::string baru = KunciLivery(motor, LiveryType::Jok);
    // Equal keys leave nothing to copy. Returning before the marker is written lets a later call
    // still migrate.
    if (baru == lama) return;
    std::string tanda = "LIVERY_" + id + "_Jok_MIGRATED";
    if (SlotJokBaru(motor)) tanda += "_" + AmbilIDJokTerpasang(motor);
    if (prefs.getInt(tanda, 0) == 1) return;
    // A value already under the new key wins. The marker is set either way, so removing the new
    // key later does not bring the old picture back.
    if (!prefs.hasKey(baru)) {
        prefs.setString(baru, prefs.getString(lama));
        Log::info("[LIVERY] 🪑 Migrasi livery jok '" + id + "': '" + lama + "' → '" + baru + "'.");
    }
    prefs.setInt(tanda, 1);
    ZupSimpanPrefs::Minta();
}

int GarageLiveryManager::CleanupOrphanGarageFiles() {
    const PreferenceStore& prefs = PreferenceStore::shared();
    // Unread preferences know no keys: deleting then would lose every picture.
    if (prefs.loadFailed()) return 0;
    const std::filesystem::path folder = folderData();
    if (!Files::exists(folder)) return 0;
    int dihapus = 0;
    for (const auto& path : Files::listFiles(folder, "livery_*.png")) {
        const std::string nama = path.stem().string();
        if (!nama.starts_with("livery_")) continue;
        // The prefix "livery_" is seven characters long, so "livery_m1_X.png" is looked up as
        // "LIVERY_m1_X". Only the key's presence counts, not the value stored under it.
        if (prefs.hasKey("LIVERY_" + nama.substr(7))) continue;
        if (Files::remove(path)) ++dihapus;
    }
    if (dihapus > 0)
        Log::info(TextFormat::format(Culture::invariant(), "[GARAGE-CLEANUP] Hapus {0} orphan livery file(s)", dihapus));
    return dihapus;
}

}  // namespace zup::game
