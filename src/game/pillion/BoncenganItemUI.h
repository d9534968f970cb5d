#pragma once
// One row of the garage's older passenger list: name, icon, and either the
// owned mark or the price (a passenger slot shows whether it can be filled).
#include <memory>

#include "game/pillion/BoncenganDatabase.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"

namespace zup {
class GameObject;
class Image;
class Text;
}  // namespace zup

namespace zup::game {

class BoncenganManager;

class BoncenganItemUI : public Behaviour {
public:
    Ref<Text> nameText;
    Ref<Text> priceText;
    Ref<Image> iconImage;
    Ref<Image> buttonBackground;
    Ref<GameObject> lockIcon;
    Ref<GameObject> coinIcon;
    Ref<GameObject> ownedIndicator;

    Color lockedColor{0.5f, 0.5f, 0.5f, 1};
    Color ownedColor{1, 1, 1, 1};
    Color textOwnedColor{0, 1, 0, 1};
    Color textPriceColor{1, 1, 1, 1};
    Color textPremiumColor{1, 0.92156863f, 0.015686275f, 1};

    /// Fills the row for a record (kept as a copy) and shows its state.
    void Setup(const BoncenganData& data, BoncenganManager* manager);
    void UpdateOwnedStatus();
    void OnClickButton();
    const BoncenganData* Data() const { return _data.get(); }

private:
    // A copy: the slot records are rebuilt on every ask and the database may be reloaded.
    std::shared_ptr<const BoncenganData> _data;
    Ref<BoncenganManager> _manager;
};

}  // namespace zup::game
