#pragma once
// Sign-in outside the start-up sequence: the sign-in button with its status
// text (a silent try when its screen starts, the interactive sign-in on a tap,
// the cloud load after a success), and the deferred start-up work of a weak
// phone in the lobby (platform, silent sign-in, cloud load, each step on a
// status text).
#include <string>

#include "platform/core/Core.h"
#include "platform/core/Routine.h"
#include "platform/gamesvc/GamesServices.h"

namespace zup {
class Text;
}

namespace zup::game {

class GoogleLoginButton : public Behaviour {
public:
    Ref<Text> DetailsText;

    void start() override;
    void SignIn();
    void ProcessAuthentication(SignInStatus status);

private:
    void status(const std::string& teks);
};

class DeferredAuthLoaderAja : public Behaviour {
public:
    static constexpr const char* FLAG_KEY = "DEFERRED_AUTH_NEEDED";
    static constexpr std::int64_t BATAS_GC = 25'165'824;

    float initDelaySeconds = 3.0f;
    float authTimeoutSeconds = 10.0f;
    Ref<Text> syncStatusText;
    bool pakaiGCLembut = true;
    bool verboseLog = true;

    void start() override;
    void SetStatus(const std::string& teks);
    Routine DeferredInitRoutine();
    const std::string& StatusTerakhir() const { return status_; }

private:
    Routine LangkahMemori();
    std::string status_;
};

/// The display name, or "Player" when it cannot be read.
std::string NamaTampilAtauPlayer();

}  // namespace zup::game
