#pragma once
// Registration points of the part manager. Each point has a fixed list of
// named steps that run in that order whatever the order features register
// in; a step nobody registered is skipped. The names are the features' own
// operations, so a feature registers under the name of the operation it owns.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/MotorPartType.h"

namespace zup {
class GameObject;
}

namespace zup::game {

class MotorModManager;
struct ModSlot;
struct ModPartData;

/// What a step is told about the fitting it follows.
struct KaitPasang {
    MotorModManager* motor = nullptr;
    ModSlot* slot = nullptr;  ///< none when the bike has no slot of the type
    MotorPartType tipe = MotorPartType::ExhaustPipe;
    const ModPartData* part = nullptr;
    GameObject* objek = nullptr;  ///< the new part object, none when nothing was fitted
    bool simpan = false;          ///< the save flag as used (false on AI bikes)
    bool pemain = false;          ///< saved and not in the first load
    bool muatAwal = false;
    bool dariJaringan = false;
    bool adaTerpasang = false;    ///< after a batch load: something was fitted
};

using LangkahKait = std::function<void(const KaitPasang&)>;

class TitikKait {
public:
    explicit TitikKait(std::vector<std::string> urutan) : urutan_(std::move(urutan)), langkah_(urutan_.size()) {}
    /// Registers the step under its name (replacing an earlier one); false (logged) for a name
    /// this point does not list.
    bool Pasang(std::string_view nama, LangkahKait langkah);
    void Lepas(std::string_view nama);
    /// Runs the registered steps in the point's order.
    void Jalankan(const KaitPasang& kait) const;
    const std::vector<std::string>& Urutan() const { return urutan_; }
    /// Runs one named step; false when it is not registered.
    bool JalankanSatu(std::string_view nama, const KaitPasang& kait) const;
    void Kosongkan();

private:
    std::vector<std::string> urutan_;
    std::vector<LangkahKait> langkah_;
};

struct MotorModHooks {
    /// At creation, before the saved parts load: the other part families add their slots.
    static TitikKait& SaatDibuat();
    /// Before a saved, player-made change replaces a slot's object.
    static TitikKait& SebelumGanti();
    /// Right after the part object is created under its mount point.
    static TitikKait& Ratakan();
    /// After the slot records the new object: the fit table, then placement defaults.
    static TitikKait& SetelahRekam();
    /// After the mirrored twin is made: the underbone settings.
    static TitikKait& SetelahKembar();
    /// After a local fitting (and its saving).
    static TitikKait& SetelahPasang();
    /// After a fitting received from a room.
    static TitikKait& SetelahTerima();
    /// After the start-up load of saved parts ends (also on error).
    static TitikKait& SetelahMuat();
    /// After both wheel sides were lined up.
    static TitikKait& SetelahRodaRapi();
    /// After a part was removed at run time.
    static TitikKait& SetelahLepas();
    /// Forgets every registered step (tests).
    static void Reset();
};

}  // namespace zup::game
