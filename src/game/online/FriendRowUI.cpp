/*
 * Fills one friend row: Setup writes name and code, lets UpdateStatus set the presence text, dot
 * and join button, then connects the buttons. UpdateStatus also works alone when only the presence
 * changes.
 */
#include "game/online/FriendRowUI.h"

#include "game/online/KlienMabar.h"
#include "game/online/PenjagaRPC.h"
#include "game/online/VersiMabar.h"
#include "platform/text/StringUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

void pasang(Button* b, std::function<void()> aksi) {
    if (!b) return;
    // Rows can be set up again; without this a click would also run the actions of the previous
    // friend.
    b->onClick().removeAllListeners();
    if (aksi) b->onClick().addListener(std::move(aksi));
}

void tampil(Button* b, bool on) {
    if (b) b->gameObject().setActive(on);
}

}  // namespace

void FriendRowUI::Setup(const std::string& code, const std::string& nickname, const FriendStatus* status,
                        std::function<void()> onJoin, std::function<void()> onInvite, std::function<void()> onRemove) {
    friendCode_ = code;
    friendNick_ = nickname;
    // A nickname equal to the code is a placeholder: "ab12cd" for code "AB12CD" counts as unknown.
    const bool belumDikenal =
        nickname.empty() || StringUtil::equalsIgnoreCase(StringUtil::trim(nickname), StringUtil::trim(code));
    if (Text* t = txtNickname.get()) t->setText(belumDikenal ? std::string(TIDAK_DIKENAL) : nickname);
    if (Text* t = txtCode.get()) t->setText(code);
    UpdateStatus(status);
    pasang(btnJoin.get(), std::move(onJoin));
    pasang(btnInvite.get(), std::move(onInvite));
    pasang(btnRemove.get(), std::move(onRemove));
    tampil(btnInvite.get(), diRoom ? diRoom() : KlienMabar::diRoom());
}

void FriendRowUI::UpdateStatus(const FriendStatus* s) {
    std::string teks;
    // A null status counts as offline.
    bool online = s && s->isOnline;
    bool join = false;
    if (!online) {
        teks = "Offline";
    } else if (s->roomName.empty()) {
        teks = "🟢 Online";
    } else {
        // Room names come from other players: shown with their tags broken, joined as received.
        teks = "🎮 di Room: " + PenjagaRPC::BersihkanTeks(s->roomName, 64);
        // Joining needs a known room, so the button stays hidden for friends who are merely
        // online. A different version adds a note but leaves the button.
        join = true;
        if (VersiMabar::BandingTeman(s->versi) != VersiMabar::HasilBanding::Sama) teks += CATATAN_VERSI;
    }
    if (Text* t = txtStatus.get()) t->setText(teks);
    if (Image* d = imgStatusDot.get()) d->setColor(online ? colorOnline : colorOffline);
    tampil(btnJoin.get(), join);
}

}  // namespace zup::game
