// The towing feature's button stands by the dismount button with its size,
// above it when there is room and to its left otherwise, and shows only while
// the dismount button does.
#include <algorithm>

#include "game/hud/core/ZupHudRapi.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {

bool ZupHudRapi::TaruhTombolStut(RectTransform* btn, bool lepas) {
    ZupHudRapi* hud = Instance();
    // The LAINNYA button is made in the HUD's start(), so a call that comes before start() has run
    // answers false.
    if (!hud || !btn || !hud->btnLainnya_) return false;
    return hud->TaruhStut(btn, lepas);
}

// Answers false before touching the button unless the riding HUD is up and the dismount button is
// really visible. The caller decides what to do with that answer; nothing here hides the button.
bool ZupHudRapi::TaruhStut(RectTransform* btn, bool lepas) {
    if (!hudNaik_ || !btn) return false;
    Transform* d = Cari("Canvas/PanelFiturMotor/TurunMotor");
    if (!d || !d->gameObject().activeInHierarchy() || !Keliatan(d) || Diumpet(d)) return false;
    if (!d->gameObject().getComponentInParent<Canvas>(false)) return false;
    RectTransform* drt = RectTransform::find(d->gameObject());
    if (!drt) return false;
    const Vector2 ukuran = UkuranLayar(*drt);
    const float w = ukuran.x, h = ukuran.y, s = std::max(w, h);
    if (s < 8) return false;
    const Rect r = KotakLayar(*drt);
    const Vector2 c{r.x + r.width / 2, r.y + r.height / 2};
    // Distance between centres: both half heights plus a gap. A 120 by 100 dismount button gives s
    // = 120 and a = 60 + 50 + 18 = 128.
    const float a = s / 2 + h / 2 + 0.15f * s;
    Vector2 tengah{c.x, c.y + a};
    if (c.y + a + s / 2 > aman_.y + aman_.height - 0.14f * U()) {
        const float b = s / 2 + w / 2 + 0.15f * s;
        tengah = {c.x - b, c.y};
    }
    Taruh(&btn->transform(), tengah, s);

    const int gaya = lepas ? 1 : 0;
    // Placing repeats on every call, styling only for a new state or another button. stutGaya_
    // starts at -1, so the first call styles.
    if (gaya == stutGaya_ && btn == stutGayaT_.get()) return true;
    stutGaya_ = gaya;
    stutGayaT_ = btn;
    BuletTeks(&btn->transform(), ZupBahasa::T(lepas ? "LEPAS" : "STUT"), "", !lepas);
    if (lepas) {
        if (Image* img = btn->gameObject().getComponent<Image>()) img->setColor(MerahLepas);
        if (Transform* g = btn->transform().find("HudRapi_Garis"))
            if (Image* gi = g->gameObject().getComponent<Image>()) gi->setColor(MerahGaris);
    }
    return true;
}

}  // namespace zup::game
