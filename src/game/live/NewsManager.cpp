/*
 * Downloads a small JSON news file when the component starts and turns it into a popup.
 * CekBeritaOnline fetches the text, TerimaBerita parses it and decides between silence, an
 * announcement and a forced update, and MunculinPopup fills the panel and queues it with
 * AntrianModal. The forced state lives in the static _wajibUpdate, which TerimaBerita sets before
 * MunculinPopup reads it. A failed download or an unreadable body ends in a log line and leaves
 * that flag as it was.
 */
#include "game/live/NewsManager.h"

#include <random>

#include "game/live/AntrianModal.h"
#include "platform/android/AndroidBridge.h"
#include "game/shell/ShellHttp.h"
#include "platform/device/LinkOpener.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/text/StringUtil.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {

namespace {

void bacaTeks(const JsonValue& o, const char* kunci, std::string& ke) {
    if (const JsonValue* v = o.find(kunci); v && v->asString()) ke = std::string(*v->asString());
}

bool kosong(std::string_view s) { return StringUtil::trim(s).empty(); }

// The parts are views into the caller's text and must not outlive it. "v1.2.3" gives 1, 2 and 3;
// the empty part in "1..3" is kept, so BandingVersi sees it as unreadable.
std::vector<std::string_view> bagianVersi(std::string_view v) {
    v = StringUtil::trim(v);
    while (!v.empty() && (v.front() == 'v' || v.front() == 'V')) v.remove_prefix(1);
    std::vector<std::string_view> out;
    size_t awal = 0;
    while (true) {
        const size_t p = v.find('.', awal);
        out.push_back(v.substr(awal, p == std::string_view::npos ? std::string_view::npos : p - awal));
        if (p == std::string_view::npos) break;
        awal = p + 1;
    }
    return out;
}

Text* labelTombol(Button& b) {
    if (Transform* t = b.transform().find("Label")) return t->gameObject().getComponent<Text>();
    return b.gameObject().getComponentInChildren<Text>();
}

}  // namespace

std::optional<NewsData> NewsData::DariJson(std::string_view json) {
    auto doc = JsonValue::parse(json);
    if (!doc || !doc->isObject()) return std::nullopt;
    NewsData d;
    bacaTeks(*doc, "latestVersion", d.latestVersion);
    bacaTeks(*doc, "title", d.title);
    bacaTeks(*doc, "message", d.message);
    bacaTeks(*doc, "updateLink", d.updateLink);
    bacaTeks(*doc, "minVersion", d.minVersion);
    // A JSON boolean is required: the string "true" leaves showPopup false.
    if (const JsonValue* v = doc->find("showPopup"); v && v->asBool()) d.showPopup = *v->asBool();
    return d;
}

int64_t NewsManager::AngkaDepan(std::string_view bagian) {
    bagian = StringUtil::trim(bagian);
    int64_t n = 0;
    int digit = 0;
    for (char c : bagian) {
        // Eighteen digits stay below 10^18 and so fit int64_t; later digits are ignored. "10b2"
        // gives 10.
        if (c < '0' || c > '9' || digit == 18) break;
        n = n * 10 + (c - '0');
        ++digit;
    }
    return digit == 0 ? -1 : n;
}

// Compares part by part as numbers, so 1.10 is newer than 1.9, and a missing part counts as 0,
// which makes 1.2 equal to 1.2.0.
int NewsManager::BandingVersi(std::string_view a, std::string_view b) {
    if (kosong(a) || kosong(b)) return 0;
    const auto pa = bagianVersi(a), pb = bagianVersi(b);
    const size_t n = std::max(pa.size(), pb.size());
    for (size_t i = 0; i < n; ++i) {
        const int64_t x = i < pa.size() ? AngkaDepan(pa[i]) : 0;
        const int64_t y = i < pb.size() ? AngkaDepan(pb[i]) : 0;
        // An unreadable part ends the comparison as undecided, but an earlier difference still
        // stands: 1.x against 2.0 gives -1, against 1.3 it gives 0.
        if (x < 0 || y < 0) return 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// The app's version name ("1.0"): the matchmaking text ("zup-" + the version code) never
// reads as a version, so no minimum could ever gate it.
std::string NewsManager::VersiJalan() { return AndroidBridge::shared().settings().versionName; }

void NewsManager::start() {
    if (GameObject* p = newsPopupPanel.get()) p->setActive(false);
    startRoutine(CekBeritaOnline());
}

// The number varies the address so that a cache is less likely to answer with an old copy. newsUrl
// must not carry a query of its own, since "?t=" is appended as it stands.
std::string NewsManager::AlamatDenganAcak() const {
    // Seeded by the operating system: two players starting at once ask for different copies.
    static std::mt19937 acak{std::random_device{}()};
    std::uniform_int_distribution<int> angka(1, 99999);
    return newsUrl + "?t=" + std::to_string(angka(acak));
}

Routine NewsManager::CekBeritaOnline() {
    HttpRequest req;
    req.url = AlamatDenganAcak();
    req.maxBodyBytes = BATAS_BERKAS;
    HttpTask task = ShellHttp::client().send(std::move(req));
    // The task lives in the coroutine's frame, so its address holds across the waits; the client
    // is pumped at each check.
    co_await waitUntil([t = &task] {
        ShellHttp::pump();
        return t->isDone();
    });
    const HttpResponse& r = task.response();
    if (!r.succeeded()) {
        const std::string galat = r.errorText.empty() ? ("HTTP " + std::to_string(r.status)) : r.errorText;
        Log::error("❌ [NEWS] GAGAL KONEK BANG! Cek link lu. Error: " + galat);
        co_return;
    }
    TerimaBerita(r.body);
}

void NewsManager::TerimaBerita(std::string_view teks) {
    auto data = NewsData::DariJson(teks);
    if (!data) {
        Log::error("❌ [NEWS] Gagal baca JSON berita: bukan objek.");
        return;
    }
    // Set before the showPopup and panel checks, so WajibUpdate() is current even when nothing is
    // shown. Running 1.0 with minVersion 1.1 compares to -1 and forces the popup although
    // showPopup is false; an empty or undecidable minimum forces nothing.
    _wajibUpdate = !kosong(data->minVersion) && BandingVersi(VersiJalan(), data->minVersion) < 0;
    if (!data->showPopup && !_wajibUpdate) {
        Log::info("ℹ️ [NEWS] Aman, showPopup lagi di-set FALSE. Kaga ada pengumuman.");
        return;
    }
    if (!newsPopupPanel) {
        Log::error("❌ [NEWS] LUPA NGE-DRAG UI PANEL KE INSPECTOR BANG!");
        return;
    }
    MunculinPopup(*data);
}

void NewsManager::MunculinPopup(const NewsData& data) {
    if (Text* t = titleText.get()) t->setText(data.title);
    if (Text* t = messageText.get()) t->setText(data.message);
    Button* tombol = btnUpdateAtauTutup.get();
    // A refilled popup would otherwise run the earlier action as well as the new one.
    if (tombol) tombol->onClick().removeAllListeners();
    const int c = BandingVersi(VersiJalan(), data.latestVersion);
    Log::info(TextFormat::format("🎮 [NEWS] Banding versi app vs server = {0} (-1 = app lebih lama → UPDATE)", c));
    if (_wajibUpdate) PasangPenghalang();
    if (tombol) {
        Text* label = labelTombol(*tombol);
        // The action of this branch opens the link and leaves the panel up; closing belongs to the
        // other branch.
        if (c < 0 || _wajibUpdate) {
            if (label) label->setText("UPDATE SEKARANG");
            const std::string link = data.updateLink;
            tombol->onClick().addListener([link] {
                Log::info("[NEWS] buka link update: " + link);
                LinkOpener::open(link);
            });
        } else {
            if (label) label->setText("OKE MANTAP");
            Ref<GameObject> panel = newsPopupPanel;
            tombol->onClick().addListener([panel] {
                if (GameObject* p = panel.get()) p->setActive(false);
            });
        }
    }
    if (GameObject* p = newsPopupPanel.get()) {
        // A forced update goes ahead of the other waiting popups.
        const auto urutan = _wajibUpdate ? AntrianModal::Urutan::WajibUpdate : AntrianModal::Urutan::Berita;
        // The queue may run the callback later, so it holds a Ref and tests it before showing the
        // panel.
        Ref<GameObject> panel = p;
        AntrianModal::Minta(*p, urutan, [panel] {
            if (panel) panel->setActive(true);
        });
    }
    Log::info("🎆 [NEWS] POPUP BERHASIL NONGOL BOZ!");
}

void NewsManager::PasangPenghalang() {
    GameObject* p = newsPopupPanel.get();
    if (!p || p->transform().find(PENGHALANG)) return;
    RectTransform& r = *RectTransform::create(PENGHALANG, &p->transform());
    GameObject* go = &r.gameObject();
    // As first sibling it is drawn behind the panel's other children, while its raycast target
    // catches touches meant for what lies below.
    r.transform().setAsFirstSibling();
    r.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.setSizeDelta({20000, 20000});
    r.setAnchoredPosition({0, 0});
    auto* img = go->addComponent<Image>();
    img->setColor({0, 0, 0, 0.85f});
    img->setRaycastTarget(true);
    Canvas* kanvas = p->getComponent<Canvas>();
    if (!kanvas) kanvas = p->addComponent<Canvas>();
    // A nested canvas needs override sorting for its order to count, and its own raycaster for the
    // popup's button to receive touches.
    kanvas->setOverrideSorting(true);
    kanvas->setSortingOrder(2000);
    if (!p->getComponent<GraphicRaycaster>()) p->addComponent<GraphicRaycaster>();
}

}  // namespace zup::game
