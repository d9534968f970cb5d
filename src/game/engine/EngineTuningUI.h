#pragma once
// The engine recipe screen "RACIKAN MESIN": the engine slots of the bike on
// show, the parts of the chosen slot, buying and fitting them, a performance
// bar and the dyno status ribbon. The whole panel is built in code.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/engine/EngineTypes.h"
#include "platform/core/Component.h"

namespace zup {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace zup

namespace zup::game {

struct EnginePartData;

class EngineTuningUI : public Behaviour {
public:
    static inline Ref<EngineTuningUI> Instance;
    /// @name The dyno room (its subsystem answers; unset: switched on, never open, entering logs)
    ///@{
    static inline std::function<bool()> dynoFiturAktif;
    static inline std::function<bool()> dynoAktif;
    static inline std::function<void()> dynoMasuk;
    ///@}

    bool autoGenerate = true;

    /// @name Built pieces
    ///@{
    Ref<GameObject> mesinPanel;
    Ref<Transform> slotContainer, partListContainer;
    Ref<GameObject> partListPanel, partDetailPanel;
    Ref<Image> performanceBar;
    Ref<Text> performanceLabelText, selectedSlotTitle, partDetailName, partDetailDesc, partDetailPrice, btnBuyEquipText;
    Ref<Button> btnBuyEquip;
    Ref<GameObject> pitaDyno;
    Ref<Text> pitaTeks, pitaTombolTeks;
    Ref<Image> pitaLatar;
    Ref<GameObject> pitaTombol;
    ///@}

    /// The slot shown as ("Coil / Pengapian").
    static std::string NamaTampil(EngineSlotType slot);
    /// The bar's label for the bike (dyno rules included).
    static std::string LabelPerforma(const std::string& motorId, float level);

    void awake() override;
    void start() override;
    void onDestroy() override;

    void Open(const std::string& motorId);
    void Close();
    bool IsOpen() const { return isOpen_; }
    void Segarkan();
    void PilihSlot(EngineSlotType slot);
    void TampilkanDetail(const std::string& partId);
    void EquipPart(const std::string& partId);
    void BuyAndEquipPart(const std::string& partId);
    void Lepas();

    const std::vector<Ref<GameObject>>& slotButtons() const { return slotButtons_; }
    const std::vector<Ref<GameObject>>& partButtons() const { return partButtons_; }
    std::optional<EngineSlotType> selectedSlot() const { return selected_; }
    const std::string& currentMotorID() const { return motorId_; }

private:
    void bangun();
    void buatSlot();
    void buatPart();
    void perbaruiBar();
    void perbaruiPita();
    bool dynoNyala() const;

    bool isOpen_ = false;
    std::optional<EngineSlotType> selected_;
    std::string motorId_;
    std::vector<Ref<GameObject>> slotButtons_, partButtons_;
    bool dibangun_ = false;
};

}  // namespace zup::game
