#pragma once
// A lobby label announcing the run's jackpot day and its coins.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace zup::game {

class ZupInfoHarian : public Behaviour {
public:
    Ref<Text> teks;
    std::string pola = "Hadiah hari ke-{0}: {1} koin";

    void Isi();
    void onEnable() override;
    void onDisable() override;
    void start() override { Isi(); }

private:
    EventToken _tBahasa{};
    bool _langganan = false;
};

}  // namespace zup::game
