// The makers' news file and banner list as the lobby receives them: any text must leave the popup either
// hidden or showing one of its two button labels, the gate at most once, and any two
// halves of it must compare as versions without a crash and antisymmetrically.
#include <cstdlib>
#include <fstream>

#include "FuzzSupport.h"
#include "game/live/BannerCarousel.h"
#include "game/live/NewsManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/GameTestRoot.h"

using namespace zup;
using namespace zup::game;

namespace {

// Set once by siap() and shared by all inputs, so whatever one input leaves in the manager or its
// panel is still there for the next.
NewsManager* manajer = nullptr;
Text* label = nullptr;

// Builds the scene on the first input only, through the function-local static. The scratch folders
// are set before the manager is created, and the exit clearing is registered last, once the
// objects exist.
void siap() {
    static const bool done = [] {
        fuzz::useScratchAppFolders();
        FrameLoop::reset();
        test::playEmptyScene("UjiBerita");
        GameObject* go = &RectTransform::create("NewsManager")->gameObject();
        manajer = go->addComponent<NewsManager>();
        RectTransform* panel = RectTransform::create("PanelBerita", &go->transform());
        manajer->newsPopupPanel = &panel->gameObject();
        manajer->titleText = RectTransform::create("Judul", &panel->transform())->gameObject().addComponent<Text>();
        manajer->messageText = RectTransform::create("Pesan", &panel->transform())->gameObject().addComponent<Text>();
        RectTransform* b = RectTransform::create("BtnUpdateAtauTutup", &panel->transform());
        label = RectTransform::create("Label", &b->transform())->gameObject().addComponent<Text>();
        manajer->btnUpdateAtauTutup = b->gameObject().addComponent<Button>();
        fuzz::clearWorldAtExit();
        return true;
    }();
    (void)done;
}

void writeSeeds(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    auto put = [&](const std::string& name, const std::string& isi) { std::ofstream(dir / name, std::ios::binary) << isi; };
    // Sets minVersion while showPopup is false; the next seed asks for the popup with no minimum
    // and no link.
    put("gerbang", R"({"latestVersion":"9.9","title":"Baru","message":"Update","showPopup":false,"updateLink":"https://a.example/z","minVersion":"9.0"})");
    put("biasa", R"({"latestVersion":"0.1","title":"Halo","message":"Hai","showPopup":true,"updateLink":"","minVersion":""})");
    put("link-jahat", R"j({"latestVersion":"99","showPopup":true,"updateLink":"javascript:alert(1)"})j");
    // Empty parts, a letter after a digit and a number too long for a 64-bit integer.
    put("versi-aneh", R"({"latestVersion":"v..1b.99999999999999999999999","minVersion":" V 1.x"})");
    // Valid JSON whose top level is an array, though it holds a known key's name.
    put("bukan-objek", "[\"showPopup\"]");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startWritingSeedsOnAsk(writeSeeds); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    siap();
    const std::string teks(reinterpret_cast<const char*>(data), size);
    // Hidden first, so a panel found active below was opened by this input and not by an earlier
    // one.
    manajer->newsPopupPanel->setActive(false);
    manajer->TerimaBerita(teks);
    if (manajer->newsPopupPanel->activeSelf()) {
        if (label->text() != "UPDATE SEKARANG" && label->text() != "OKE MANTAP") std::abort();
        // Runs the listeners now on the button, so the click path is exercised with this input's
        // values too.
        manajer->btnUpdateAtauTutup->onClick().invoke();
    }
    // Counted even when the popup is hidden. The panel outlives each input, so gates piling up
    // over several inputs also abort here.
    int gerbang = 0;
    Transform& p = manajer->newsPopupPanel->transform();
    for (size_t i = 0; i < p.childCount(); ++i)
        gerbang += p.getChild(i)->gameObject().name() == NewsManager::PENGHALANG ? 1 : 0;
    if (gerbang > 1) std::abort();

    // The banner list: every address names its cache file by a fixed-length hash only.
    if (auto cfg = BannerConfig::DariJson(teks)) {
        for (const auto& u : cfg->urls) {
            const std::string h = BannerCarousel::StableHash(u);
            // Eight uppercase hex digits leave no room for a slash or dot from the address in the
            // name.
            if (h.size() != 8 || h.find_first_not_of("0123456789ABCDEF") != std::string::npos) std::abort();
        }
    }

    // Five bytes split into two and three; an empty input compares two empty strings, which must
    // give 0.
    const std::string a = teks.substr(0, size / 2), b = teks.substr(size / 2);
    // Demands exact negation, not just opposite signs: 2 one way and -1 the other would abort.
    if (NewsManager::BandingVersi(a, b) != -NewsManager::BandingVersi(b, a)) std::abort();
    return 0;
}
