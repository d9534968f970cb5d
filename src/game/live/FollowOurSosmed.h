#pragma once
// Buttons that open the makers' social pages in the browser or app. The
// pages and their addresses are settings (content "Pengaturan/ZupSosmed").
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/ui/Button.h"

namespace zup::game {

class FollowOurSosmed : public Behaviour {
public:
    struct SosmedData {
        std::string namaSosmed;
        Ref<Button> sosmedButton;
        std::string urlLink;
    };
    std::vector<SosmedData> sosmedList;

    /// Logs the address and opens it with the platform's link opener.
    static void BukaLinkSosmed(const std::string& alamat);

    void start() override;
};

}  // namespace zup::game
