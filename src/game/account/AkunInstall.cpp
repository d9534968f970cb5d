/*
 * Hooks the account feature into the lobby. installAkun fills the callbacks through which the
 * cloud save code and the lobby menu reach the account popup, then listens for scene loads. When
 * the lobby loads, the account button and the sign-in corner are built, and with a cloud address
 * set also the notices and their save icon. The widgets are joined to their components by plain
 * field assignment, so the order of creating, linking and activating matters. The notice is built
 * before the bridges on the modification panels, because each bridge stores a pointer to it.
 */
#include "game/account/AkunInstall.h"

#include "game/account/CloudSaveManager.h"
#include "game/account/CloudSaveNotifUI.h"
#include "game/account/GoogleLoginButton.h"
#include "game/account/ZupAkun.h"
#include "game/account/ZupPopupAkun.h"
#include "game/catalogue/IkutLayarLobi.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/economy/EkonomiUI.h"
#include "game/garage/lobby/ZupLobbyUI.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ZupTemaUI.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gamesvc/GamesServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace zup::game {
namespace {

using A = TextAlignment;

// Base colours for this feature. They go through ZupTemaUI before use, so the theme has its say in
// what is drawn.
const Color kPanel = rgb(24, 29, 36, 235);
const Color kTeks = rgb(242, 244, 247);
const Color kAksen = rgb(255, 138, 31);
const Color kGelap = rgb(20, 22, 26);

// Pins a rect to one point of its parent. Equal minimum and maximum anchors keep its size fixed,
// and the matching pivot makes posisi the offset between the same point on both. Anchor {0, 0}
// with {24, 24} puts the bottom-left corner 24 units in from the parent's bottom-left corner,
// while {0.5, 1} with {0, -140} hangs the rect centred, 140 units below the top edge.
void sudut(RectTransform& rt, Vector2 jangkar, Vector2 posisi) {
    rt.setAnchorMin(jangkar);
    rt.setAnchorMax(jangkar);
    rt.setPivot(jangkar);
    rt.setAnchoredPosition(posisi);
}

// Sliced drawing keeps the round corners at their own size when the image is stretched. If the
// sprite does not load, the image stays as it was. The same pointer comes back, so the call can
// wrap the one that creates the image.
Image* bulat(Image* img) {
    if (auto sp = SpriteLoader::load("HudZup/kotak_r20")) {
        img->setSprite(sp);
        img->setType(ImageType::Sliced);
    }
    return img;
}

// Sets no click action: callers add a listener or hand the button to a component. The rounding
// goes to the Image on the button's own object.
Button* tombol(Transform& induk, const std::string& label, Color latar, Color warnaLabel, Vector2 pos, Vector2 ukuran,
               float huruf) {
    Button* b = EkonomiUI::tombol(induk, label, ZupTemaUI::FontJudul(), huruf, latar, warnaLabel, pos, ukuran, {});
    bulat(b->gameObject().getComponent<Image>());
    return b;
}

// The older lobby's account button: the menu's account row stands for it.
void bangunTombolLama() {
    Canvas* c = EkonomiUI::kanvas("AkunLobi", 11);
    Button* b = tombol(c->transform(), "AKUN", ZupTemaUI::Panel(kPanel), ZupTemaUI::Teks(kTeks), {0, 0}, {220, 80}, 30);
    // The name comes from the lobby's own constant, so both sides agree on it.
    b->gameObject().setName(ZupLobbyUI::TOMBOL_AKUN);
    sudut(RectTransform::of(b->gameObject()), {0, 0}, {24, 24});
    b->onClick().addListener([] { ZupPopupAkun::BukaUtama(); });
}

// The toast, the notice and the save icon are children of the canvas, beside the controller's
// object and not under it, so switching that object off or on does not touch them.
CloudSaveNotifUI* bangunNotif() {
    Canvas* c = EkonomiUI::kanvas("CloudSaveNotif", 40);
    Transform& k = c->transform();
    GameObject* go = GameObject::create("CloudSaveNotifUI", &k);
    // Kept inactive while the component is added and its fields are filled, and activated as the
    // last step, when the panels, texts, buttons and toggle are all linked.
    go->setActive(false);
    auto* ui = go->addComponent<CloudSaveNotifUI>();

    // The toast: a strip at the top that names the signed-in account.
    Image* toast = bulat(EkonomiUI::kotak(k, "ToastAkun", ZupTemaUI::Panel(kPanel), {0, 0}, {720, 84}));
    sudut(RectTransform::of(toast->gameObject()), {0.5f, 1}, {0, -140});
    ui->toastPanelLinked = &toast->gameObject();
    ui->txtToast = EkonomiUI::tulis(toast->transform(), "", ZupTemaUI::FontIsi(), 30, rgb(123, 224, 123), A::Left,
                                    {-40, 0}, {580, 70});
    ui->btnCloseToast = tombol(toast->transform(), "X", ZupTemaUI::Latar(rgb(16, 19, 23)), ZupTemaUI::Teks(kTeks),
                               {310, 0}, {72, 64}, 30);

    // The notice: an invitation to link the account, with its "don't show again".
    Image* notif = bulat(EkonomiUI::kotak(k, "NotifAkun", ZupTemaUI::Panel(kPanel), {0, 0}, {760, 300}));
    sudut(RectTransform::of(notif->gameObject()), {0.5f, 1}, {0, -140});
    ui->notifPanelNotLinked = &notif->gameObject();
    Transform& n = notif->transform();
    ui->txtMessage = EkonomiUI::tulis(n, "", ZupTemaUI::FontIsi(), 32, ZupTemaUI::Teks(kTeks), A::Center, {0, 80},
                                      {700, 100});
    RectTransform* saklar = RectTransform::create("ToggleJanganTampil", &n);
    saklar->setAnchoredPosition({-200, -20});
    saklar->setSizeDelta({320, 56});
    Image* kotakSaklar = EkonomiUI::kotak(saklar->transform(), "Kotak", ZupTemaUI::Latar(rgb(16, 19, 23)), {-140, 0}, {44, 44});
    auto* t = saklar->gameObject().addComponent<Toggle>();
    // The box is the part that reacts to touch, and the mark inside it is the graphic that the
    // toggle shows or hides. The mark takes no raycasts, so a tap on it reaches the box below.
    t->setTargetGraphic(kotakSaklar);
    Image* centang = EkonomiUI::kotak(kotakSaklar->transform(), "Centang", ZupTemaUI::Aksen(kAksen), {0, 0}, {28, 28});
    centang->setRaycastTarget(false);
    t->setGraphic(centang);
    t->setIsOn(false);
    ui->toggleDontShow = t;
    ui->txtToggleLabel = EkonomiUI::tulis(saklar->transform(), "", ZupTemaUI::FontIsi(), 28, ZupTemaUI::Redup(rgb(163, 173, 187)),
                                          A::Left, {30, 0}, {250, 50});
    ui->btnClose = tombol(n, "TUTUP", ZupTemaUI::Latar(rgb(16, 19, 23)), ZupTemaUI::Teks(kTeks), {-180, -104},
                          {320, 84}, 32);
    ui->btnLink = tombol(n, "TAUTKAN", ZupTemaUI::Aksen(kAksen), ZupTemaUI::TeksDiAksen(kGelap), {180, -104},
                         {320, 84}, 32);

    // The save icon, under the balance on the lobby and the garage alike: an immediate cloud
    // save, or the notice when the account cannot be used.
    Button* simpan = tombol(k, "SIMPAN", ZupTemaUI::Panel(kPanel), ZupTemaUI::Teks(kTeks), {0, 0}, {150, 72}, 28);
    simpan->gameObject().setName("BtnSimpanCloud");
    sudut(RectTransform::of(simpan->gameObject()), {0, 1}, {24, -210});
    ui->btnSaveIcon = simpan;
    go->setActive(true);
    return ui;
}

// The corner is laid out by hand from the bottom-left. The button starts at y 170 and is 72 high,
// so it ends at 242, well above the older account button, which ends at 24 + 80 = 104.
void bangunMasuk() {
    Canvas* c = EkonomiUI::kanvas("MasukAkun", 11);
    Transform& k = c->transform();
    c->gameObject().addComponent<IkutLayarLobi>();
    Button* b = tombol(k, "MASUK", ZupTemaUI::Panel(kPanel), ZupTemaUI::Teks(kTeks), {0, 0}, {150, 72}, 28);
    b->gameObject().setName("BtnMasukAkun");
    sudut(RectTransform::of(b->gameObject()), {0, 0}, {24, 170});
    Text* status = EkonomiUI::tulis(k, "", ZupTemaUI::FontIsi(), 28, ZupTemaUI::Redup(rgb(163, 173, 187)), A::Left,
                                    {0, 0}, {520, 44});
    status->gameObject().setName("StatusMasuk");
    // Sits to the right of the button, which ends at x 24 + 150 = 174, leaving a gap of 16. Both
    // share the same middle line: 170 + 36 and 184 + 22 are both 206. Moving or resizing one means
    // working out the other again.
    sudut(RectTransform::of(status->gameObject()), {0, 0}, {190, 184});
    auto* masuk = b->gameObject().addComponent<GoogleLoginButton>();
    masuk->DetailsText = status;
    // The listener holds a Ref and not the raw pointer, so a click that comes after the component
    // is gone does nothing.
    Ref<GoogleLoginButton> ref = masuk;
    b->onClick().addListener([ref] {
        if (GoogleLoginButton* m = ref.get()) m->SignIn();
    });

    // The deferred start-up work of a weak phone reports on its own line above.
    Text* sinkron = EkonomiUI::tulis(k, "", ZupTemaUI::FontIsi(), 28, ZupTemaUI::Redup(rgb(163, 173, 187)), A::Left,
                                     {0, 0}, {700, 44});
    sinkron->gameObject().setName("StatusSinkron");
    // 14 units above the top of the sign-in button at 242.
    sudut(RectTransform::of(sinkron->gameObject()), {0, 0}, {24, 256});
    auto* tunda = GameObject::create("DeferredAuthLoaderAja", &k)->addComponent<DeferredAuthLoaderAja>();
    tunda->syncStatusText = sinkron;
    // The sign-in button's label follows the player's language.
    ZupBahasa::Daftar(&k);
}

// The modification screen and the diamond shop ask the notices to check again whenever they open.
void pasangJembatan(CloudSaveNotifUI* notif) {
    ZupModifUI* m = ZupModifUI::Instance.get();
    if (!m) return;
    for (GameObject* panel : {m->screen.get(), m->panelTokoDiamond.get()}) {
        if (!panel || panel->getComponent<ShopGarageCloudBridge>()) continue;
        // An open panel is closed while the bridge is added and linked, so the bridge first
        // becomes active with notifUI already set. A panel that was closed stays closed.
        const bool aktif = panel->activeSelf();
        if (aktif) panel->setActive(false);
        panel->addComponent<ShopGarageCloudBridge>()->notifUI = notif;
        if (aktif) panel->setActive(true);
    }
}

void bangunLobi() {
    bangunTombolLama();
    bangunMasuk();
    // Without a cloud store there is no backup to invite the player to.
    if (GamesServices::shared().settings().cloudUrl.empty()) return;
    pasangJembatan(bangunNotif());
}

}  // namespace

// Has to run before the lobby loads, since the lobby widgets are built from the scene event. A
// second call would add a second listener and with it a second set of widgets.
void installAkun() {
    ZupPopupAkun::DaftarPindahScene();
    // These two hooks let the save code talk to the player without knowing the popup. The account
    // switch checks each of them for being unset before it calls.
    CloudSaveManager::tanyaBawaProgres = [] { ZupPopupAkun::TanyaBawaProgres(); };
    CloudSaveManager::kabar = [](const std::string& judul, const std::string& teks) { ZupPopupAkun::Kabar(judul, teks); };
    LobiKaitAkun& k = ZupLobbyUI::kaitAkun;
    // A function and not a copied value, so the lobby gets the current answer each time it asks.
    // The same goes for the hooks below.
    k.fiturAktif = [] { return ZupAkun::FITUR_AKTIF; };
    k.perluPerhatian = [] { return ZupAkun::PerluPerhatian(); };
    k.bukaUtama = [] { ZupPopupAkun::BukaUtama(); };
    k.pasangTanda = [](RectTransform* rt, float ukuran) { return ZupPopupAkun::PasangTanda(rt, ukuran); };
    // The address of the account's own event, so the lobby listens to the same object that the
    // account code raises.
    k.berubah = &ZupAkun::OnBerubah;
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode mode) {
        // Only a load that replaces the scene builds the lobby. A scene added on top does not
        // create the widgets again.
        if (mode == LoadSceneMode::Single && scene.name() == ShellScenes::LOBI) bangunLobi();
    });
}

}  // namespace zup::game
