#pragma once
// What the part routes from another bike share (the exhaust of another exhaust
// type, the seat of another bike): the group the menu picked, a mount table
// read once from a built-in text, the map from a part id to the part type
// whose database lists it, and the bike's name from its object.
//
//   {"daftar": [{"motor": "Beat", "id": "BEAT", "tipe": "ExhaustPipe",
//                "rot": {"x":0,"y":0,"z":0,"w":1}, "skala": 1}]}
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/catalogue/MotorPartType.h"

namespace zup::game {

struct PartDatabase;
struct ModPartData;

class PartLintas {
public:
    struct Rot {
        float x = 0, y = 0, z = 0, w = 1;
    };
    struct Baris {
        std::string motor;
        std::string id;
        std::string tipe;
        std::optional<Rot> rot;
        float skala = 1;
    };
    struct Isi {
        std::vector<Baris> daftar;
    };
    /// How a table row's rotation and scale are taken.
    enum class Bacaan {
        Mentah,   ///< as written
        Dirapikan ///< the rotation made unit (none when it has no length or is not finite), a non-finite scale 0
    };

    /// `jalur` is the table's resource path and `tanpaTabel` the warning when it is missing;
    /// `tag` starts the warning of an unreadable one ("[KnalpotLintas]"); `grupAwal` is the group
    /// before any pick, and `asalBoleh` says which databases map their parts.
    PartLintas(std::string tag, std::string jalur, std::string tanpaTabel, Bacaan bacaan, MotorPartType grupAwal,
               std::function<bool(const PartDatabase&)> asalBoleh);

    /// @name The menu's pick
    ///@{
    void Pilih(bool adaGrup, MotorPartType grup);
    bool AdaGrup() const { return adaGrup_; }
    MotorPartType Grup() const { return grup_; }
    ///@}

    /// The table, read once (none when missing or unreadable, with one warning).
    const Isi* Data();
    /// Reads a table text; none with the problem in error.
    static std::optional<Isi> Baca(const std::string& teks, std::string& error, Bacaan bacaan);
    /// Replaces the table (tests); none forgets it without reading again.
    void Daftarkan(std::optional<Isi> isi);
    /// The part type of the first database `asalBoleh` takes that lists the part.
    bool TipeAsal(const ModPartData* part, MotorPartType& tipe);
    /// The bike object's name without "(Clone)", trimmed.
    static std::string NamaMotor(const std::string& namaObjek);
    /// Forgets the pick, the table and the part map.
    void Reset();

private:
    std::string tag_, jalur_, tanpaTabel_;
    Bacaan bacaan_;
    MotorPartType grupAwal_;
    std::function<bool(const PartDatabase&)> asalBoleh_;
    bool adaGrup_ = false;
    MotorPartType grup_;
    std::optional<Isi> isi_;
    bool dimuat_ = false;
    std::map<std::string, MotorPartType> asal_;
    int jumlahDb_ = -1;
};

}  // namespace zup::game
