#pragma once
// The menu of dances: one button per dance, a tap goes to the local
// player's emote controller, and the playing dance is highlighted (the
// controller calls RefreshUI whenever the local emote starts or stops). The
// panel is opened and closed only by the scene's buttons.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace zup {
class Button;
class Image;
class Sprite;
class Transform;
struct ColorBlock;
}  // namespace zup

namespace zup::game {

class EmoteUI : public Behaviour {
public:
    struct EmoteEntry {
        std::string animationName;
        std::string displayLabel;  ///< the state name is shown when empty
        std::shared_ptr<Sprite> icon;
    };
    struct BtnItem {
        std::string emoteName;
        Ref<Button> btn;
        Ref<Image> bg;  ///< may be none
    };

    std::vector<EmoteEntry> emoteList = DaftarBawaan();
    Ref<GameObject> panelRoot;  ///< this object when unset
    Ref<Transform> buttonContainer;
    Ref<GameObject> buttonTemplate;  ///< optional; buttons are built in code without it
    Color colorNormal{0.15f, 0.15f, 0.15f, 1};
    Color colorActive{0.08f, 0.65f, 0.28f, 1};
    Color colorPressed{0.04f, 0.45f, 0.18f, 1};
    Color colorText{1, 1, 1, 1};

    static inline Ref<EmoteUI> Instance;
    /// The eight dances, in button order.
    static std::vector<EmoteEntry> DaftarBawaan();

    /// Records the playing dance ("" for none) and recolours every button.
    void RefreshUI(const std::string& emote);
    void TogglePanel();
    void OpenPanel();
    void ClosePanel();
    /// Removes everything under the container and builds one button per named entry.
    void BuildButtons();

    const std::vector<BtnItem>& items() const { return _items; }
    const std::string& currentEmote() const { return _currentEmote; }
    /// The colour states of a button over a base colour.
    ColorBlock warnaTombol(const Color& dasar) const;

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    BtnItem dariTemplate(const EmoteEntry& e);
    BtnItem dariKode(const EmoteEntry& e);
    void klik(const std::string& emote);

    std::vector<BtnItem> _items;
    std::string _currentEmote;
};

}  // namespace zup::game
