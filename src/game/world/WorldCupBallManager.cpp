/*
 * Ties the ball's life to the local player getting off and on his bike. update polls for the bike
 * and keeps mount and dismount callbacks on it; a dismount starts a routine that waits for the
 * walker and then spawns the ball, while mounting, entering a car, losing the bike or switching
 * the event off removes it. The kick button follows the ball and can be pressed only in range.
 * Other subsystems are reached through the hooks in kait(), most of which are tested before use
 * because they may be unset.
 */
#include "game/world/WorldCupBallManager.h"

#include "game/ride/BikeNetView.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "game/shell/ZupTemaUI.h"
#include "game/world/UnduhSaklar.h"
#include "game/world/WorldCupBall.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/net/NetClient.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

WorldCupBallManager::Kait& WorldCupBallManager::kait() {
    static Kait k;
    return k;
}

Color WorldCupBallManager::BTN_COLOR() { return ZupTemaUI::SuksesTeksPutih(Color{0.1f, 0.55f, 0.2f, 0.92f}); }

void WorldCupBallManager::Bootstrap() {
    // This is called after every scene load, so the check leaves an existing manager in place.
    if (Instance) return;
    GameObject* go = GameObject::create("WorldCupBallManager(Auto)");
    dontDestroyOnLoad(go);
    go->addComponent<WorldCupBallManager>();
}

void WorldCupBallManager::awake() {
    // A second manager removes itself and leaves Instance alone; onDestroy compares before
    // clearing for the same reason.
    if (Instance && Instance.get() != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    // The last stored switch applies until the download answers; with nothing stored the event
    // starts off.
    _eventActive = PreferenceStore::shared().getInt(FLAG_CACHE, 0) == 1;
}

void WorldCupBallManager::start() {
    // Getting into a car takes the ball away.
    if (kait().modeMobil && (_modeMobil = kait().modeMobil())) {
        // The callback holds a Ref instead of this, so a call that comes after the manager is gone
        // finds null and does nothing. The other callbacks here do the same.
        Ref<WorldCupBallManager> diri = this;
        _tokenMobil = _modeMobil->add([diri](bool diMobil) {
            if (WorldCupBallManager* m = diri.get()) m->HandleCarMode(diMobil);
        });
    }
    startRoutine(LoadFlag());
}

void WorldCupBallManager::onDestroy() {
    lepasMotor();
    if (_modeMobil) _modeMobil->remove(_tokenMobil);
    _modeMobil = nullptr;
    if (Instance.get() == this) Instance = {};
}

NetClient* WorldCupBallManager::klienSiap() const {
    NetClient* c = kait().klien ? kait().klien() : nullptr;
    return c && c->isConnectedAndReady() ? c : nullptr;
}

Routine WorldCupBallManager::LoadFlag() {
    Ref<WorldCupBallManager> self = this;
    return UnduhSaklar(FLAG_FILE, [self](std::optional<bool> nyala) {
        WorldCupBallManager* m = self.get();
        if (!m) return;
        // This tests whether an answer came, not what it says. A downloaded false still goes
        // through SetEventActive and takes the ball away; only an empty result keeps the cached
        // state.
        if (nyala) {
            m->SetEventActive(*nyala);
            PreferenceStore::shared().setInt(FLAG_CACHE, m->_eventActive ? 1 : 0);
            ZupSimpanPrefs::Minta();
            Log::info(TextFormat::format("⚽ [WorldCup] Event active = {0}", m->_eventActive ? "True" : "False"));
        } else {
            Log::warning(TextFormat::format("⚽ [WorldCup] Flag gagal di-download — pakai cache (active={0}).",
                                            m->_eventActive ? "True" : "False"));
        }
    });
}

void WorldCupBallManager::SetEventActive(bool on) {
    // Switching on spawns nothing by itself: the next dismount does.
    _eventActive = on;
    if (!on) DespawnBall();
}

Transform* WorldCupBallManager::FindLocalWalkingPlayer() {
    NetClient* c = kait().klien ? kait().klien() : nullptr;
    const bool siap = c && c->isConnectedAndReady();
    for (GameObject* go : GameObject::findGameObjectsWithTag("Player")) {
        if (!go->activeInHierarchy()) continue;
        // Offline there is no ownership to compare, so the first active match is taken.
        if (!siap) return &go->transform();
        // In a connected game the tag alone may match other players too. The view can sit on a
        // parent of the tagged object, so the search climbs to the root.
        for (const Transform* t = &go->transform(); t; t = t->parent())
            if (const BikeNetView* v = BikeNetView::of(t->gameObject()); v && v->isMine()) return &go->transform();
    }
    return nullptr;
}

void WorldCupBallManager::lepasMotor() {
    GameObject* m = _localBike.get();
    // If the bike is already destroyed the Ref is empty and there is nothing to unsubscribe from;
    // the tokens are still reset below so that they are not used on the next bike.
    if (m && kait().lepas) {
        if (_tokenNaik >= 0) kait().lepas(*m, true, _tokenNaik);
        if (_tokenTurun >= 0) kait().lepas(*m, false, _tokenTurun);
    }
    _tokenNaik = _tokenTurun = -1;
    _localBike = {};
}

void WorldCupBallManager::EnsureLocalBikeSubscription() {
    GameObject* motor = kait().motorLokal ? kait().motorLokal() : nullptr;
    // The same bike keeps its callbacks. Any other result drops the old ones first, so a dismount
    // is not reported by two bikes.
    if (motor && motor == _localBike.get()) return;
    lepasMotor();
    if (!motor) {
        DespawnBall();
        return;
    }
    // Stored even when no subscription hook is set, because spawning and the range check use the
    // bike as a fallback position.
    _localBike = motor;
    if (!kait().langgan) return;
    Ref<WorldCupBallManager> self = this;
    _tokenTurun = kait().langgan(*motor, false, [self] {
        if (WorldCupBallManager* m = self.get()) m->HandleDismount();
    });
    _tokenNaik = kait().langgan(*motor, true, [self] {
        if (WorldCupBallManager* m = self.get()) m->HandleMount();
    });
}

void WorldCupBallManager::update() {
    const float dt = Time::deltaTime();
    // With the event off the bike search is skipped and its callbacks are dropped, so a dismount
    // starts nothing.
    if (HematCari && !_eventActive) {
        lepasMotor();
        if (_myBall || KickButtonShown()) DespawnBall();
        return;
    }
    _pollTimer -= dt;
    if (_pollTimer <= 0) {
        const GameObject* m = _localBike.get();
        // An active bike in hand is checked again only every 3 s; while there is none, or it is
        // inactive, the search runs every 0.5 s.
        _pollTimer = HematCari && m && m->activeInHierarchy() ? 3.0f : 0.5f;
        EnsureLocalBikeSubscription();
    }
    // The ball can vanish without DespawnBall, which leaves its Ref empty; the button must not
    // stay behind.
    if (!_myBall && KickButtonShown()) ShowKickButton(false);
    UpdateKickButtonRange(dt);
}

void WorldCupBallManager::HandleDismount() {
    if (!_eventActive || _myBall) return;
    // The bike's hub calls before the walker stands (a moving bike first stops): the ball waits
    // for him, up to a few seconds, so that it lies in front of him rather than where he got off.
    _turunMenunggu = true;
    startRoutine(SpawnSetelahTurun());
}

void WorldCupBallManager::HandleMount() {
    // Clearing the flag is what cancels a waiting spawn: the routine sees it after its next frame
    // and ends without a ball.
    _turunMenunggu = false;
    DespawnBall();
}

Routine WorldCupBallManager::SpawnSetelahTurun() {
    float tunggu = 0;
    // At least one frame passes before the first look for the walker. The wait ends when he
    // stands, when the player mounts again, or after 4 s, and in the last case the ball is still
    // spawned, near the bike.
    do {
        co_await nextFrame();
        tunggu += Time::deltaTime();
    } while (_turunMenunggu && !FindLocalWalkingPlayer() && tunggu < 4);
    if (_turunMenunggu) {
        // Cleared before spawning, so if two dismounts left two routines waiting, the second finds
        // nothing to do.
        _turunMenunggu = false;
        SpawnBall();
    }
}

void WorldCupBallManager::SpawnBall() {
    if (!_eventActive || _myBall) return;
    Transform* pemain = FindLocalWalkingPlayer();
    const GameObject* motor = _localBike.get();
    // The walker is preferred, then the bike, then the origin. A walker at (10, 0, 5) facing +z
    // gets the ball at (10, 0.3, 6), slightly raised above his position.
    const Vector3 dasar = pemain ? pemain->position() : motor ? motor->transform().position() : Vector3::zero();
    const Vector3 arah = pemain ? pemain->forward() : Vector3::forward();
    const Vector3 titik = dasar + arah * SPAWN_FORWARD + Vector3::up() * 0.3f;
    GameObject* bola = nullptr;
    const GameplayManager::Kait& gm = GameplayManager::kait();
    NetClient* c = klienSiap();
    // Only a ready client inside a room makes a networked ball; otherwise the local template is
    // copied.
    if (c && c->inRoom() && gm.buatJaringan) {
        bola = gm.buatJaringan(BALL_RESOURCE, titik, Quaternion::identity(), {});
    } else if (GameObject* t = Resources::loadTemplate(BALL_RESOURCE)) {
        bola = instantiate(*t, titik, Quaternion::identity());
    } else {
        Log::warning("⚽ [WorldCup] template bola 'EventBall' tidak ada");
    }
    _myBall = bola;
    // Without a ball the button stays hidden, and the empty Ref lets a later dismount try again.
    if (!bola) return;
    Log::info(TextFormat::format(Culture::invariant(), "⚽ [WorldCup] bola di depan {0} ({1:F1}, {2:F1}, {3:F1})",
                                 pemain ? pemain->gameObject().name() : std::string("motor"), titik.x, titik.y, titik.z));
    ShowKickButton(true);
}

void WorldCupBallManager::DespawnBall() {
    if (GameObject* b = _myBall.get()) {
        const BikeNetView* v = BikeNetView::of(*b);
        NetClient* c = klienSiap();
        // A networked ball is destroyed through the client. The local destroy runs when there is
        // no ready client, when the ball has no positive view id, or when the client's call
        // returns false.
        if (!(c && v && v->viewId() > 0 && c->destroy(v->viewId()))) destroy(b);
    }
    _myBall = {};
    ShowKickButton(false);
}

void WorldCupBallManager::HandleCinematicMode(bool on) {
    // Set before the button call below, because ShowKickButton refuses to show anything while this
    // is true.
    _cinematicActive = on;
    if (on) ShowKickButton(false);
    else if (_myBall) ShowKickButton(true);
}

void WorldCupBallManager::HandleCarMode(bool inCar) {
    if (inCar) DespawnBall();
}

Button* WorldCupBallManager::KickButton() const { return _kickButton.get(); }

bool WorldCupBallManager::KickButtonShown() const {
    const Button* b = _kickButton.get();
    return b && b->gameObject().activeSelf();
}

void WorldCupBallManager::ShowKickButton(bool show) {
    // Hiding does not create the button; it is built on the first request to show it.
    if (!show) {
        if (Button* b = _kickButton.get()) b->gameObject().setActive(false);
        return;
    }
    if (_cinematicActive) return;
    if (!_kickButton) CreateKickButton();
    if (Button* b = _kickButton.get()) b->gameObject().setActive(true);
}

void WorldCupBallManager::CreateKickButton() {
    // The button needs an event system to receive presses, so one is made if the scene has none,
    // and it is kept across loads.
    if (!EventSystem::current()) {
        GameObject* es = GameObject::create("EventSystem(WorldCup)");
        es->addComponent<EventSystem>();
        dontDestroyOnLoad(es);
    }
    // As a child of the manager, the canvas lives as long as the manager does and the button is
    // built once.
    RectTransform* kanvas = RectTransform::create("WorldCupCanvas", &transform());
    auto* c = kanvas->gameObject().addComponent<Canvas>();
    c->setRenderMode(RenderMode::ScreenSpaceOverlay);
    c->setSortingOrder(500);
    auto* s = kanvas->gameObject().addComponent<CanvasScaler>();
    s->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    s->setReferenceResolution(Vector2(1080, 1920));
    kanvas->gameObject().addComponent<GraphicRaycaster>();
    Ref<WorldCupBallManager> self = this;
    const auto tekan = [self] {
        if (WorldCupBallManager* m = self.get()) m->OnKickPressed();
    };
    if (GameObject* t = Resources::loadTemplate(KICK_BUTTON)) {
        GameObject* salin = instantiate(*t, &kanvas->transform());
        salin->setName("BtnTendangBola");
        Button* b = salin->getComponent<Button>();
        // The template may carry its Button on the root or on a child. If neither has one, the
        // copy is destroyed and the plain button below is built.
        if (!b) {
            const auto semua = salin->getComponentsInChildren<Button>(true);
            b = semua.empty() ? nullptr : semua.front();
        }
        if (b) {
            b->onClick().addListener(tekan);
            _kickButton = b;
            return;
        }
        Log::warning("⚽ [WorldCup] template KickButton tanpa Button — pakai tombol bawaan");
        destroy(salin);
    }
    RectTransform* rt = RectTransform::create("BtnTendangBola", &kanvas->transform());
    rt->setAnchors({1, 0}, {1, 0});
    rt->setPivot({1, 0});
    // Anchor and pivot are both the bottom right corner, so the offsets are plain margins: the
    // button covers 122 to 240 units from the right edge and 135 to 253 from the bottom.
    rt->setAnchoredPosition({-BTN_MARGIN_X, BTN_MARGIN_Y});
    rt->setSizeDelta({BTN_SIZE, BTN_SIZE});
    Image* img = rt->gameObject().addComponent<Image>();
    img->setColor(BTN_COLOR());
    Button* b = rt->gameObject().addComponent<Button>();
    b->setTargetGraphic(img);
    b->onClick().addListener(tekan);
    if (auto font = Font::defaultFont()) {
        RectTransform* l = RectTransform::create("Label", &rt->transform());
        l->setAnchors({0, 0}, {1, 1});
        l->setOffsetMin({0, 0});
        l->setOffsetMax({0, 0});
        Text* t = l->gameObject().addComponent<Text>();
        t->setFont(font);
        t->setText(BTN_TEXT);
        t->setFontSize(float(BTN_FONTSIZE));
        t->setFontStyle(FontStyles::Bold);
        t->setAlignment(TextAlignment::Center);
        t->setColor(BTN_TEXT_COLOR);
        // The label covers the whole button, so it lets touches through to the image beneath.
        t->setRaycastTarget(false);
    }
    _kickButton = b;
}

void WorldCupBallManager::UpdateKickButtonRange(float dt) {
    Button* b = _kickButton.get();
    GameObject* bola = _myBall.get();
    if (!b || !bola || !KickButtonShown()) return;
    _findTimer -= dt;
    // The player is looked up again every 0.5 s even when one is held, so a change of walker is
    // noticed.
    if (_findTimer <= 0 || !_kickRangePlayer) {
        _findTimer = 0.5f;
        _kickRangePlayer = FindLocalWalkingPlayer();
    }
    const Transform* p = _kickRangePlayer.get();
    const GameObject* motor = _localBike.get();
    if (!p && !motor) {
        // With nobody to measure from, the button stays usable.
        b->setInteractable(true);
        return;
    }
    const Vector3 acuan = p ? p->position() : motor->transform().position();
    Vector3 beda = bola->transform().position() - acuan;
    beda.y = 0;
    // Distance is taken along the ground and compared squared, which spares a root. The limit is
    // 1.6 squared, 2.56: a ball 1 m ahead and 1 m aside gives 2 and can be kicked, one 2 m ahead
    // gives 4 and cannot.
    b->setInteractable(beda.sqrMagnitude() <= KICK_RANGE * KICK_RANGE);
}

void WorldCupBallManager::OnKickPressed() {
    GameObject* bola = _myBall.get();
    WorldCupBall* wb = bola ? bola->getComponent<WorldCupBall>() : nullptr;
    if (!wb) return;
    const Transform* p = FindLocalWalkingPlayer();
    // Range is not tested here; the button's interactable state holds that rule. The ball flies
    // where the walker faces, or along world forward if he is not found.
    wb->Kick(p ? p->forward() : Vector3::forward(), KICK_FORCE, KICK_UP);
    if (kait().tendang) kait().tendang();
}

}  // namespace zup::game
