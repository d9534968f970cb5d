/*
 * Runs the in-room chat panel: typed text is trimmed, limited, filtered and then either handled as
 * a command or shown locally and sent to the other players. Local and received messages meet in
 * the static OnChatReceived event, to which each enabled panel of this screen subscribes, and end
 * as lines cloned from a template. Instance names the panel that speaks for the screen and moves
 * to another when that one is disabled. Messages travel through a network view that is bound once
 * the player is in a room and released on leaving it. Hooks in Kait replace or add game behaviour,
 * and an unset hook falls back to the network client or to doing nothing.
 */
#include "game/online/ChatManager.h"

#include <algorithm>
#include <cmath>

#include "game/economy/IklanStatistik.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/online/KlienMabar.h"
#include "game/online/PenjagaRPC.h"
#include "game/ride/BikeNetView.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/net/NetClient.h"
#include "platform/text/StringUtil.h"
#include "platform/text/Utf16.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Gives the client only when it is connected, ready and in a room, so callers need a single null
// test.
NetClient* klienSiap() {
    NetClient* c = KlienMabar::adaKlien();
    return c && c->isConnectedAndReady() && c->inRoom() ? c : nullptr;
}

// A missing argument and one that is not text both read as empty, so short or odd argument lists
// are no special case for the handlers.
std::string argTeks(const NetArray& a, size_t i) {
    const std::string* s = i < a.size() ? a[i].asString() : nullptr;
    return s ? *s : std::string();
}

std::string garisSistem(const std::string& teks, const std::string& warna) {
    return "<color=" + warna + ">[SYSTEM] " + teks + "</color>";
}

}  // namespace

Event<std::string, std::string>& ChatManager::OnChatReceived() {
    static Event<std::string, std::string> e;
    return e;
}

ChatManager::Kait& ChatManager::kait() {
    static Kait k;
    return k;
}

// Drops all hooks along with Instance; whoever installed a hook has to install it again
// afterwards.
void ChatManager::reset() {
    kait() = Kait{};
    Instance = nullptr;
}

// --- Who is the screen's chat ---

bool ChatManager::PanelPemainLain() const {
    // A panel inside another player's networked character does not speak for this screen.
    if (!(kait().siap ? kait().siap() : klienSiap() != nullptr)) return false;
    const BikeNetView* v = BikeNetView::of(gameObject());
    // A view id of 0 does not count as networked, so a panel whose view has no id yet is treated
    // as this screen's own.
    return v && v->viewId() != 0 && !v->isMine();
}

void ChatManager::awake() {
    // Claims Instance only if it is free, while onEnable takes it over in any case: the panel
    // enabled last is the one in charge.
    if (!Instance && !PanelPemainLain()) Instance = this;
}

void ChatManager::onEnable() {
    if (PanelPemainLain()) return;
    Instance = this;
    if (langganan_) return;
    // The handlers hold a Ref and look it up when called, so an event that outlives the panel
    // finds nothing instead of a destroyed object.
    Ref<ChatManager> self(this);
    tokenTerima_ = OnChatReceived().add([self](std::string nama, std::string teks) {
        if (ChatManager* me = self.get()) me->DisplayMessage(nama, teks);
    });
    langganan_ = true;
}

void ChatManager::onDisable() {
    paketMengalah_.atur(false);
    if (langganan_) OnChatReceived().remove(tokenTerima_);
    langganan_ = false;
    // Only the panel in charge has to hand over. The first other active panel that is not a remote
    // player's takes its place; if there is none, Instance stays null.
    if (Instance.get() != this) return;
    Instance = nullptr;
    for (ChatManager* c : findObjectsOfType<ChatManager>(false))
        if (c != this && c->isActiveAndEnabled() && !c->PanelPemainLain()) {
            Instance = c;
            break;
        }
}

void ChatManager::onDestroy() {
    if (langganan_) OnChatReceived().remove(tokenTerima_);
    langganan_ = false;
    if (Instance.get() == this) Instance = nullptr;
    lepasView();
}

void ChatManager::start() {
    // Set without animation, so the panel does not fade out visibly when the scene begins.
    SetChatPanelAlpha(0, false);
    isChatVisible = false;
    SetOpenButtonVisible(true, false);
    Ref<ChatManager> self(this);
    if (Button* b = btnOpenChat.get()) b->onClick().addListener([self] {
        if (ChatManager* me = self.get()) me->OnClickOpenChat();
    });
    if (Button* b = btnSend.get()) b->onClick().addListener([self] {
        if (ChatManager* me = self.get()) me->SendChat();
    });
    if (InputField* in = chatInput.get()) {
        // A field may come with its placeholder stored as real text, which would otherwise be sent
        // as a message.
        if (IsTeksBawaan(in->text())) in->setTextWithoutNotify("");
        in->setCharacterLimit(maxMessageLength);
        in->onSubmit().addListener([self](const std::string&) {
            if (ChatManager* me = self.get()) me->SendChat();
        });
        in->onSelectEvent().addListener([self](const std::string&) {
            if (ChatManager* me = self.get()) me->OnInputFocused();
        });
        in->onDeselectEvent().addListener([self](const std::string&) {
            if (ChatManager* me = self.get()) me->OnInputUnfocused();
        });
    }
    ikatView();
}

void ChatManager::update() {
    // Also while the panel fades out.
    const CanvasGroup* g = chatPanelGroup.get();
    paketMengalah_.atur(isChatVisible || (g && g->alpha() > 0));
    // Tried each frame until it succeeds, as the panel can exist before the room does. A view
    // handed in through pakaiView is left alone here; just the one created by ikatView is released
    // with the room.
    if (!view_ && !milikView_) ikatView();
    // The room view goes with the room.
    if (milikView_ && !klienSiap()) lepasView();
    InputField* in = chatInput.get();
    // The Return that submitted a message is still down in this frame. Without the frame test it
    // would be read again below and reopen the chat.
    if (!in || in->isFocused() || frameKirim_ == Time::frameCount()) return;
    if (Input::shared().getKeyDown(KeyCode::Return)) {
        // Through the open button, so whoever listens to it (the HUD shows the input) hears it too.
        if (Button* b = btnOpenChat.get()) b->onClick().invoke();
        else OnClickOpenChat();
        return;
    }
    // An opening waits for the panel (and the HUD) to let the input take focus.
    if (Time::frameCount() <= aktifkanSampai_) {
        in->activateInputField();
        if (in->isFocused()) aktifkanSampai_ = -1;
    }
}

// --- The room view ---

void ChatManager::pakaiView(BikeNetView* view) {
    // Handlers are taken off the old view first, so no view keeps calling into this panel after it
    // is replaced. A null view just unbinds.
    lepasView();
    view_ = view;
    if (!view_) return;
    Ref<ChatManager> self(this);
    tokenCall_.push_back(view_->addCallHandler("RPC_ReceiveChat", [self](const NetArray& a, const NetMessageInfo& i) {
        if (ChatManager* me = self.get()) me->RPC_ReceiveChat(a, i);
    }));
    tokenCall_.push_back(view_->addCallHandler("RPC_StartCountdown", [self](const NetArray& a, const NetMessageInfo& i) {
        if (ChatManager* me = self.get()) me->RPC_StartCountdown(a, i);
    }));
}

void ChatManager::ikatView() {
    if (view_ || sceneViewId <= 0) return;
    NetClient* c = klienSiap();
    if (!c) return;
    auto v = std::make_unique<NetClientBikeView>(*c, sceneViewId);
    if (!v->bindScene()) return;
    BikeNetView* p = v.get();
    // Has to run before milikView_ takes ownership: pakaiView begins with lepasView, which resets
    // milikView_ and would destroy the very view being bound.
    pakaiView(p);
    milikView_ = std::move(v);
    Log::info("[ChatManager] view room " + std::to_string(sceneViewId));
}

void ChatManager::lepasView() {
    // Handlers come off before milikView_ is reset, because view_ may point to the object it owns.
    if (view_)
        for (int t : tokenCall_) view_->removeCallHandler(t);
    tokenCall_.clear();
    view_ = nullptr;
    milikView_.reset();
}

// Looks for a view with owner actor 0 first, its own and then that of another panel, inactive ones
// included. Failing that, a panel without a view borrows one from an active panel, and a panel
// with a view uses its own whatever the owner. Null is possible and callers test for it.
BikeNetView* ChatManager::FindValidNetworkView() {
    if (view_ && view_->viewId() >= 1 && view_->ownerActor() == 0) return view_;
    for (ChatManager* c : findObjectsOfType<ChatManager>(true))
        if (c != this && c->view_ && c->view_->viewId() > 0 && c->view_->ownerActor() == 0) return c->view_;
    if (!view_)
        for (ChatManager* c : findObjectsOfType<ChatManager>(false))
            if (c != this && c->view_) return c->view_;
    return view_;
}

// --- Showing and hiding ---

void ChatManager::ShowChat() {
    // Returns early when already visible, without renewing the timer; tambahBaris therefore calls
    // ResetAutoHideTimer itself.
    if (isChatVisible) return;
    isChatVisible = true;
    SetChatPanelAlpha(1, true);
    SetOpenButtonVisible(false, true);
    ResetAutoHideTimer();
}

void ChatManager::HideChat() {
    if (!isChatVisible) return;
    isChatVisible = false;
    SetChatPanelAlpha(0, true);
    SetOpenButtonVisible(true, true);
}

void ChatManager::OnClickOpenChat() {
    ShowChat();
    if (InputField* in = chatInput.get()) in->activateInputField();
    // Focus may fail while the panel is still being shown, so update repeats the request for up to
    // 30 frames.
    aktifkanSampai_ = Time::frameCount() + 30;
}

void ChatManager::ResetAutoHideTimer() {
    if (autoHideJalan_) stopRoutine(autoHide_);
    autoHideJalan_ = false;
    // An inactive panel can't run routines, so it gets no timer.
    if (!isActiveAndEnabled()) return;
    autoHideJalan_ = true;
    autoHide_ = startRoutine(autoHide());
}

Routine ChatManager::autoHide() {
    co_await waitSeconds(chatVisibleDuration);
    autoHideJalan_ = false;
    // A line arriving while the player types restarts the timer, so it can run out with the input
    // focused. The panel then stays, and OnInputUnfocused starts a new wait.
    if (!isUserFocused) HideChat();
}

void ChatManager::OnInputFocused() {
    isUserFocused = true;
    aktifkanSampai_ = -1;
    if (autoHideJalan_) stopRoutine(autoHide_);
    autoHideJalan_ = false;
}

void ChatManager::OnInputUnfocused() {
    isUserFocused = false;
    ResetAutoHideTimer();
}

Routine ChatManager::fade(Ref<CanvasGroup> grup, float target) {
    CanvasGroup* g = grup.get();
    const float awal = g ? g->alpha() : target;
    for (float t = 0; t < fadeDuration; t += Time::deltaTime()) {
        if (!(g = grup.get())) co_return;
        g->setAlpha(awal + (target - awal) * (t / fadeDuration));
        co_await nextFrame();
    }
    if (!(g = grup.get())) co_return;
    g->setAlpha(target);
    g->setInteractable(target > 0);
    g->setBlocksRaycasts(target > 0);
}

void ChatManager::SetChatPanelAlpha(float target, bool animate) {
    CanvasGroup* g = chatPanelGroup.get();
    if (!g) return;
    // The running fade is stopped first; two at once would write different alphas to the same
    // group.
    stopRoutine(fadePanel_);
    if (!animate || !isActiveAndEnabled() || fadeDuration <= 0) {
        g->setAlpha(target);
        g->setInteractable(target > 0);
        g->setBlocksRaycasts(target > 0);
        return;
    }
    // Fading in takes input at once, so the opening can focus the input.
    if (target > 0) {
        g->setInteractable(true);
        g->setBlocksRaycasts(true);
    }
    fadePanel_ = startRoutine(fade(Ref<CanvasGroup>(g), target));
}

void ChatManager::SetOpenButtonVisible(bool visible, bool animate) {
    Button* b = btnOpenChat.get();
    if (!b) return;
    // The button gets its own CanvasGroup on first use, so a scene need not provide one.
    CanvasGroup* g = b->gameObject().getComponent<CanvasGroup>();
    if (!g) g = b->gameObject().addComponent<CanvasGroup>();
    const float target = visible ? 1.0f : 0.0f;
    stopRoutine(fadeTombol_);
    if (!animate || !isActiveAndEnabled() || fadeDuration <= 0) {
        g->setAlpha(target);
        g->setInteractable(visible);
        g->setBlocksRaycasts(visible);
        return;
    }
    fadeTombol_ = startRoutine(fade(Ref<CanvasGroup>(g), target));
}

// Recognises the placeholder left in the field as text. Zero-width spaces and outer blanks are
// removed, case is ignored, and trailing dots and spaces don't count. As the text must begin with
// the placeholder, the length test rejects anything typed after it: placeholder plus "..."
// matches, placeholder plus "halo" does not.
bool ChatManager::IsTeksBawaan(const std::string& teks) {
    if (teks.empty()) return false;
    const std::string tanpa = StringUtil::replace(teks, "\u200B", "");
    const std::string t(StringUtil::trim(tanpa));
    const std::string bawah = StringUtil::toLowerInvariant(t);
    const std::string awalan = StringUtil::toLowerInvariant(kPlaceholder);
    if (!bawah.starts_with(awalan)) return false;
    size_t akhir = t.size();
    while (akhir > 0 && (t[akhir - 1] == '.' || t[akhir - 1] == ' ')) --akhir;
    return Utf16::length(std::string_view(t).substr(0, akhir)) <= Utf16::length(kPlaceholder);
}

// --- Sending ---

std::string ChatManager::namaLokal() const {
    const Kait& k = kait();
    NetClient* c = KlienMabar::adaKlien();
    std::string nama = k.nickLokal ? k.nickLokal() : (c ? c->nickname() : std::string());
    if (nama.empty()) nama = "Rider" + std::to_string(k.aktorLokal ? k.aktorLokal() : (c ? c->localActor() : 0));
    return nama;
}

void ChatManager::bersihkanInput(bool aktifkan) {
    InputField* in = chatInput.get();
    if (!in) return;
    // Cleared without notifying, so listeners to text changes don't take it for typing.
    in->setTextWithoutNotify("");
    if (!aktifkan) return;
    in->activateInputField();
}

void ChatManager::SendChat() {
    InputField* in = chatInput.get();
    if (!in) return;
    // Noted before any check, so that an empty or refused message also uses up its Return key
    // press.
    frameKirim_ = Time::frameCount();
    aktifkanSampai_ = -1;
    std::string teks(StringUtil::trim(in->text()));
    if (teks.empty()) return;
    if (IsTeksBawaan(teks)) {
        bersihkanInput(false);
        return;
    }
    // Text sent too soon is cleared, not queued. The test stands before the command branch and so
    // holds back commands as well, but commands do not start a new wait, since lastSendTime is set
    // only for chat messages.
    if (Time::time() - lastSendTime < sendCooldown) {
        bersihkanInput(true);
        return;
    }
    // Length is counted in UTF-16 units rather than bytes, so "é" counts as one although it takes
    // two bytes in UTF-8.
    if (Utf16::length(teks) > size_t(std::max(maxMessageLength, 0))) teks = Utf16::truncate(teks, size_t(maxMessageLength));
    if (teks.starts_with("/")) {
        HandleCommand(teks);
        bersihkanInput(true);
        return;
    }
    const bool siap = kait().siap ? kait().siap() : klienSiap() != nullptr;
    if (!siap) {
        Log::warning("⚠️ [CHAT] Offline / belum masuk Room!");
        bersihkanInput(false);
        return;
    }
    const std::string nama = namaLokal();
    const std::string saring = FilterBadWords(teks);
    lastSendTime = Time::time();
    BikeNetView* v = FindValidNetworkView();
    if (!v) {
        Log::error("[ChatManager] Tidak ada network view room untuk chat!");
        return;
    }
    // Shown locally through the event and sent to the others only; sending to everyone would show
    // the player's own line twice.
    OnChatReceived().raise(nama, saring);
    v->sendToOthers("RPC_ReceiveChat", {NetValue(nama), NetValue(saring)});
    bersihkanInput(true);
}

namespace {

char hurufKecil(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

/// Where `kata` stands in `teks` from `dari` on, upper and lower case of ASCII letters alike.
/// Bytes outside ASCII compare as they are, so a match never starts or ends inside a multi-byte
/// letter and the match is exactly as long as the word.
size_t cariTanpaHuruf(std::string_view teks, std::string_view kata, size_t dari) {
    if (kata.empty() || teks.size() < kata.size()) return std::string::npos;
    // The bound keeps the whole word inside the text, so a start position near or past the end
    // simply finds nothing.
    for (size_t p = dari; p + kata.size() <= teks.size(); ++p) {
        size_t i = 0;
        while (i < kata.size() && hurufKecil(teks[p + i]) == hurufKecil(kata[i])) ++i;
        if (i == kata.size()) return p;
    }
    return std::string::npos;
}

}  // namespace

// Matches inside longer words are masked as well: with "ab" in the list, "xABy" becomes "x**y".
std::string ChatManager::FilterBadWords(const std::string& teks) const {
    std::string out = teks;
    for (const std::string& kata : badWords) {
        if (kata.empty()) continue;
        // Searched in the text itself: a lower-cased copy can differ in length (some capitals
        // lower-case to longer or shorter UTF-8), and its positions would not fit the text.
        const std::string bintang(Utf16::length(kata), '*');
        // The search goes on behind the stars, not behind the old word, since the lengths can
        // differ: "café" is five bytes but becomes four stars. Skipping the stars also lets the
        // loop end for an entry that itself consists of stars.
        for (size_t p = cariTanpaHuruf(out, kata, 0); p != std::string::npos;
             p = cariTanpaHuruf(out, kata, p + bintang.size()))
            out.replace(p, kata.size(), bintang);
    }
    return out;
}

// --- Receiving ---

void ChatManager::RPC_ReceiveChat(const NetArray& args, const NetMessageInfo& info) {
    std::string nama = argTeks(args, 0), pesan = argTeks(args, 1);
    if (PenjagaRPC::Aktif && info.senderActor > 0) {
        // Asked before any other work, so a refused message costs little and leaves no line.
        if (!PenjagaRPC::ChatBolehMasuk(info.senderActor)) return;
        const Kait& k = kait();
        NetClient* c = KlienMabar::adaKlien();
        const NetPlayer* p = c ? c->player(info.senderActor) : nullptr;
        // The name is looked up from the sender's actor number and the one in the arguments is
        // discarded, so players can't write under another's name. A sender who has already left
        // shows as "Rider" with the number.
        nama = k.nickAktor ? k.nickAktor(info.senderActor) : (p ? p->nickname : std::string());
        if (nama.empty()) nama = "Rider" + std::to_string(info.senderActor);
        nama = PenjagaRPC::BersihkanTeks(nama, 32);
        pesan = PenjagaRPC::BersihkanTeks(pesan, 100);
    }
    // Filtered again on arrival, since the sender's own filter may use a different word list.
    OnChatReceived().raise(nama, FilterBadWords(pesan));
}

void ChatManager::RPC_StartCountdown(const NetArray& args, const NetMessageInfo& info) {
    const Kait& k = kait();
    // The hook answers 2 for a countdown that can be used, 1 for one on an inactive object and 0
    // for none, which is also assumed when the hook is unset.
    const int ada = k.countdown ? k.countdown() : 0;
    // Refused starts are counted into one line per sender every few seconds, as other refusals are.
    int dibuang = 0;
    if (ada != 2) {
        if (PenjagaRPC::BarisTolak("RPC_StartCountdown", info.senderActor, dibuang))
            Log::warning("[ChatManager] RPC_StartCountdown: MabarRaceCountdown tidak ada di scene" + PenjagaRPC::SisaDibuang(dibuang) + ".");
        return;
    }
    // A second start during a running countdown is ignored, so it can't begin anew halfway.
    if (k.countdownJalan && k.countdownJalan()) {
        if (PenjagaRPC::BarisTolak("RPC_StartCountdown", info.senderActor, dibuang))
            Log::info("[ChatManager] RPC_StartCountdown diabaikan: countdown sedang berjalan" + PenjagaRPC::SisaDibuang(dibuang) + ".");
        return;
    }
    // The name shown is the sender's own, cleaned as chat names are: the argument could carry rich text.
    std::string nama = argTeks(args, 0);
    if (info.senderActor > 0) {
        NetClient* c = KlienMabar::adaKlien();
        const NetPlayer* p = c ? c->player(info.senderActor) : nullptr;
        nama = k.nickAktor ? k.nickAktor(info.senderActor) : (p ? p->nickname : std::string());
        if (nama.empty()) nama = "Rider" + std::to_string(info.senderActor);
    }
    // Cleaned before it is put between bold tags below, whether it came from the player list or
    // from the argument.
    nama = PenjagaRPC::BersihkanTeks(nama, 32);
    ShowLocalSystemMessage("⚡ Race dimulai oleh <b>" + nama + "</b>!", "#88FF88");
    if (k.mulaiCountdown) k.mulaiCountdown();
}

// --- Lines ---

void ChatManager::tambahBaris(const std::string& teks) {
    GameObject* templat = lineTemplate.get();
    RectTransform* isi = chatContent.get();
    if (!templat || !isi) return;
    // Room is made before the new line is added: with a limit of 3 and three lines shown, the
    // oldest goes and the new one makes three again. The limit is at least 1, so the newest line
    // can always be shown.
    while (!messageObjects.empty() && int(messageObjects.size()) >= std::max(maxMessages, 1)) {
        // Destroyed at once rather than at the end of the frame, so the old line no longer takes
        // part in the layout of the new one.
        if (GameObject* lama = messageObjects.front().get()) destroyImmediate(lama);
        messageObjects.pop_front();
    }
    GameObject* baru = instantiate(*templat, &isi->transform());
    baru->setName("Baris");
    // The template is kept inactive, and its copy starts out the same way.
    baru->setActive(true);
    if (Text* t = baru->getComponentInChildren<Text>(true)) {
        t->setRichText(true);
        t->setText(teks);
    }
    messageObjects.emplace_back(baru);
    // Any new line, system messages included, brings a hidden panel back and restarts its hide
    // timer.
    ShowChat();
    ResetAutoHideTimer();
    if (isActiveAndEnabled()) {
        // Lines arriving in quick succession share one scroll; the latest replaces the one still
        // running.
        stopRoutine(gulir_);
        gulir_ = startRoutine(gulirKeBawah());
    }
}

void ChatManager::DisplayMessage(const std::string& sender, const std::string& teks) {
    const Kait& k = kait();
    // Decided by the displayed name through the hook; without the hook nobody gets the creator
    // colours.
    const bool creator = k.creatorNick && k.creatorNick(sender);
    Log::info("[ChatManager] " + sender + ": " + teks + (creator ? " [CREATOR]" : ""));
    if (creator)
        tambahBaris("<color=#FF9100><b>[CREATOR]</b></color> <color=#FFD700><b>" + sender +
                    ":</b></color> <color=#FFF3C2>" + teks + "</color>");
    else
        tambahBaris("<color=#FFD700><b>" + sender + ":</b></color> <color=white>" + teks + "</color>");
}

// Stays on this screen: it goes straight to the lines and neither raises OnChatReceived nor sends
// anything.
void ChatManager::ShowLocalSystemMessage(const std::string& teks, const std::string& warna) {
    Log::info("[ChatManager] [SYSTEM] " + teks);
    tambahBaris(garisSistem(teks, warna));
}

Routine ChatManager::gulirKeBawah() {
    // The new line has its size only after layout. Waiting and then rebuilding makes the scroll
    // start from the real content height.
    co_await endOfFrame();
    if (RectTransform* isi = chatContent.get()) LayoutRebuilder::forceRebuildLayoutImmediate(*isi);
    Canvas::forceUpdateCanvases();
    ScrollRect* s = scrollRect.get();
    const float awal = s ? s->verticalNormalizedPosition() : 0;
    for (float t = 0; t < 0.3f; t += Time::deltaTime()) {
        if (!(s = scrollRect.get())) co_return;
        // The remaining distance shrinks with the cube of the remaining time: from 0.5, half way
        // through the 0.3 s leaves 0.5 * 0.125 = 0.0625.
        const float u = 1 - t / 0.3f;
        s->setVerticalNormalizedPosition(awal * u * u * u);  // ease-out cubic towards 0
        co_await nextFrame();
    }
    if ((s = scrollRect.get())) s->setVerticalNormalizedPosition(0);
}

std::vector<std::string> ChatManager::baris() const {
    std::vector<std::string> out;
    // Lines whose object has been destroyed elsewhere are skipped, so the result can be shorter
    // than messageObjects.
    for (const Ref<GameObject>& r : messageObjects)
        if (const GameObject* g = r.get())
            if (const Text* t = g->getComponentInChildren<Text>(true)) out.push_back(t->text());
    return out;
}

// --- Commands ---

void ChatManager::HandleCommand(const std::string& teks) {
    // Commands are compared in lower case, so "/START" works; the unknown-command reply shows the
    // text as typed.
    const std::string c = StringUtil::toLowerInvariant(StringUtil::trim(teks));
    // The space in the prefix keeps a word like "/iklanku" from matching. The first six characters
    // are cut off, so "/iklan lapor" passes "lapor" and a bare "/iklan" passes an empty text.
    if (c == "/iklan" || c.starts_with("/iklan ")) {
        // The reply may be called after the panel is gone, hence the Ref.
        Ref<ChatManager> self(this);
        AturIklan::IklanJejak::Perintah(std::string(StringUtil::trim(std::string_view(c).substr(6))),
                                        [self](const std::string& p, const std::string& w) {
                                            if (ChatManager* me = self.get()) me->ShowLocalSystemMessage(p, w);
                                        });
    } else if (c == "/start" || c == "/race" || c == "/go") {
        CmdStartCountdown();
    } else if (c == "/help" || c == "/?") {
        CmdHelp();
    } else {
        ShowLocalSystemMessage("❌ Command tidak dikenal: " + teks + ". Ketik /help untuk daftar command.", "#FF6666");
    }
}

void ChatManager::CmdHelp() {
    ShowLocalSystemMessage("📋 Commands:", "#88CCFF");
    ShowLocalSystemMessage("  /start  → mulai countdown race (siapa saja bisa)", "#AAAAAA");
    ShowLocalSystemMessage("  /help   → tampilkan daftar command", "#AAAAAA");
    if (AturIklan::IklanJejak::BolehPakai())
        ShowLocalSystemMessage("  /iklan  → daftar iklan terakhir (/iklan lapor = Creative Debugger)", "#AAAAAA");
}

// The conditions are checked here before anything is sent, so a start that can't work is explained
// to this player alone and causes no network traffic.
void ChatManager::CmdStartCountdown() {
    const Kait& k = kait();
    const bool siap = k.siap ? k.siap() : klienSiap() != nullptr;
    if (!siap) {
        ShowLocalSystemMessage("⚠️ /start hanya bisa dipakai di mabar online.", "#FFAA00");
        return;
    }
    if (k.duelBerjalan && k.duelBerjalan()) {
        ShowLocalSystemMessage("⚠️ /start tidak bisa — ada duel yang sedang berlangsung.", "#FFAA00");
        return;
    }
    const int ada = k.countdown ? k.countdown() : 0;
    if (ada == 1) {
        ShowLocalSystemMessage("❌ MabarRaceCountdown ada di object yang tidak aktif. Pindahkan ke object yang selalu aktif.",
                               "#FF6666");
        return;
    }
    if (ada == 0) {
        ShowLocalSystemMessage("❌ Script MabarRaceCountdown belum dipasang di scene ini.", "#FF6666");
        return;
    }
    if (k.countdownJalan && k.countdownJalan()) {
        ShowLocalSystemMessage("⚠️ Countdown sedang berjalan, sabar dulu...", "#FFAA00");
        return;
    }
    BikeNetView* v = FindValidNetworkView();
    if (!v) {
        Log::error("[ChatManager] Tidak ada network view room untuk /start!");
        return;
    }
    const NetArray args{NetValue(namaLokal())};
    NetClient* c = v->netClient();
    // RpcTarget::All includes the sender, whose own countdown then starts through the same handler
    // as everyone else's. The other branch reaches only the others, so the handler is called
    // directly for this player.
    if (c && c->inRoom()) {
        c->rpc(v->viewId(), "RPC_StartCountdown", RpcTarget::All, args);
    } else {
        v->sendToOthers("RPC_StartCountdown", args);
        RPC_StartCountdown(args, NetMessageInfo{});
    }
    const bool creator = k.lokalCreator && k.lokalCreator();
    if (creator && k.creatorArm) k.creatorArm();
}

// --- The panel ---

ChatManager& ChatManager::Buat(int sceneViewId) {
    Canvas* c = ui::kanvas("ChatKanvas", 30);
    c->gameObject().setActive(false);  // its parts in place before it wakes and wires them
    auto* m = c->gameObject().addComponent<ChatManager>();
    m->sceneViewId = sceneViewId;
    Image* panel = ui::gambar(c->transform(), "ChatPanel", {0.2f, 0.3f}, {0.62f, 0.8f},
                              ZupTemaUI::Panel(Color{0.08f, 0.09f, 0.11f, 0.72f}));
    m->chatPanelGroup = panel->gameObject().addComponent<CanvasGroup>();
    Transform& p = panel->transform();
    Image* gulir = ui::gambar(p, "ScrollView", {0.02f, 0.2f}, {0.98f, 0.98f}, Color{0, 0, 0, 0.2f});
    gulir->gameObject().addComponent<RectMask2D>();
    RectTransform* isi = RectTransform::create("Content", &gulir->transform());
    // Anchored and pivoted at the bottom edge, the content grows upwards as lines are added, so
    // the newest stays at scroll position 0.
    isi->setAnchors({0, 0}, {1, 0});
    isi->setPivot({0.5f, 0});
    isi->setOffsetMin({0, 0});
    isi->setOffsetMax({0, 0});
    ui::daftarVertikal(isi->gameObject(), 4)->setPadding(RectOffset{12, 12, 8, 8});
    isi->gameObject().addComponent<ContentSizeFitter>()->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* sr = gulir->gameObject().addComponent<ScrollRect>();
    sr->setViewport(&gulir->rectTransform());
    sr->setContent(isi);
    sr->setHorizontal(false);
    sr->setVertical(true);
    sr->setMovementType(ScrollRect::MovementType::Clamped);
    m->scrollRect = sr;
    m->chatContent = isi;
    // A line is its own text, as tall as its wrapped lines.
    Text* tt = ui::teks(c->transform(), "BarisChat", {0, 0}, {1, 1}, "", 28, Color::white());
    tt->setAlignment(TextAlignment::Left);
    tt->setRichText(true);
    tt->gameObject().setActive(false);
    m->lineTemplate = &tt->gameObject();
    Image* kolom = ui::gambar(p, "InputChat", {0.02f, 0.03f}, {0.76f, 0.17f}, ZupTemaUI::Latar(Color{0.16f, 0.17f, 0.2f, 0.95f}));
    Text* ketik = ui::teks(kolom->transform(), "Teks", {0.03f, 0}, {0.97f, 1}, "", 28, Color::white());
    ketik->setAlignment(TextAlignment::Left);
    Text* ph = ui::teks(kolom->transform(), "Placeholder", {0.03f, 0}, {0.97f, 1}, kTeksPlaceholder, 26,
                        Color{1, 1, 1, 0.45f});
    ph->setAlignment(TextAlignment::Left);
    auto* f = kolom->gameObject().addComponent<InputField>();
    f->setTextComponent(ketik);
    f->setPlaceholder(ph);
    m->chatInput = f;
    // Both buttons are made without an action; start adds the click listeners, as it does for
    // panels that come from a scene.
    m->btnSend = ui::tombol(p, "BtnKirim", {0.78f, 0.03f}, {0.98f, 0.17f}, "KIRIM",
                            ZupTemaUI::AksenTeksPutih(Color{0.2f, 0.5f, 0.9f, 1}), {});
    m->btnOpenChat = ui::tombol(c->transform(), "BtnBukaChat", {0.01f, 0.62f}, {0.08f, 0.7f}, "CHAT",
                                ZupTemaUI::AksenTeksPutih(Color{0.2f, 0.5f, 0.9f, 1}), {});
    c->gameObject().setActive(true);
    return *m;
}

void ChatManager::Pasang() {
    ZupHudRapi::chatManager() = []() -> ZupHudRapi::Obrolan* {
        // One static record is refilled on each call, so a caller must read it before asking again
        // and not keep it. Null means no panel speaks for the screen, and a part the panel lacks
        // is null within the record.
        static ZupHudRapi::Obrolan o;
        ChatManager* m = Instance.get();
        if (!m) return nullptr;
        o.id = m->gameObject().instanceId();
        o.aktif = m->isActiveAndEnabled();
        o.btnOpenChat = m->btnOpenChat ? &m->btnOpenChat->gameObject() : nullptr;
        o.btnSend = m->btnSend ? &m->btnSend->gameObject() : nullptr;
        o.chatInput = m->chatInput ? &m->chatInput->gameObject() : nullptr;
        o.scrollRect = m->scrollRect ? &m->scrollRect->gameObject() : nullptr;
        o.chatContent = m->chatContent ? &m->chatContent->gameObject() : nullptr;
        return &o;
    };
}

}  // namespace zup::game
