#pragma once
// A colour card of the paint shop: tidies its label into words (with aliases),
// picks an icon by keyword while the icon is still the template's, shows a
// selected look and publishes the label of the card tapped last.
#include <memory>
#include <string>
#include <vector>

#include "game/shell/ZupIkonKata.h"
#include "platform/core/Core.h"
#include "platform/math/Color.h"

namespace zup {
class Image;
class Sprite;
class Text;
}  // namespace zup

namespace zup::game {

class ZupKartuWarna : public Behaviour {
public:
    struct Alias {
        std::string dari;
        std::string jadi;
    };

    Ref<Image> latar;
    std::shared_ptr<Sprite> spNormal, spTerpilih;
    Ref<Image> ikon;
    Ref<Text> label;
    Color warnaLabel = Color::white();
    Color warnaLabelTerpilih = Color::white();
    std::vector<ZupIkonKata> ikonKata;
    std::shared_ptr<Sprite> ikonCadangan;
    std::vector<Alias> alias;

    /// The label of the card tapped last (empty at start); outlives the card.
    static inline std::string NamaTerpilih;

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;

    void Pilih();
    void Tandai(bool terpilih);
    /// The label's text tidied and aliased as the card shows it.
    std::string Rapikan(const std::string& nama) const;

private:
    static inline Ref<ZupKartuWarna> _terpilih;
    std::string _rapi;
    std::shared_ptr<Sprite> _ikonBawaan;
};

}  // namespace zup::game
