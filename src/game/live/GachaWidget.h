#pragma once
// Small helpers the gacha panels share: every widget reference may be absent,
// so each write checks it first.
#include <functional>
#include <string>
#include <type_traits>

#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zup::game::Gacha::widget {

inline void tampil(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}

template <class T>
void tampil(const Ref<T>& c, bool on) {
    if constexpr (std::is_same_v<T, GameObject>) {
        tampil(c.get(), on);
    } else if (T* p = c.get()) {
        tampil(&p->gameObject(), on);
    }
}

inline void tulis(const Ref<Text>& t, const std::string& isi) {
    if (Text* p = t.get()) p->setText(isi);
}

inline void tulis(const Ref<Text>& t, const std::string& isi, Color warna) {
    if (Text* p = t.get()) {
        p->setText(isi);
        p->setColor(warna);
    }
}

/// Replaces the listener this owner added earlier (token) by a new one, so repeated bindings never double.
inline void ikat(const Ref<Button>& b, EventToken& token, std::function<void()> aksi) {
    Button* p = b.get();
    if (!p) return;
    p->onClick().removeListener(token);
    token = p->onClick().addListener(std::move(aksi));
}

inline void lepas(const Ref<Button>& b, EventToken& token) {
    if (Button* p = b.get()) p->onClick().removeListener(token);
    token = {};
}

}  // namespace zup::game::Gacha::widget
