#include "game/fitment/FitmentManager.h"

#include "game/fitment/FitmentInstall.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/scenedata/SceneUi.h"
#include "platform/ui/Text.h"
#include "platform/text/StringUtil.h"

namespace zup::game {

namespace {

void aktifkan(GameObject* g, bool v) {
    if (g && g->activeSelf() != v) g->setActive(v);
}

}  // namespace

void FitmentManager::awake() {
    if (!Instance || Instance.get() == this) Instance = this;
}

void FitmentManager::start() { hubungkan(); }

void FitmentManager::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void FitmentManager::hubungkan() {
    if (terhubung_) return;
    terhubung_ = true;
    const Scene scene = gameObject().scene();
    for (const std::string& pasangan : StringUtil::split(jalur_, ";", SplitOptions::RemoveEmpty)) {
        const size_t sama = pasangan.find('=');
        if (sama == std::string::npos) continue;
        const std::string kunci = pasangan.substr(0, sama), nilai = pasangan.substr(sama + 1);
        if (kunci == "panel") {
            fitmentPanel = scene.findPath(nilai);
        } else if (kunci == "teks") {
            GameObject* g = scene.findPath(nilai);
            instructionText = g ? g->getComponent<Text>() : nullptr;
        } else if (kunci == "kembali") {
            backButtonObject = scene.findPath(nilai);
        } else if (kunci == "sembunyi") {
            for (const std::string& j : StringUtil::split(nilai, ",", SplitOptions::RemoveEmpty))
                if (GameObject* g = scene.findPath(j)) panelsToHide.emplace_back(g);
        }
        if (kunci != "sembunyi" && !nilai.empty() && !scene.findPath(nilai))
            Log::warning("[Fitment] objek '" + nilai + "' tidak ada di scene");
    }
}

void FitmentManager::ToggleFitmentMode(bool aktif) {
    hubungkan();
    modeAktif_ = aktif;
    aktifkan(fitmentPanel.get(), aktif);
    if (Text* t = instructionText.get()) {
        aktifkan(&t->gameObject(), aktif);
        if (aktif) t->setText(kInstruksi);
    }
    for (const auto& p : panelsToHide) aktifkan(p.get(), !aktif);
    aktifkan(backButtonObject.get(), aktif);
}

void installFitment() {
    installPenempatan();
    SceneUi::registerComponent("FitmentManager", [](GameObject& o, const std::string& arg) {
        // The paths are read at start, once the whole file is built.
        auto* f = o.addComponent<FitmentManager>();
        f->setJalur(arg);
    });
}

}  // namespace zup::game
