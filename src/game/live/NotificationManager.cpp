/*
 * Sets up push notifications for the run and draws an optional debug overlay. One manager holds
 * Instance; after an optional delay MulaiAsli creates the channel, asks for the permission and
 * starts the push service, and a failure or refusal in one step does not stop the next. The push
 * callbacks reach the manager through a Ref and fill _token and _ready, which the overlay drawn
 * from lateUpdate shows. onDestroy removes the handlers and frees Instance.
 */
#include "game/live/NotificationManager.h"

#include <algorithm>
#include <cmath>

#include "game/shell/ShellUi.h"
#include "platform/android/AndroidBridge.h"
#include "platform/device/Clipboard.h"
#include "platform/log/Log.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScreen.h"

namespace zup::game {

namespace {

// Font sizes of the overlay: rounded to the nearest whole number, halves to even.
float ukuranHuruf(float px) { return float(std::nearbyint(px)); }

// A rectangle placed from the top-left corner of the screen, in pixels.
void tempatkan(RectTransform& r, float x, float y, float w, float h) {
    r.setAnchorMin({0, 1});
    r.setAnchorMax({0, 1});
    r.setPivot({0, 1});
    // Anchors and pivot sit at the top left and UI y grows upward, so a distance down from the top
    // goes in as negative.
    r.setAnchoredPosition({x, -y});
    r.setSizeDelta({w, h});
}

}  // namespace

void NotificationManager::Bootstrap() {
    // A manager already marked for destruction counts as none, or the run could end up without
    // one.
    if (NotificationManager* m = Instance.get(); m && !m->isDestroyPending()) return;
    GameObject::create(NAMA_OBJEK)->addComponent<NotificationManager>();
}

void NotificationManager::awake() {
    if (!claimSingleton(Instance, this)) return;
    dontDestroyOnLoad(&gameObject());
    // Replaces a value set on the component earlier; changing OverlayBawaan later does not reach
    // this manager.
    showDebugOverlay = OverlayBawaan;
}

void NotificationManager::start() {
    // A manager that lost the claim in awake must not register a second set of handlers.
    if (Instance.get() != this) return;
    if (TundaStart) startRoutine(TundaLaluMulai());
    else MulaiAsli();
}

Routine NotificationManager::TundaLaluMulai() {
    co_await nextFrame();
    co_await nextFrame();
    MulaiAsli();
}

void NotificationManager::MulaiAsli() {
    CreateHighImportanceChannel();
    RequestAndroidNotifPermission();
    MulaiPush();
}

void NotificationManager::CreateHighImportanceChannel() {
    AndroidBridge& android = AndroidBridge::shared();
    // Notification channels exist from API 26 on; below that there is no such class to construct.
    if (android.apiLevel() < API_CHANNEL) return;
    auto gagal = [this](const std::string& pesan) {
        if (verboseLog) Log::warning("[Notif] Bikin channel gagal: " + pesan);
    };
    JavaResult channel = android.construct("android.app.NotificationChannel",
                                           {std::string(CHANNEL_ID), std::string(CHANNEL_NAMA), int32_t(CHANNEL_IMPORTANCE)});
    const JavaRef* obj = channel.as<JavaRef>();
    // A Java call can succeed and still return null, so the result and the object are tested
    // separately.
    if (!channel.ok() || !obj || !*obj) return gagal(channel.ok() ? "no channel" : channel.error);
    // Vibration is set before registration, because Android ignores such a change once the channel
    // exists.
    if (JavaResult r = (*obj)->call("enableVibration", {true}); !r.ok()) return gagal(r.error);
    JavaRef activity = android.currentActivity();
    if (!activity) return gagal("no activity");
    JavaResult layanan = activity->call("getSystemService", {std::string("notification")});
    const JavaRef* nm = layanan.as<JavaRef>();
    if (!layanan.ok() || !nm || !*nm) return gagal(layanan.ok() ? "no notification service" : layanan.error);
    if (JavaResult r = (*nm)->call("createNotificationChannel", {*obj}); !r.ok()) return gagal(r.error);
}

void NotificationManager::RequestAndroidNotifPermission() {
    AndroidBridge& android = AndroidBridge::shared();
    if (android.hasPermission(IZIN)) return;
    // The answer needs no handling: a refusal is not asked again within the run.
    android.requestPermission(IZIN, [](PermissionResult) {});
}

void NotificationManager::MulaiPush() {
    Ref<NotificationManager> self = this;
    // The answer may come after the manager is gone, hence the Ref. When selesai is false the log
    // says "faulted" instead of naming status; either failure leaves _ready false and the handler
    // numbers at 0.
    PushService::shared().checkDependencies([self](bool selesai, PushAvailability status) {
        NotificationManager* m = self.get();
        if (!m) return;
        if (!selesai || status != PushAvailability::Available) {
            Log::warning(std::string("[Notif] Push service tidak tersedia (") + (selesai ? availabilityName(status) : "faulted") +
                         ") — push mati untuk sesi ini.");
            return;
        }
        PushService& push = PushService::shared();
        m->_tokenHandler = push.addTokenHandler([self](const std::string& token) {
            if (NotificationManager* n = self.get()) n->OnTokenReceived(token);
        });
        m->_messageHandler = push.addMessageHandler([self](const PushMessage& pesan) {
            if (NotificationManager* n = self.get()) n->OnMessageReceived(pesan);
        });
        const std::string topik = m->broadcastTopic;
        // The topic is copied into the callback, which logs a failure even when the manager no
        // longer exists.
        push.subscribe(topik, [self, topik](bool ok, const std::string& error) {
            NotificationManager* n = self.get();
            if (!ok) Log::warning("[Notif] Subscribe '" + topik + "' GAGAL: " + error);
            else if (n && n->verboseLog) Log::info("[Notif] ✅ Subscribe topik '" + topik + "' — siap terima broadcast.");
        });
        // Set without waiting for the subscription, so Ready() tells that the service is
        // available, not that the topic was joined.
        m->_ready = true;
        if (m->verboseLog) Log::info("[Notif] Push service siap.");
    });
}

void NotificationManager::OnTokenReceived(const std::string& token) {
    _token = token;
    // The token is a device address: never written to the log.
    if (verboseLog && !token.empty()) Log::info("[Notif] Token push diterima.");
}

void NotificationManager::OnMessageReceived(const PushMessage& pesan) {
    if (pesan.hasNotification && verboseLog)
        Log::info("[Notif] 📩 Masuk (foreground): " + pesan.title + " — " + pesan.body);
}

void NotificationManager::onDestroy() {
    // A duplicate leaves the surviving manager's Instance alone. Below, a handler number of 0
    // means none was registered.
    if (Instance.get() != this) return;
    PushService& push = PushService::shared();
    if (_tokenHandler) push.removeHandler(_tokenHandler);
    if (_messageHandler) push.removeHandler(_messageHandler);
    Instance.reset();
}

void NotificationManager::lateUpdate() {
    // Switching off hides the overlay and keeps its objects for the next time.
    if (showDebugOverlay) GambarOverlay();
    else if (GameObject* o = _overlay.get()) o->setActive(false);
}

void NotificationManager::BangunOverlay() {
    RectTransform* akar = RectTransform::create("NotifDebug", &transform());
    auto* kanvas = akar->gameObject().addComponent<Canvas>();
    kanvas->setRenderMode(RenderMode::ScreenSpaceOverlay);
    kanvas->setSortingOrder(32000);
    akar->gameObject().addComponent<GraphicRaycaster>();
    _overlay = &akar->gameObject();
    Image* kotak = ui::gambar(akar->transform(), "Kotak", {0, 1}, {0, 1}, {0, 0, 0, 0.75f});
    _kotak = &RectTransform::of(kotak->gameObject());
}

void NotificationManager::GambarOverlay() {
    if (!_overlay) BangunOverlay();
    GameObject* o = _overlay.get();
    if (!o) return;
    o->setActive(true);
    // Sizes are written for a longer side of 900 pixels: at 1800, s is 2 and the box measures 1280
    // by 420, placed 20 from the left and top.
    const float s = float(std::max(UiScreen::width(), UiScreen::height())) / 900.0f;
    Transform& akar = o->transform();
    RectTransform* kotak = _kotak.get();
    if (!kotak) return;
    tempatkan(*kotak, 10 * s, 10 * s, 640 * s, 210 * s);
    if (!_teks) {
        _teks = ui::teks(kotak->transform(), "Teks", {0, 0}, {1, 1}, "", 15, {1, 1, 1, 1});
        _teks->setAlignment(TextAlignment::TopLeft);
        _teks->setWordWrapping(true);
    }
    _teks->setFontSize(ukuranHuruf(15 * s));
    _teks->setText("🔔 NOTIF DEBUG\n" +
                   TextFormat::format("Ready: {0}   |   Topik: {1}", _ready ? "True" : "False", broadcastTopic) + "\n" +
                   (_token.empty() ? std::string("(nunggu 2-5 detik...)") : _token));
    // Without a token there is nothing to copy, so the button goes; clearing _salin lets the code
    // below build it anew when a token arrives.
    if (_token.empty()) {
        if (Button* b = _salin.get()) destroy(&b->gameObject());
        _salin = nullptr;
        return;
    }
    if (!_salin) {
        Ref<NotificationManager> self = this;
        // The press reads _token at that moment, so a token renewed after the button was built is
        // the one copied.
        _salin = ui::tombol(akar, "BtnCopyToken", {0, 1}, {0, 1}, "📋 COPY TOKEN", {0.2f, 0.45f, 0.8f, 1}, [self] {
            if (NotificationManager* m = self.get(); m && !m->_token.empty()) Clipboard::setText(m->_token);
        });
    }
    RectTransform& r = RectTransform::of(_salin->gameObject());
    // The box ends at 10 + 210 = 220, so 225 leaves a gap of 5 scaled units above the button.
    tempatkan(r, 10 * s, 225 * s, 280 * s, 62 * s);
    for (Text* t : _salin->gameObject().getComponentsInChildren<Text>(true)) t->setFontSize(ukuranHuruf(18 * s));
}

}  // namespace zup::game
