/*
 * Loads and saves the seat records of one bike as a JSON file whose name is built from the bike
 * id. The id is checked before a path is made, and both directions read through bacaFile, which
 * tells apart why a read gave nothing. Saving reads the current list, changes the one record and
 * writes the list back, so records of other seats survive.
 */
#include "game/seat/JokPapasSimpan.h"

#include <algorithm>

#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {

// Simpan stops only on GagalBaca; TidakAda and Rusak both let it go on with an empty list.
enum class Baca { TidakAda, Terbaca, GagalBaca, Rusak };

Baca bacaFile(const std::filesystem::path& jalur, JokPapasFile& out) {
    if (!Files::exists(jalur)) return Baca::TidakAda;
    auto teks = Files::readAll(jalur);
    if (!teks) {
        Log::warning("[JOK-PAPAS] gagal baca " + jalur.string() + ": file tidak terbaca");
        return Baca::GagalBaca;
    }
    // Parsing goes into a local record, so out keeps its old content when the JSON is refused.
    JokPapasFile f;
    if (!fromJson(*teks, f)) {
        Log::warning("[JOK-PAPAS] gagal baca " + jalur.string() + ": isi bukan JSON seat yang sah");
        return Baca::Rusak;
    }
    out = std::move(f);
    return Baca::Terbaca;
}

}  // namespace

bool JokPapasSimpan::IdAman(std::string_view id) {
    // The model id is refused because AWALAN + "_model" + ".json" gives "jokpapas__model.json",
    // the file of the named shapes.
    if (id.empty() || id == ID_MODEL || id.find("..") != std::string_view::npos) return false;
    return std::none_of(id.begin(), id.end(), [](char c) {
        // Without the unsigned step, UTF-8 bytes from 0x80 up could be negative as char and would
        // count as control characters.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F || std::string_view("/\\<>:\"|?*").find(c) != std::string_view::npos;
    });
}

std::optional<std::filesystem::path> JokPapasSimpan::JalurFile(std::string_view idMotor) {
    if (!IdAman(idMotor)) return std::nullopt;
    return AppFolders::shared().join(AppFolder::Data, AWALAN + std::string(idMotor) + ".json");
}

std::optional<JokPapasFile> JokPapasSimpan::MuatFile(std::string_view idMotor) {
    const auto jalur = JalurFile(idMotor);
    if (!jalur) return std::nullopt;
    JokPapasFile f;
    if (bacaFile(*jalur, f) != Baca::Terbaca) return std::nullopt;
    return f;
}

std::optional<JokPapasSetelan> JokPapasSimpan::Muat(std::string_view idMotor, std::string_view idJok) {
    auto f = MuatFile(idMotor);
    if (!f) return std::nullopt;
    const std::string id = idJok.empty() ? std::string(ID_BAWAAN) : std::string(idJok);
    for (JokPapasSetelan& s : f->daftar)
        if (s.idJok == id) {
            s.Jepit();
            return s;
        }
    if (id == ID_BAWAAN) return std::nullopt;
    // Settings made on the bike's own seat go with a fitted seat part until it has its own.
    for (JokPapasSetelan& s : f->daftar)
        if (s.idJok == ID_BAWAAN) {
            // Only the loaded copy gets the new id; the file gains a record for this seat when
            // Simpan is called with it.
            s.idJok = id;
            s.Jepit();
            return s;
        }
    return std::nullopt;
}

bool JokPapasSimpan::Simpan(std::string_view idMotor, JokPapasSetelan setelan) {
    if (idMotor.empty()) return false;
    const auto jalur = JalurFile(idMotor);
    if (!jalur) {
        Log::warning("[JOK-PAPAS] gagal simpan jokpapas_" + std::string(idMotor) + ".json: id motor bukan nama file");
        return false;
    }
    if (setelan.idJok.empty()) setelan.idJok = ID_BAWAAN;
    // Limiting comes before the Bawaan test, because it can turn a record into a default one:
    // motif 3 becomes 0, and the record is then removed instead of stored.
    setelan.Jepit();
    JokPapasFile f;
    // A file that is there but cannot be read now holds other seats too: never overwrite it.
    if (bacaFile(*jalur, f) == Baca::GagalBaca) {
        Log::warning("[JOK-PAPAS] gagal simpan " + jalur->string() + ": file lama tidak terbaca, tidak ditimpa");
        return false;
    }
    auto ada = std::find_if(f.daftar.begin(), f.daftar.end(),
                            [&](const JokPapasSetelan& s) { return s.idJok == setelan.idJok; });
    if (!setelan.Bawaan()) {
        if (ada != f.daftar.end())
            *ada = setelan;
        else
            f.daftar.push_back(setelan);
    } else if (ada != f.daftar.end()) {
        f.daftar.erase(ada);
    } else if (!f.daftar.empty()) {
        return true;  // nothing stored for that seat: the file stays as it is
    }
    // An empty list means the last record went, or there was none to begin with; then the file is
    // deleted, not written empty.
    if (!f.daftar.empty()) {
        if (!Files::writeAll(*jalur, toJson(f))) {
            Log::warning("[JOK-PAPAS] gagal simpan " + jalur->string() + ": tidak bisa menulis");
            return false;
        }
    } else if (Files::exists(*jalur) && !Files::remove(*jalur)) {
        Log::warning("[JOK-PAPAS] gagal simpan " + jalur->string() + ": tidak bisa menghapus");
        return false;
    }
    return true;
}

}  // namespace zup::game
