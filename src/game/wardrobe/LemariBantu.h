#pragma once
// Small write-only-when-different helpers the wardrobe's screens share.
#include <functional>
#include <string>

#include "platform/core/Core.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zup {
class Button;
}

namespace zup::game {
class AvatarCustomizer;
class GarageUIManager;
struct ModPartData;
}  // namespace zup::game

namespace zup::game::lemari {

/// The catalogue's paid-save items ("Warna_Kulit_Simpan", "Atur_Simpan"): priced, never worn or listed.
bool barangHarga(const ModPartData* d);
/// The garage's rider on show, if any.
AvatarCustomizer* riderDi(GarageUIManager* ui);
/// Replaces a button's listeners with one action.
void ganti(Button* b, std::function<void()> aksi);

inline Text* teksPertama(Component* c) {
    if (!c) return nullptr;
    auto semua = c->gameObject().getComponentsInChildren<Text>(true);
    return semua.empty() ? nullptr : semua.front();
}

inline void tulis(Text* t, const std::string& s) {
    if (t && t->text() != s) t->setText(s);
}

inline bool samaWarna(const Color& a, const Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

inline void warnai(Graphic* g, const Color& c) {
    if (g && !samaWarna(g->color(), c)) g->setColor(c);
}

inline void aktifkan(GameObject* g, bool on) {
    if (g && g->activeSelf() != on) g->setActive(on);
}

inline void aktifkan(Component* c, bool on) { aktifkan(c ? &c->gameObject() : nullptr, on); }

inline Image* gambarDi(Transform& akar, const char* jalur) {
    Transform* t = akar.find(jalur);
    return t ? t->gameObject().getComponent<Image>() : nullptr;
}

inline Text* teksDi(Transform& akar, const char* jalur) {
    Transform* t = akar.find(jalur);
    return t ? t->gameObject().getComponent<Text>() : nullptr;
}

}  // namespace zup::game::lemari
