#pragma once
// Parts that sit behind body panels: fitting one in the garage takes its
// blocking panels off at once (written to the bike's stripped-body file) and
// says how to put them back. Also the on-demand hide or show of a part's
// panels and the one step that shows a panel by the panel show rule.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/catalogue/MotorPartType.h"

namespace zup::game {

class MotorModManager;
class TrondolGameplayLoader;
class TrondolPart;
struct ModPartData;

class TrondolOtomatis {
public:
    static inline bool Aktif = true;
    static constexpr float kLamaBanner = 6.0f;
    static constexpr float kLamaBannerPanjang = 8.0f;
    static constexpr const char* PESAN_LAMA = "Buka fitur <b>TRONDOL</b> lalu pulihkan.";
    static constexpr const char* PESAN_GANTI = "Buka <b>ATUR</b> lalu tekan <b>BODY</b>, atau fitur <b>TRONDOL</b>.";
    static constexpr const char* PESAN_BAWAAN =
        "Body yang menghalangi dilepas otomatis (trondol) biar part kelihatan.\n"
        "Mau body dipasang lagi? Buka <b>ATUR</b> lalu tekan <b>BODY</b>, atau fitur <b>TRONDOL</b>.";

    /// The file record.
    struct Wadah {
        std::vector<std::string> hiddenIDs;
    };

    /// The bike's loader: on the manager's object, else the nearest ancestor's.
    static TrondolGameplayLoader* Loader(const MotorModManager* motor);
    /// The loader's file path (empty for an id that names no file).
    static std::string PathFile(const TrondolGameplayLoader& loader);
    /// The file's list (empty when missing); none, warned, when it cannot be read.
    static std::optional<std::vector<std::string>> BacaFile(const std::string& path);
    /// Writes the list; marks the cloud upload on success.
    static bool TulisFile(const std::string& path, const std::vector<std::string>& ids);
    /// The part saved for the bike's slot of that type; none without one.
    static const ModPartData* PartTerpasang(const MotorModManager* motor, MotorPartType tipe);
    /// The part's blocking ids that some panel of this bike carries, in order, no repeats.
    static std::vector<std::string> PenghalangAda(const MotorModManager* motor, const ModPartData* part);
    static bool SemuaTersembunyi(const MotorModManager* motor, const std::vector<std::string>& ids);
    /// Hides (true) or shows the panels and records it in the file.
    static bool AturBody(MotorModManager* motor, const std::vector<std::string>& ids, bool sembunyi);
    /// After a fitting: strips the part's blocking panels when the player fitted it in the garage.
    static void SetelahPasangPart(MotorModManager* motor, MotorPartType tipe, const ModPartData* part, bool pemain);
    /// Shows one panel by the panel show rule, with its collider.
    static void NyalakanPart(TrondolPart* panel, const MotorModManager* motor);

    /// CloudSaveManager.SaveToCloud; unset while there is no cloud save.
    static inline std::function<void()> simpanCloud;
    /// The banner (ZupSpanduk::Peringatan unless replaced).
    static inline std::function<void(const std::string&, float)> peringatan;
};

}  // namespace zup::game
