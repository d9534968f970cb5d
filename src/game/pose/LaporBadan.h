#pragma once
// Logs a model's body-helper state (arms, fingers) for diagnostics, each time
// the cases taken change, at most once a second.
#include <string>

#include "platform/core/Component.h"

namespace zup::game {

class LaporBadan : public Behaviour {
public:
    /// After the helpers wrote their texts.
    int executionOrder() const override { return 200; }
    void lateUpdate() override;

private:
    float _berikut = 0;
    std::string _lengan, _jari;
};

}  // namespace zup::game
