#pragma once
// The player's own 6-character code: made once on the phone, kept in the
// preference store, the user id on the room service and the default nickname.

#include <string>

#include "platform/core/Core.h"

namespace zup::game {

class PlayerCodeManager : public Behaviour {
public:
    static inline Ref<PlayerCodeManager> Instance;
    static constexpr const char* PREFS_KEY = "MY_PLAYER_CODE";
    static constexpr const char* KUNCI_NICK = "PlayerNickname";
    static constexpr const char* ALPHABET = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
    static constexpr int CODE_LENGTH = 6;
    static constexpr const char* NAMA_OTOMATIS = "PlayerCodeManager (auto-bootstrap)";

    const std::string& MyCode() const { return myCode_; }

    /// Loads or makes the code and gives it to the room client as user id and nickname.
    void Init();
    /// A new code from a generator seeded by the operating system.
    static std::string GenerateCode();
    /// Takes a code (trimmed) as the player's own; an empty one or the current one changes nothing.
    void AdoptCode(const std::string& code);
    static std::string KodeKembaranEditor(const std::string& code) { return code; }
    /// The live manager, made (and kept across scenes) when there is none.
    static PlayerCodeManager& Pastikan();

    void awake() override;
    void onDestroy() override;

private:
    void kirimKeLayanan() const;
    std::string myCode_;
};

}  // namespace zup::game
