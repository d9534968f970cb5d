#pragma once
// The lobby's social links and credits, built in code before the lobby screen
// starts: the hidden buttons "SosmedLobi/Btn_IKUTI KAMI" and
// "KreditLobi/Btn_KREDIT" (the MENU panel's rows press them), the panels
// "SosmedLobi/PanelSosmed" and "KreditLobi/PanelKredit".
#include <string>
#include <vector>

namespace zup::game {

class FollowOurSosmed;
class GameCreditsUI;

struct SosmedSetelan {
    std::string namaSosmed, urlLink;
};

/// The links of the setting "Pengaturan/ZupSosmed" ({"sosmed":[{namaSosmed, urlLink}]}); none when missing.
std::vector<SosmedSetelan> BacaSosmed(const std::string& json);

struct LobiSosmed {
    FollowOurSosmed* sosmed = nullptr;
    GameCreditsUI* kredit = nullptr;
};
LobiSosmed BangunLobiSosmed();

}  // namespace zup::game
