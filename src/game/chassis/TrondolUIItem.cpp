#include "game/chassis/TrondolUIItem.h"

#include "game/chassis/TrondolManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zup::game {

void TrondolUIItem::Setup(const std::string& id, TrondolManager* editor) {
    partID = id;
    manager = editor;
    if (Text* t = partNameText.get()) t->setText(id);
    if (Button* b = restoreButton.get()) {
        b->onClick().removeAllListeners();
        Ref<TrondolUIItem> self = this;
        b->onClick().addListener([self] {
            if (TrondolUIItem* s = self.get()) s->RestoreClicked();
        });
    }
}

void TrondolUIItem::RestoreClicked() {
    // The list is rebuilt inside (this row with it): hand over a copy of the id.
    const std::string id = partID;
    if (TrondolManager* m = manager.get()) m->RestorePart(id);
}

}  // namespace zup::game
