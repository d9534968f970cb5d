#include <set>

#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {
// Texts registered by Daftar (by instance id), so a second Daftar over the same root adds nothing.
std::set<int>& terdaftar() {
    static std::set<int> s;
    return s;
}
}  // namespace

void resetDaftar() { terdaftar().clear(); }

void ZupBahasa::Daftar(Transform* root) {
    if (!root) return;
    for (Text* t : root->gameObject().getComponentsInChildren<Text>(true)) {
        if (terdaftar().count(t->instanceId()) || !AdaKunci(t->text())) continue;
        terdaftar().insert(t->instanceId());
        const int instance = t->instanceId();
        auto id = std::make_shared<int>(0);
        Ref<Text> ref = t;
        *id = DaftarTeks(t->text(), [ref, id, instance](const std::string& teks) {
            if (Text* target = ref.get()) {
                target->setText(teks);
            } else {
                terdaftar().erase(instance);
                Lepas(*id);  // the text is gone
            }
        });
    }
}

}  // namespace zup::game
