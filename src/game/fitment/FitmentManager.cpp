#include "game/fitment/FitmentManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/scenedata/SceneUi.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

// An object by a path of names from a root of the object's scene, inactive ones included.
GameObject* diJalur(const Scene& scene, const std::string& jalur) {
    if (jalur.empty()) return nullptr;
    const size_t garis = jalur.find('/');
    const std::string akar = jalur.substr(0, garis);
    for (GameObject* root : scene.getRootGameObjects()) {
        if (root->name() != akar) continue;
        if (garis == std::string::npos) return root;
        if (Transform* t = root->transform().find(jalur.substr(garis + 1))) return &t->gameObject();
    }
    return nullptr;
}

std::vector<std::string> pisah(const std::string& s, char c) {
    std::vector<std::string> out;
    size_t mulai = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i < s.size() && s[i] != c) continue;
        if (i > mulai) out.push_back(s.substr(mulai, i - mulai));
        mulai = i + 1;
    }
    return out;
}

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
    for (const std::string& pasangan : pisah(jalur_, ';')) {
        const size_t sama = pasangan.find('=');
        if (sama == std::string::npos) continue;
        const std::string kunci = pasangan.substr(0, sama), nilai = pasangan.substr(sama + 1);
        if (kunci == "panel") {
            fitmentPanel = diJalur(scene, nilai);
        } else if (kunci == "teks") {
            GameObject* g = diJalur(scene, nilai);
            instructionText = g ? g->getComponent<Text>() : nullptr;
        } else if (kunci == "kembali") {
            backButtonObject = diJalur(scene, nilai);
        } else if (kunci == "sembunyi") {
            for (const std::string& j : pisah(nilai, ','))
                if (GameObject* g = diJalur(scene, j)) panelsToHide.emplace_back(g);
        }
        if (kunci != "sembunyi" && !nilai.empty() && !diJalur(scene, nilai))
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
    SceneUi::registerComponent("FitmentManager", [](GameObject& o, const std::string& arg) {
        // The paths are read at start, once the whole file is built.
        auto* f = o.addComponent<FitmentManager>();
        f->setJalur(arg);
    });
}

}  // namespace zup::game
