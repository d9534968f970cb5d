#pragma once
// Mirror flags: a cloth flag fitted where a bike's mirror sits, hiding the
// mirror while fitted, with the mirror's twin on the other side, its picture
// per part and its waving; and the garage preview's backup of the flag.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/MotorPartType.h"
#include "platform/core/Object.h"

namespace zup {
class GameObject;
class Texture2D;
class Renderer;
class MeshRenderer;
class ColliderComponent;
}  // namespace zup

namespace zup::game {

class MotorModManager;
struct ModSlot;
struct ModPartData;
struct PartDatabase;

class BenderaSpion {
public:
    static inline bool Aktif = true;
    static constexpr const char* TIDAK_PAKAI = "BenderaSpion_TidakPakai";
    static constexpr const char* AWALAN_KAIN = "BenderaSpion_Kain";
    static constexpr const char* AKHIRAN_SEBERANG = "__Seberang";
    static constexpr const char* BELUM_ADA = "__BELUM_ADA__";

    /// What hiding a mirror switched off, to be switched on again.
    struct Tersembunyi {
        std::vector<Ref<MeshRenderer>> r;
        std::vector<Ref<ColliderComponent>> c;
    };

    static void Daftar();
    static void PastikanDatabase();
    static void PastikanChip();
    static void Siapkan(MotorModManager* motor);
    static void SetelahPasangPart(MotorModManager* motor, MotorPartType tipe, bool pemain);
    static void TerapkanGantian(MotorModManager* motor);
    static void Cadangkan(const std::string& motorId, MotorPartType tipe);
    static void HapusCadangan(const std::string& motorId);
    static void Kembalikan(MotorModManager* motor);
    static ModSlot* SlotBendera(MotorModManager* motor);
    static ModSlot* SlotSpion(MotorModManager* motor);
    static bool IdKosong(const std::string& id);
    static bool SpionTidakPakai(const std::string& id);
    static bool Terpasang(MotorModManager* motor);
    static const ModPartData* CariData(const std::string& id);
    static std::shared_ptr<Texture2D> AmbilTekstur(const std::string& id);
    static void SembunyikanPart(GameObject* objek, bool sembunyi);
    static bool DisembunyikanKah(GameObject* objek);

    static std::string KunciBendera(const std::string& motorId) { return motorId + "_BenderaSpion"; }
    static std::string KunciCadangan(const std::string& motorId) { return "PREVIEW_BACKUP_BENDERASPION_" + motorId; }
    static void Reset();

private:
    static void SiapkanKembaran(ModSlot& slot);
    static void TerapkanTekstur(ModSlot& slot);
    static void PasangTekstur(GameObject* akar, const std::shared_ptr<Texture2D>& tekstur);
    static void PasangKibar(ModSlot& slot);
    static inline std::shared_ptr<PartDatabase> db_;
    static inline std::map<std::string, std::shared_ptr<Texture2D>> tekstur_;
    static inline std::map<uint64_t, std::pair<Ref<GameObject>, Tersembunyi>> tersembunyi_;
};

}  // namespace zup::game
