/*
 * Gives the player one lasting identity: awake claims the singleton and calls Init, which loads
 * the stored code or makes and saves one, then hands it to the room client. AdoptCode swaps in
 * another code later by the same steps: set myCode_, save, hand over. Both routes end in
 * kirimKeLayanan, so the client's user id follows myCode_.
 */
#include "game/online/PlayerCodeManager.h"

#include <cstring>
#include <random>

#include "game/online/KlienMabar.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {

void PlayerCodeManager::awake() {
    if (Instance && Instance.get() != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    dontDestroyOnLoad(&gameObject());
    Init();
}

void PlayerCodeManager::onDestroy() {
    // A destroyed duplicate leaves the live manager's Instance alone.
    if (Instance.get() == this) Instance = {};
}

PlayerCodeManager& PlayerCodeManager::Pastikan() {
    if (PlayerCodeManager* p = Instance.get()) return *p;
    return *GameObject::create(NAMA_OTOMATIS)->addComponent<PlayerCodeManager>();
}

std::string PlayerCodeManager::GenerateCode() {
    // Codes must differ between phones: the repeatable shared generator would hand out the same ones.
    static std::mt19937 acak{std::random_device{}()};
    const int n = int(std::strlen(ALPHABET));
    // The alphabet has 31 characters and both ends count, so this draws 0 to 30; without the - 1
    // it could land on the terminating zero.
    std::uniform_int_distribution<int> pilih(0, n - 1);
    std::string code;
    for (int i = 0; i < CODE_LENGTH; ++i) code += ALPHABET[pilih(acak)];
    return code;
}

void PlayerCodeManager::Init() {
    PreferenceStore& prefs = PreferenceStore::shared();
    std::string code = prefs.getString(PREFS_KEY);
    if (code.empty()) {
        code = GenerateCode();
        prefs.setString(PREFS_KEY, code);
        prefs.save();
        Log::info("[PlayerCode] kode pertama dibuat: " + code);
    } else {
        Log::info("[PlayerCode] kode dimuat: " + code);
    }
    myCode_ = code;
    kirimKeLayanan();
}

void PlayerCodeManager::kirimKeLayanan() const {
    NetClient& k = KlienMabar::klien();
    k.settings().userId = myCode_;
    // A nickname the player has stored wins; the code stands in when there is none.
    k.setNickname(PreferenceStore::shared().getString(KUNCI_NICK, myCode_));
}

void PlayerCodeManager::AdoptCode(const std::string& code) {
    if (code.empty()) return;
    // " AB12CD\n" gives a = 1 and b = 6, so six characters are kept; text of blanks alone has no
    // first character and is ignored.
    const size_t a = code.find_first_not_of(" \t\r\n\f\v");
    if (a == std::string::npos) return;
    const size_t b = code.find_last_not_of(" \t\r\n\f\v");
    const std::string c = code.substr(a, b - a + 1);
    if (c == myCode_) return;
    myCode_ = c;
    PreferenceStore& prefs = PreferenceStore::shared();
    prefs.setString(PREFS_KEY, c);
    prefs.save();
    kirimKeLayanan();
    if (KlienMabar::klien().isConnected())
        Log::warning("[PlayerCode] kode diganti ke " + c + "; koneksi sekarang masih pakai user id lama sampai konek berikutnya");
    else
        Log::info("[PlayerCode] kode dari cloud dipakai: " + c);
}

}  // namespace zup::game
