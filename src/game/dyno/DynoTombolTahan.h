#pragma once
// Hold-to-rev on a pull button: a press starts the pull and, held, keeps the
// throttle at the limiter after the sweep; a second press within 0.4 s during
// a pull switches the automatic full throttle on, and any press switches it off.
#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

namespace zup {
class Button;
}

namespace zup::game {

class DynoTombolTahan : public Behaviour, public PointerDownHandler, public PointerUpHandler, public PointerExitHandler {
public:
    static constexpr float KETUK_GANDA = 0.4f;

    /// Gets or adds the behaviour on the button's object; the button's click handlers are replaced by its own.
    static DynoTombolTahan* Pasang(Button& tombol, std::function<void()> mulai);

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerExit(PointerEventData& e) override;
    void onDisable() override;
    void Klik();

    bool ditekan() const { return _ditekan; }

private:
    void Lepas();
    Ref<Button> _tombol;
    std::function<void()> _mulai;
    bool _ditekan = false;
    bool _abaikanKlik = false;
    float _turunLalu = -10;
};

}  // namespace zup::game
