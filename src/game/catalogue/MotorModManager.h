#pragma once
// The part manager on every bike: its slots, the saved parts it fits at
// start-up, fitting by record (local, saved) or by id (from a room), the
// garage's part preview, and the wheel line-up. Other features plug into
// fixed points of this work through MotorModHooks.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/ModPartData.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorPartType.h"
#include "platform/core/Component.h"

namespace zup::game {

class GameDatabaseManager;

class MotorModManager : public Behaviour {
public:
    /// Stands for "no part" in a part key.
    static constexpr std::string_view TIDAK_PAKAI = "TidakPakai";
    static constexpr std::string_view PREFIX_BACKUP = "PREVIEW_BACKUP_MOTOR_";

    /// @name Set on the template
    ///@{
    /// The bike id that keys all per-bike state; empty on a bare template.
    std::string motorIDString;
    std::string motorName;
    /// Coin price in the old scale; 0 means free.
    int motorPrice = 0;
    /// Template slots first, slots added by other features after them.
    std::vector<ModSlot> modSlots;
    /// Rims and tyres are lined up and fitted (per template, never changed at run time).
    bool rodaRapi = false;
    float tumpangBibirVelgMm = 2;
    float profilBanMinMm = 8;
    float lebarFlensMm = 4;
    ///@}

    /// @name State
    ///@{
    /// True while the start-up load of saved parts runs.
    bool muatAwal = false;
    /// An AI rider's bike: default parts only, never saves.
    bool modeAI = false;
    /// Set when a room's modification list was applied to this remote copy.
    bool rpcSudahDiterima = false;
    ///@}

    void awake() override;
    void start() override;

    /// @name Keys
    ///@{
    /// Bike id + "_" + type name.
    std::string KunciPart(MotorPartType tipe) const;
    /// "PREVIEW_BACKUP_MOTOR_" + part key.
    std::string KunciBackup(MotorPartType tipe) const;
    /// The part id the bike would fit from its saved state: the saved id (current id of a
    /// former one), else the slot's default; "TidakPakai" for none.
    std::string IdTersimpan(const ModSlot& slot) const { return IdTersimpan(motorIDString, slot); }
    /// The same for any bike id (a template's slot before the bike exists).
    static std::string IdTersimpan(const std::string& motorId, const ModSlot& slot);
    ///@}

    /// @name Slots
    ///@{
    ModSlot* SlotDari(MotorPartType tipe);
    const ModSlot* SlotDari(MotorPartType tipe) const;
    /// Appends a slot made by another feature; false when a slot of that type exists.
    bool TambahSlot(ModSlot slot);
    ///@}

    /// @name Fitting
    ///@{
    /// Fits the part's template in the slot of that type with the fitting steps; with the save
    /// flag (and not on an AI bike) writes the part key ("TidakPakai" for none) and asks for a
    /// save. A missing slot or template fits nothing, but the after-fit steps still run.
    void EquipPart(MotorPartType tipe, const ModPartData* part, bool simpan);
    /// Fits a part received for another player's bike, never saving; ignores an empty id, a
    /// missing catalogue, an unknown id, a part of another type, a part without template, and
    /// everything on an AI bike. A received front shock is
    /// replaced by the slot's default part on a bike without the front-shock feature.
    void EquipPartByIDFromNetwork(MotorPartType tipe, std::string_view partId);
    /// Fits the slot's default part with saving on; true when a default part existed.
    bool PasangBawaanSlot(MotorPartType tipe);
    /// Destroys what the slot holds, without saving; the stock state and fitment are re-applied.
    void RemovePartRuntime(MotorPartType tipe);
    /// Fits every slot from its saved state (AI bikes and remote copies: defaults only).
    void MuatPartTersimpan();
    /// Adds, once each, the template paths the bike would fit from its saved state.
    void KumpulJalurTersimpan(std::vector<std::string>& jalur) const;
    void TandaiRPCDiterima() { rpcSudahDiterima = true; }
    ///@}

    /// @name Part preview (garage)
    ///@{
    /// Backs up the slot's saved key (once per preview) and fits the part with saving on.
    void PratinjauPart(MotorPartType tipe, const ModPartData* part);
    /// The preview was bought: the backup is dropped and the fitted part stays.
    void KonfirmasiPratinjau(MotorPartType tipe);
    /// Puts back the saved key and the part it names; nothing without a backup.
    void BatalkanPratinjau(MotorPartType tipe);
    /// Cancels every pending preview of this bike.
    void BatalkanSemuaPratinjau();
    bool AdaPratinjau(MotorPartType tipe) const;
    ///@}

    /// @name Prices
    ///@{
    /// The coin price the garage shows: 0 for no record; doubled for a mirrored slot's two-sided
    /// part in bike mode; through the economy's rebase.
    std::int64_t HargaPartDiGarasi(const ModPartData* part) const;
    ///@}

    /// @name Wheels
    ///@{
    /// Lines up the front then the rear rim and tyre; nothing unless rodaRapi is on.
    void RapikanRoda();
    void RapikanSisi(MotorPartType tipeVelg, MotorPartType tipeBan, Transform* roda);
    /// True with the world height of the fitted tyre's bottom (rodaRapi on, measured part).
    bool BawahBanDunia(bool depan, float& tinggi) const;
    /// Scales each rim by its fitted tyre's target scale.
    void RescaleRimsFromEquippedTires();
    ///@}

    /// @name Placement defaults
    ///@{
    /// The placement feature's recording of default poses under a root (FitmentPart): with
    /// force the root's own record is taken again, then every record under it that has none.
    static inline std::function<void(GameObject& root, bool force)> tangkapDefault;
    /// Nothing for no root; else the placement feature's recording.
    static void CaptureFitmentDefaults(GameObject* root, bool force);
    ///@}

    /// @name Mirrors
    ///@{
    /// The slot's own mirror plane; for an underbone-family slot a plane "BidangCermin_IkutBody"
    /// under the mount's parent carrying the root's pose; else the bike root.
    Transform* GetMirrorPlane(ModSlot& slot);
    ///@}

    /// Whether the bike has the front-shock feature (forks fitted between the bike's own fork
    /// points); set by that feature. Unset: no bike has it.
    static inline std::function<bool(const MotorModManager&)> punyaFiturShockDepan;
    /// The tyre's live outer radius in its local units (the tyre following its rim); 0 for none.
    static inline std::function<float(GameObject& ban)> jariLuarAktifBan;
    /// A local radius of a wheel part in world units: the part's mean scale in the wheel plane
    /// (the plane across the part's wheel axis) times the radius.
    static float JariDunia(const Transform& objek, const ModPartData& part, float jari);

    /// Slot types that follow the body (underbone family) for mirror planes; replaceable.
    static inline std::function<bool(MotorPartType)> tipeIkutBody;
    /// The chassis' per-side line-up of a rim and tyre (side, wheel object, rim object, tyre object,
    /// parts, settings in m).
    static inline std::function<void(MotorModManager&, bool depan, Transform* roda, GameObject* velg, GameObject* ban,
                                     const ModPartData* partVelg, const ModPartData* partBan, float tumpang,
                                     float profilMin, float flens)>
        rodaRapiSisi;

private:
    void pasangDariJaringan(MotorPartType tipe, const std::string& partId, GameDatabaseManager& db);
    void pasang(ModSlot* slot, MotorPartType tipe, const ModPartData* part, bool simpan, bool dariJaringan);
    void buangKembar(ModSlot& slot);
    void amankanCollider();
    void buatKembar(ModSlot& slot);
    bool awakeDone_ = false;
};

}  // namespace zup::game
