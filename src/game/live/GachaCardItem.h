#pragma once
// One reward card: the single pull's card and each slot of a ten-pull.
#include <vector>

#include "game/live/GachaService.h"
#include "platform/core/Core.h"
#include "platform/math/Color.h"

namespace zup {
class Image;
class Text;
}  // namespace zup

namespace zup::game::Gacha {

class GachaCardItem : public Behaviour {
public:
    Ref<Image> iconImage;
    Ref<Text> nameText, rarityText;
    Ref<Image> rarityFrameImage;
    std::vector<Ref<Image>> starImages;
    Ref<GameObject> duplicateBadge;
    Ref<Text> coinCompText;
    Ref<GameObject> pityBadge, limitedBadge;
    Color colorCommon{0.7f, 0.7f, 0.7f, 1};
    Color colorRare{0.3f, 0.6f, 1, 1};
    Color colorEpic{0.7f, 0.3f, 1, 1};
    Color colorLegendary{1, 0.7f, 0.1f, 1};
    Color colorMythic{1, 0.2f, 0.5f, 1};

    void Setup(const GachaPullResult& result);
    Color GetColorByRarity(GachaRarity r) const;
};

/// The rarity's name in capitals ("MYTHIC").
std::string NamaRarityBesar(GachaRarity r);

}  // namespace zup::game::Gacha
