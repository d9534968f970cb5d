#pragma once
// A stripped-panel row's label: the raw panel id turned into readable words
// ("FrontFender.001" -> "Front Spakbor"), with an icon picked by keyword.
#include <memory>
#include <string>
#include <vector>

#include "game/shell/ZupIkonKata.h"
#include "platform/core/Component.h"

namespace zup {
class Image;
class Sprite;
class Text;
}  // namespace zup

namespace zup::game {

class ZupBarisTrondol : public Behaviour {
public:
    ZupBarisTrondol() = default;
    ZupBarisTrondol(const ZupBarisTrondol&) = default;

    Ref<Text> label;
    Ref<Image> ikon;
    std::vector<ZupIkonKata> ikonKata;
    std::shared_ptr<Sprite> ikonCadangan;

    /// English words of part names and their labels.
    static const std::vector<std::pair<std::string, std::string>>& Terjemah();
    /// The readable label of a panel id.
    static std::string Rapikan(const std::string& teks);

    void lateUpdate() override;

private:
    std::string _rapi;
};

}  // namespace zup::game
