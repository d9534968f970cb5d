/*
 * Turns presses on a pull button into calls on DynoRuang's shared throttle state. A press outside
 * a pull holds the gas and starts the pull, while release, leaving the button or disabling lets
 * go. The button's click arrives after the press, so _abaikanKlik swallows it; a click without a
 * handled press still starts a pull through Klik.
 */
#include "game/dyno/DynoTombolTahan.h"

#include "game/dyno/DynoRuang.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"

namespace zup::game {

DynoTombolTahan* DynoTombolTahan::Pasang(Button& tombol, std::function<void()> mulai) {
    DynoTombolTahan* t = tombol.gameObject().getComponent<DynoTombolTahan>();
    if (!t) t = tombol.gameObject().addComponent<DynoTombolTahan>();
    t->_tombol = &tombol;
    t->_mulai = std::move(mulai);
    tombol.onClick().removeAllListeners();
    // The listener keeps a Ref and tests it, so a click after the component is gone does nothing.
    Ref<DynoTombolTahan> diri = t;
    tombol.onClick().addListener([diri] {
        if (DynoTombolTahan* d = diri.get()) d->Klik();
    });
    return t;
}

void DynoTombolTahan::onPointerDown(PointerEventData& e) {
    Button* b = _tombol.get();
    if (e.button != PointerButton::Left || !b) return;
    const float t = Time::unscaledTime();
    const float lalu = _turunLalu;
    _turunLalu = t;
    if (DynoRuang::GasOtomatis) {
        DynoRuang::SetGasOtomatis(false);
        _abaikanKlik = true;
        // Puts the last press far in the past, so the next one cannot count as the second of a
        // double tap.
        _turunLalu = -10;
        return;
    }
    if (!DynoRuang::SedangGeberStatis()) {
        if (!b->interactable()) return;
        _ditekan = true;
        _abaikanKlik = true;
        DynoRuang::TahanGas(true);
        if (_mulai) _mulai();
        return;
    }
    _abaikanKlik = true;
    if (t - lalu <= KETUK_GANDA) {
        DynoRuang::SetGasOtomatis(true);
        _turunLalu = -10;
    } else {
        _ditekan = true;
        DynoRuang::TahanGas(true);
    }
}

void DynoTombolTahan::Lepas() {
    _ditekan = false;
    if (!DynoRuang::GasOtomatis) DynoRuang::TahanGas(false);
}

void DynoTombolTahan::onPointerUp(PointerEventData&) { Lepas(); }

void DynoTombolTahan::onPointerExit(PointerEventData&) {
    if (!_ditekan) return;
    Lepas();
    // The press was abandoned, so the flag must not linger and swallow a later, genuine click.
    _abaikanKlik = false;
}

void DynoTombolTahan::onDisable() {
    if (_ditekan) Lepas();
    _abaikanKlik = false;
    if (DynoRuang::GasOtomatis) DynoRuang::SetGasOtomatis(false);
}

void DynoTombolTahan::Klik() {
    if (_abaikanKlik) {
        _abaikanKlik = false;
        return;
    }
    if (_mulai) _mulai();
}

}  // namespace zup::game
