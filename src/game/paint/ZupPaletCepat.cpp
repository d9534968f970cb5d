/*
 * Wires a row of colour buttons to a ColorPicker and switches between the palette and the
 * own-colour panel. On awake, references that are still empty are looked up among the children by
 * name, then the click listeners are added. A tapped colour goes into the picker, and lateUpdate
 * reads the picker back to set the rings, so colours chosen in other ways update them too.
 */
#include "game/paint/ZupPaletCepat.h"

#include <cmath>
#include <cstdio>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"

namespace zup::game {
namespace {

// Squared distance over all four channels; enough for a threshold test without a square root.
float jarak2(const Color& a, const Color& b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

// Clamps first, so the result stays within 0 to 255; 0.5 gives 127.5, which lround takes to 128.
int byte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

void ZupPaletCepat::awake() { SambungSendiri(); }

void ZupPaletCepat::SambungSendiri() {
    if (!fcp) fcp = getComponent<ColorPicker>();
    Transform* palet = transform().find("Palet");
    Transform* btnSendiri = transform().find("BtnWarnaSendiri");
    Transform* mode = transform().find("ModeSendiri");
    if (!wadahSendiri && mode) wadahSendiri = &mode->gameObject();
    if (!tombolSendiri && btnSendiri) tombolSendiri = btnSendiri->gameObject().getComponent<Button>();
    if (mode) {
        if (!tombolPalet)
            if (Transform* b = mode->find("BtnPalet")) tombolPalet = b->gameObject().getComponent<Button>();
        if (!kolomHex)
            if (Transform* h = mode->find("HexInput")) kolomHex = h->gameObject().getComponent<InputField>();
    }
    if (objekPalet.empty() && palet) {
        objekPalet.emplace_back(&palet->gameObject());
        if (btnSendiri) objekPalet.emplace_back(&btnSendiri->gameObject());
    }
    // The buttons and colours are kept only when both lists are filled; otherwise they and the
    // rings are rebuilt together, so that one index means the same swatch in all three.
    if (palet && !(!tombolWarna.empty() && !warna.empty())) {
        const size_t n = palet->childCount();
        tombolWarna.assign(n, {});
        warna.assign(n, Color{0, 0, 0, 0});
        cincin.assign(n, {});
        bool ada = false;
        for (size_t i = 0; i < n; ++i) {
            Transform* w = palet->find("Warna" + std::to_string(i));
            // A missing number leaves a gap with no button, no ring and a transparent colour, so
            // later swatches keep their index.
            if (!w) continue;
            ada = true;
            tombolWarna[i] = w->gameObject().getComponent<Button>();
            Transform* isi = w->find("Isi");
            const Image* img = isi ? isi->gameObject().getComponent<Image>() : nullptr;
            warna[i] = img ? img->color() : Color::white();
            if (Transform* c = w->find("Cincin")) cincin[i] = &c->gameObject();
        }
        // No swatch found: empty lists make lateUpdate and Pilih return early.
        if (!ada) {
            tombolWarna.clear();
            warna.clear();
            cincin.clear();
        }
    }
    Ref<ZupPaletCepat> self = this;
    for (size_t i = 0; i < tombolWarna.size(); ++i)
        if (Button* b = tombolWarna[i].get()) {
            const int k = static_cast<int>(i);
            b->onClick().addListener([self, k] {
                if (self) self->Pilih(k);
            });
        }
    if (Button* b = tombolSendiri.get()) b->onClick().addListener([self] {
        if (self) self->SetMode(true);
    });
    if (Button* b = tombolPalet.get()) b->onClick().addListener([self] {
        if (self) self->SetMode(false);
    });
}

void ZupPaletCepat::onEnable() {
    SetMode(false);
    // No real colour has negative channels, so the next lateUpdate sees a change and sets the
    // rings afresh.
    _terakhir = Color{-1, -1, -1, -1};
}

void ZupPaletCepat::SetMode(bool sendiri) {
    _modeSendiri = sendiri;
    for (const Ref<GameObject>& o : objekPalet)
        if (GameObject* go = o.get()) go->setActive(!sendiri);
    if (GameObject* w = wadahSendiri.get()) w->setActive(sendiri);
    ColorPicker* p = fcp.get();
    // Tested after the panel was switched on, so that a picker inside it can already count as
    // active.
    if (!sendiri || !p || !p->isActiveAndEnabled()) return;
    p->setStaticMainPickingArea(false);
    p->setMode(modeKotak);
    if (InputField* h = kolomHex.get()) {
        const Color c = p->color();
        // Room for "#", six hex digits and the terminator.
        char buf[8];
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
        h->setTextWithoutNotify(buf);
    }
}

void ZupPaletCepat::Pilih(int i) {
    ColorPicker* p = fcp.get();
    if (!p || i < 0 || i >= static_cast<int>(warna.size())) return;
    Color c = warna[static_cast<size_t>(i)];
    // Palette picks are opaque, whatever alpha the swatch image had.
    c.a = 1;
    p->setColor(c);
}

bool ZupPaletCepat::Mirip(const Color& a, const Color& b) {
    // One step of 1/255 in each channel sums to about 0.0118 and still matches; four steps, about
    // 0.0157, do not.
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.012f;
}

void ZupPaletCepat::lateUpdate() {
    ColorPicker* p = fcp.get();
    if (!p || warna.empty()) return;
    const Color c = p->color();
    // Unchanged colour, nothing to do; 1e-10 squared is a distance of 0.00001.
    if (jarak2(c, _terakhir) < 1e-10f) return;
    _terakhir = c;
    for (size_t i = 0; i < cincin.size(); ++i)
        if (GameObject* r = cincin[i].get()) r->setActive(i < warna.size() && Mirip(warna[i], c));
}

}  // namespace zup::game
