/*
 * Shows another player's room invitation and turns the answer into a join request or a discard.
 * Buat() builds the widgets, start() hides the panel and connects the two buttons and the
 * ChatBridge event, and each accepted event fills the _pending fields and opens the popup with a
 * fresh countdown. Accepting passes the pending room to RoomJoinRelay, while declining, running
 * out of time and a version mismatch all end in OnDecline(). An empty _pendingRoomName means that
 * no invitation is waiting.
 */
#include "game/online/InvitePopupUI.h"

#include <cmath>

#include "game/online/ChatBridge.h"
#include "game/online/KlienMabar.h"
#include "game/online/PenjagaRPC.h"
#include "game/online/RoomJoinRelay.h"
#include "game/online/ZupRoomPrivat.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupPopupVersi.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zup::game {

InvitePopupUI& InvitePopupUI::Buat() {
    Canvas* c = ui::kanvas("InvitePopupUI", 600);
    auto* p = c->gameObject().addComponent<InvitePopupUI>();
    Transform& panel = ui::gambar(c->transform(), "Panel", {0.3f, 0.3f}, {0.7f, 0.72f},
                                  ZupTemaUI::Panel(Color{0.11f, 0.12f, 0.15f, 0.97f}))->transform();
    p->panelPopup = &panel.gameObject();
    p->txtMessage = ui::teks(panel, "Pesan", {0.05f, 0.68f}, {0.95f, 0.95f}, "", 40, ZupTemaUI::Teks(Color::white()));
    p->txtRoomName = ui::teks(panel, "Room", {0.05f, 0.5f}, {0.95f, 0.68f}, "", 34, ZupTemaUI::Teks(Color::white()));
    p->txtCountdown = ui::teks(panel, "Hitung", {0.4f, 0.34f}, {0.6f, 0.5f}, "", 34, ZupTemaUI::Teks(Color::white()));
    // ShowPopup() wraps the inviter's name in bold tags, which need rich text to take effect.
    if (Text* t = p->txtMessage.get()) t->setRichText(true);
    p->btnAccept = ui::tombol(panel, "BtnTerima", {0.06f, 0.06f}, {0.47f, 0.3f}, "TERIMA",
                              ZupTemaUI::SuksesTeksPutih(Color{0.18f, 0.62f, 0.32f, 1}), {});
    p->btnDecline = ui::tombol(panel, "BtnTolak", {0.53f, 0.06f}, {0.94f, 0.3f}, "TOLAK",
                               ZupTemaUI::MerahTeksPutih(Color{0.55f, 0.2f, 0.2f, 1}), {});
    return *p;
}

void InvitePopupUI::start() {
    // Only the panel is hidden. This component sits on the canvas object above it, which stays
    // active to receive events and run the countdown.
    if (GameObject* p = panelPopup.get()) p->setActive(false);
    // The listeners hold a Ref and check it on every call, so one that fires after the popup is
    // gone does nothing.
    Ref<InvitePopupUI> self = this;
    if (Button* b = btnAccept.get()) b->onClick().addListener([self] {
        if (auto* p = self.get()) p->OnAccept();
    });
    if (Button* b = btnDecline.get()) b->onClick().addListener([self] {
        if (auto* p = self.get()) p->OnDecline();
    });
    token_ = ChatBridge::OnInviteReceived().add(
        [self](std::string kode, std::string nick, std::string room, std::string app, std::string map) {
            if (auto* p = self.get()) p->OnInviteReceived(kode, nick, room, app, map);
        });
    langganan_ = true;
}

void InvitePopupUI::onDestroy() {
    // The flag is set only once start() has subscribed, so a popup destroyed before that never
    // removes a token it was not given.
    if (langganan_) ChatBridge::OnInviteReceived().remove(token_);
    langganan_ = false;
}

void InvitePopupUI::OnInviteReceived(const std::string& kode, const std::string& nick, const std::string& room,
                                     const std::string& appId, const std::string& map) {
    // adaKlien() is used because checking for the current room must not create a client as a side
    // effect.
    NetClient* k = KlienMabar::adaKlien();
    if (k && k->room() && k->room()->name == room) {
        Log::info("[InvitePopupUI] undangan ke room yang sudah dimasuki diabaikan: " + room);
        return;
    }
    // There is one pending slot, not a queue: a newer invitation overwrites the one on screen.
    _pendingRoomName = room;
    _pendingInviterNick = nick;
    _pendingAppId = appId;
    _pendingMap = map;
    // The event carries no version, so it is read from ChatBridge now and kept beside the other
    // fields for the check in OnAccept().
    _pendingVersi = ChatBridge::VersiUndanganTerakhir;
    Log::info("[InvitePopupUI] undangan dari " + kode + " ke room " + room);
    ShowPopup();
}

void InvitePopupUI::ShowPopup() {
    if (GameObject* p = panelPopup.get()) p->setActive(true);
    // A later invitation gets working buttons even after an accepted one that failed here.
    if (Button* b = btnAccept.get()) b->setInteractable(true);
    if (Button* b = btnDecline.get()) b->setInteractable(true);
    if (Text* t = txtMessage.get())
        t->setText("📨 <b>" + PenjagaRPC::BersihkanTeks(_pendingInviterNick, 32) + "</b> ngundang lo!");
    if (Text* t = txtRoomName.get())
        t->setText("Room: " + PenjagaRPC::BersihkanTeks(ZupRoomPrivat::NamaTampil(_pendingRoomName), 100));
    // The running countdown is stopped first. Otherwise the older one would reach zero early and
    // decline the newer invitation.
    if (countdown) stopRoutine(countdown);
    countdown = startRoutine(CountdownRoutine());
}

Routine InvitePopupUI::CountdownRoutine() {
    float sisa = timeoutSeconds;
    while (true) {
        if (sisa <= 0) {
            // The handle is cleared before OnDecline(), since that leads to HidePopup(), which
            // would otherwise stop the very routine that is executing it.
            countdown = {};
            OnDecline();
            co_return;
        }
        // Rounded up, so 19.2 seconds left reads 20 and 0.3 reads 1; zero is never displayed
        // because the check above leaves first.
        if (Text* t = txtCountdown.get()) t->setText(std::to_string(int(std::ceil(sisa))));
        co_await nextFrame();
        sisa -= Time::deltaTime();
    }
}

void InvitePopupUI::OnAccept() {
    if (_pendingRoomName.empty()) {
        HidePopup();
        return;
    }
    if (ZupPopupVersi::CegahKalauBeda(_pendingVersi, _pendingInviterNick, nullptr)) {
        OnDecline();
        return;
    }
    // Stopped before the request goes out, so that the timeout cannot decline the invitation and
    // clear the room name while the join is under way.
    if (countdown) stopRoutine(countdown);
    countdown = {};
    // Both buttons are locked so a second tap cannot send another request or decline a join
    // already asked for.
    if (Button* b = btnAccept.get()) b->setInteractable(false);
    if (Button* b = btnDecline.get()) b->setInteractable(false);
    if (Text* t = txtMessage.get()) t->setText("⏳ Sedang masuk room...");
    if (Text* t = txtRoomName.get())
        t->setText("Room: " + PenjagaRPC::BersihkanTeks(ZupRoomPrivat::NamaTampil(_pendingRoomName), 100));
    if (Text* t = txtCountdown.get()) t->setText("");
    Log::info("[InvitePopupUI] undangan diterima: " + _pendingRoomName);
    RoomJoinRelay::RequestCrossServerJoin(_pendingAppId, _pendingRoomName, _pendingMap);
}

void InvitePopupUI::OnDecline() {
    Log::info("[InvitePopupUI] undangan ditolak / habis waktu: " + _pendingRoomName);
    // Clearing the room name is what marks the invitation as gone; the log line above has to read
    // it first.
    _pendingRoomName.clear();
    _pendingInviterNick.clear();
    HidePopup();
}

void InvitePopupUI::HidePopup() {
    if (GameObject* p = panelPopup.get()) p->setActive(false);
    if (countdown) stopRoutine(countdown);
    countdown = {};
}

}  // namespace zup::game
