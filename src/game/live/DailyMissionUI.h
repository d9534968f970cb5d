#pragma once
// The lobby's mission panel. Until the panel itself is built, this holds what
// the missions call on it: the completion notice and the reroll limit errors.
// A scene holding one gets no completion toast.
#include <string>

#include "platform/core/Component.h"

namespace zup::game {

class ActiveMission;

class DailyMissionUI : public Behaviour {
public:
    void ShowMissionCompletePopup(const ActiveMission& misi);
    void ShowErrorMessage(const std::string& pesan);
    /// The last message shown (tests).
    const std::string& PesanTerakhir() const { return _pesan; }

private:
    std::string _pesan;
};

}  // namespace zup::game
