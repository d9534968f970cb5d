#pragma once
// A row of the online-play screen: only the references its template sets.

#include <string>

#include "platform/core/Core.h"

namespace zup {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace zup

namespace zup::game {

class ZupBarisMabar : public Behaviour {
public:
    ZupBarisMabar() = default;
    ZupBarisMabar(const ZupBarisMabar&) = default;

    Ref<Button> tombol;
    Ref<CanvasGroup> grup;
    Ref<Text> nama, info, label;
    Ref<RectTransform> isiBar;
    Ref<Image> warnaBar;
    Ref<GameObject> tanda;
    Ref<Image> tandaBg;
    Ref<Text> tandaTeks;
    /// A text key written by the row's user.
    std::string kunci;
};

}  // namespace zup::game
