#pragma once
// The per-bike seat file "jokpapas_" + bike id + ".json" in the data folder:
// one record per customised seat part of that bike ("bawaan" for the bike's
// own seat). Only records that are not default stay; the file exists only
// while its list is not empty. Read afresh on every call.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/seat/JokPapasSetelan.h"

namespace zup::game {

struct JokPapasFile {
    int versi = 1;
    std::vector<JokPapasSetelan> daftar;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("versi", &JokPapasFile::versi), jsonField("daftar", &JokPapasFile::daftar)};
    }
};

class JokPapasSimpan {
public:
    static constexpr const char* AWALAN = "jokpapas_";
    static constexpr const char* ID_BAWAAN = "bawaan";
    /// The model file's id under the seat-file prefix; never a bike id.
    static constexpr const char* ID_MODEL = "_model";

    /// True when the id makes a bare file name of its own: not empty, not the model file's
    /// id, no "..", no slash or backslash and no character file names cannot hold.
    static bool IdAman(std::string_view idMotor);
    /// The seat file of the bike; none for an id that is not safe (or no data folder).
    static std::optional<std::filesystem::path> JalurFile(std::string_view idMotor);
    /// The file, or none: missing, unreadable, unparsable or no safe id.
    static std::optional<JokPapasFile> MuatFile(std::string_view idMotor);
    /// The limited record for a seat ("bawaan" for empty); a seat without a record of its
    /// own takes the "bawaan" one (under its own id, in memory only); none otherwise.
    static std::optional<JokPapasSetelan> Muat(std::string_view idMotor, std::string_view idJok);
    /// Stores the record under its seat id (empty: "bawaan"), or removes it when default; the
    /// file is written whole or deleted. False when nothing was written: no safe id, the
    /// existing file could not be read (left as it was), or the write failed (logged).
    static bool Simpan(std::string_view idMotor, JokPapasSetelan setelan);
};

}  // namespace zup::game
