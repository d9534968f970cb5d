#pragma once
// One row of the stripped-panel list: the panel id and its put-back button.
#include <string>

#include "platform/core/Component.h"

namespace zup {
class Button;
class Text;
}  // namespace zup

namespace zup::game {

class TrondolManager;

class TrondolUIItem : public Behaviour {
public:
    TrondolUIItem() = default;
    TrondolUIItem(const TrondolUIItem&) = default;

    Ref<Text> partNameText;
    Ref<Button> restoreButton;
    Ref<TrondolManager> manager;
    std::string partID;

    void Setup(const std::string& id, TrondolManager* editor);
    void RestoreClicked();
};

}  // namespace zup::game
