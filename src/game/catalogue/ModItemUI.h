#pragma once
// The item card of one catalogue part in the garage's item list.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/catalogue/ModPartData.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace zup {
class Image;
class Sprite;
class Text;
}

namespace zup::game {

class ModItemUI : public Behaviour {
public:
    const ModPartData* myData = nullptr;
    MotorPartType tipe = MotorPartType::ExhaustPipe;
    Ref<Text> nameText;
    Ref<Text> priceText;
    Ref<Image> iconImage;
    Ref<GameObject> lockIcon;
    Ref<GameObject> coinIcon;
    Ref<GameObject> ownedIndicator;

    /// @name The garage's side (set by the garage)
    ///@{
    /// A tapped card (GarageUIManager.OnItemClicked).
    static inline std::function<void(MotorPartType, const ModPartData*)> OnItemClicked;
    /// The bike whose ownership keys apply; rider items use none.
    static inline std::function<std::string()> motorSaatIni;
    /// True while the world-cup event runs; event items show as ended otherwise.
    static inline std::function<bool()> eventWorldCupAktif;
    /// The icon picture of a record's icon path; unset: a PNG under the content folder
    /// ("<path>.png"), none when missing or unreadable.
    static inline std::function<std::shared_ptr<Sprite>(const std::string& path)> muatIkon;
    /// The id worn in a slot of that type (none when unknown): its card alone carries the worn
    /// mark, the others that are merely owned read "OWNED" without it.
    static inline std::function<std::string(MotorPartType)> idDipakai;
    /// The coin price as the garage shows it ("Rp " + this); thousands with dots until set.
    static inline std::function<std::string(std::int64_t)> formatHarga;
    ///@}

    /// The icon through muatIkon or its default.
    static std::shared_ptr<Sprite> MuatIkon(const std::string& path);
    /// Fills the card (name, icon, hidden without one or when it cannot be loaded) and
    /// refreshes its owned state.
    void Setup(MotorPartType type, const ModPartData* data);
    /// "DIPAKAI" for the worn item, "OWNED", or the price: "Rp " + coins, diamonds + " DM", "IKLAN", "EVENT BERAKHIR".
    void UpdateOwnedStatus();
    /// Passes the tap to the garage.
    void OnClickButton();
    /// The text UpdateOwnedStatus shows.
    std::string TeksStatus() const;
    bool Dimiliki() const;
    /// Whether the card's item is the one worn (through idDipakai).
    bool Dipakai() const;
};

}  // namespace zup::game
