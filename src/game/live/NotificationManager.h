#pragma once
// Prepares the phone for the makers' push announcements once per run: the
// high-importance notification channel, the posting permission, the push
// service with the broadcast topic, and the device token. Messages in the
// foreground are only logged; a developer overlay can show and copy the token.
#include <string>

#include "platform/core/Core.h"
#include "platform/push/PushService.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

class NotificationManager : public Behaviour {
public:
    static constexpr const char* NAMA_OBJEK = "NotificationManager";
    static constexpr const char* CHANNEL_ID = "zup_default";
    static constexpr const char* CHANNEL_NAMA = "ZUP";
    static constexpr int CHANNEL_IMPORTANCE = 4;
    static constexpr int API_CHANNEL = 26;
    static constexpr const char* IZIN = "android.permission.POST_NOTIFICATIONS";

    static inline Ref<NotificationManager> Instance;
    /// Delay the start by two frames.
    static inline bool TundaStart = true;
    /// The overlay of new managers (the setting "notif.overlay").
    static inline bool OverlayBawaan = false;

    std::string broadcastTopic = "all_players";
    bool verboseLog = true;
    bool showDebugOverlay = false;

    const std::string& CurrentToken() const { return _token; }
    bool Ready() const { return _ready; }

    /// Makes "NotificationManager" when none exists; kept across scenes.
    static void Bootstrap();

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

    /// The overlay's copy button; none while there is no token or no overlay.
    Button* TombolSalin() const { return _salin.get(); }
    /// The overlay's text; none while the overlay is off.
    Text* TeksOverlay() const { return _teks.get(); }

private:
    Routine TundaLaluMulai();
    void MulaiAsli();
    void CreateHighImportanceChannel();
    void RequestAndroidNotifPermission();
    void MulaiPush();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const PushMessage& message);
    void GambarOverlay();
    void BangunOverlay();

    std::string _token;
    bool _ready = false;
    int _tokenHandler = 0, _messageHandler = 0;
    Ref<GameObject> _overlay;
    Ref<RectTransform> _kotak;
    Ref<Text> _teks;
    Ref<Button> _salin;
};

}  // namespace zup::game
