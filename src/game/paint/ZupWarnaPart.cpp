/*
 * Polls in lateUpdate whether the picker is visible, rewrites the heading when that changes, and
 * while it shows copies the chosen card's name and the colour channels into text fields. The
 * language event only resets _keadaan, and the next lateUpdate does the writing.
 */
#include "game/paint/ZupWarnaPart.h"

#include <algorithm>

#include "game/paint/ZupKartuWarna.h"
#include "game/shell/ZupBahasa.h"
#include "platform/math/Mathf.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Text.h"

namespace zup::game {

int ZupWarnaPart::Tulis(float kanal) { return Mathf::roundToInt(std::clamp(kanal, 0.0f, 1.0f) * 255.0f); }

void ZupWarnaPart::onEnable() {
    _keadaan = -1;
    Ref<ZupWarnaPart> self = this;
    _langganan = ZupBahasa::OnGanti.add([self] {
        if (self) self->Ulang();
    });
}

void ZupWarnaPart::onDisable() {
    // Enabling subscribes again, so the old token has to go first or Ulang would run once more per
    // cycle.
    if (_langganan) ZupBahasa::OnGanti.remove(*_langganan);
    _langganan.reset();
}

void ZupWarnaPart::lateUpdate() {
    ColorPicker* p = fcp.get();
    const int edit = p && p->gameObject().activeInHierarchy() ? 1 : 0;
    if (edit != _keadaan) {
        _keadaan = edit;
        if (Text* j = judul.get()) j->setText(ZupBahasa::T(edit ? teksEdit : teksPilih));
        if (GameObject* k = keterangan.get()) k->setActive(!edit);
        // An impossible colour, so that the channel values are written again when the picker
        // shows.
        _warna = Color{-1, -1, -1, -1};
    }
    if (!edit) return;
    if (Text* n = namaBagian.get(); n && n->text() != ZupKartuWarna::NamaTerpilih) n->setText(ZupKartuWarna::NamaTerpilih);
    const Color c = p->color();
    const float dr = c.r - _warna.r, dg = c.g - _warna.g, db = c.b - _warna.b, da = c.a - _warna.a;
    if (dr * dr + dg * dg + db * db + da * da < 1e-10f) return;
    _warna = c;
    const std::pair<Text*, float> kanal[] = {{nilaiR.get(), c.r}, {nilaiG.get(), c.g}, {nilaiB.get(), c.b}, {nilaiA.get(), c.a}};
    for (const auto& [t, v] : kanal)
        if (t) t->setText(std::to_string(Tulis(v)));
}

}  // namespace zup::game
