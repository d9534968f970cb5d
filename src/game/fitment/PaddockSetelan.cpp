/*
 * Keeps the player's stand settings for each bike and stand as one line of text, and decides which
 * settings a bike uses. Ambil asks the live preview first, then the records received for that bike
 * over the network, then the saved preferences, and PaddockPas::Terapkan calls it for each
 * placement. Tulis and Baca are the two ends of the text format and have to change together. The
 * preview and the tint buffers are single shared objects without a lock, so calls must stay on one
 * thread.
 */
#include "game/fitment/PaddockSetelan.h"

#include <algorithm>
#include <vector>

#include "game/catalogue/CatalogueServices.h"
#include "game/fitment/PaddockPas.h"
#include "game/fitment/SetelanPerNama.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/Culture.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberParse.h"

namespace zup::game {
namespace {

// Looks for "warna" anywhere in the name, ignoring ASCII case, without making a lowered copy:
// "Mat_Warna01" matches.
bool adaWarnaDiNama(std::string_view nama) {
    static constexpr std::string_view kata = "warna";
    if (nama.size() < kata.size()) return false;
    for (size_t i = 0; i + kata.size() <= nama.size(); ++i) {
        size_t j = 0;
        while (j < kata.size()) {
            char c = nama[i + j];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != kata[j]) break;
            ++j;
        }
        if (j == kata.size()) return true;
    }
    return false;
}

// The tint's shared state, kept between calls so a placement every frame allocates nothing.
struct Tinta {
    MaterialPropertyBlock blok;
    std::vector<MeshRendererData*> renderer;
    const std::string baseColor = "_BaseColor";
    const std::string color = "_Color";
    // Room for 64 renderers up front; a larger stand grows the list once, and clearing it keeps
    // the capacity.
    Tinta() { renderer.reserve(64); }
};

Tinta& tinta() {
    static Tinta t;
    return t;
}

// Inactive objects are collected too, so a part that is shown later already has the right tint.
void kumpulRenderer(Transform& t, std::vector<MeshRendererData*>& out) {
    GameObject& go = t.gameObject();
    if (auto* m = go.getComponent<MeshRenderer>()) out.push_back(m);
    if (auto* s = go.getComponent<SkinnedMeshRenderer>()) out.push_back(s);
    for (size_t i = 0; i < t.childCount(); ++i) kumpulRenderer(*t.getChild(i), out);
}

// The one preview of the game: the bike root, the stand, whether it is at the defaults, the record.
struct Pratinjau {
    Ref<Transform> motor;
    std::string paddock;
    bool bawaan = false;
    PaddockSetelan::Isi isi;
};

Pratinjau& pra() {
    static Pratinjau p;
    return p;
}

}  // namespace

// DataJaringan hands this list over as the stands to gather. The spelling has to equal what
// PaddockPas::NamaPaddock returns, since preview and received records are found by exact name.
const std::array<std::string, 14> PaddockSetelan::NamaPaddock = {
    "Paddock1",      "Paddock2",      "Paddock3",      "Paddock4",      "Paddock5",
    "Paddock6",      "Paddock7",      "PaddockSport1", "PaddockSport2", "PaddockSport3",
    "PaddockSport4", "PaddockSport5", "PaddockSport6", "PaddockSport7"};

// BEAT with Paddock1 gives "PADDOCKSET_BEAT_Paddock1". Changing the form would orphan settings
// already saved.
std::string PaddockSetelan::Kunci(std::string_view motorId, std::string_view paddock) {
    return "PADDOCKSET_" + std::string(motorId) + "_" + std::string(paddock);
}

// The invariant culture keeps the decimal point whatever the device language, as P expects when
// reading back. At most four decimals survive.
std::string PaddockSetelan::F(float v) { return NumberFormat::format(v, "0.####", Culture::invariant()); }

bool PaddockSetelan::P(std::string_view t, float& v) {
    // Not-a-number and the infinities do not read: they would pass every clamp into the pose.
    auto f = NumberParse::parseFloat(t, Culture::invariant(), NumberStyle::Float, NonFinite::Refuse);
    if (!f) return false;
    v = *f;
    return true;
}

std::string PaddockSetelan::Tulis(const Isi& s) {
    // The leading 1 is the mark Baca insists on. A geserX of 0.05, naik 0.02, skala 1, miring 4,
    // no colour, rapat 1 and zeros elsewhere give "1|0.05|0|0.02|0|1|4|-|1".
    std::string out = "1";
    for (float v : {s.geserX, s.geserZ, s.naik, s.putarY, s.skala, s.miring}) out += "|" + F(v);
    out += "|" + (s.adaWarna ? Color::toHtmlRGB(s.warna) : std::string("-"));
    out += "|" + (s.rapat <= 0.01f ? std::string("1") : F(s.rapat));
    return out;
}

bool PaddockSetelan::Baca(std::string_view teks, Isi& s) {
    s = Isi{};
    if (teks.empty()) return false;
    const auto p = PecahTeks(teks, '|');
    // Eight fields are required; the ninth, rapat, may be absent.
    if (p.size() < 8 || p[0] != "1") return false;
    Isi r;
    // The order has to equal the one Tulis writes, because the fields carry no names.
    float* f[] = {&r.geserX, &r.geserZ, &r.naik, &r.putarY, &r.skala, &r.miring};
    for (int i = 0; i < 6; ++i)
        if (!P(p[static_cast<size_t>(i) + 1], *f[i])) return false;
    // Values out of range are pulled in rather than refused: a skala of 3 becomes 1.6. Only a
    // number that does not parse rejects the text.
    r.geserX = std::clamp(r.geserX, -0.2f, 0.2f);
    r.geserZ = std::clamp(r.geserZ, -0.8f, 0.8f);
    r.naik = std::clamp(r.naik, -0.1f, 0.25f);
    r.putarY = std::clamp(r.putarY, -180.0f, 180.0f);
    r.skala = std::clamp(r.skala, 0.5f, 1.6f);
    r.miring = std::clamp(r.miring, -20.0f, 20.0f);
    if (p[7] != "-") {
        // Tulis stores the colour without the "#", so it is put back here. An unreadable colour
        // does not fail the record; it just leaves the colour unset by this text.
        if (auto c = Color::fromHtml("#" + std::string(p[7]))) {
            r.adaWarna = true;
            r.warna = *c;
            r.warna.a = 1;
        }
    }
    float rapat = 1;
    if (p.size() > 8 && P(p[8], rapat)) r.rapat = std::clamp(rapat, 0.5f, 1.5f);
    // The fields are gathered in r and copied only now, so after a failure the caller holds
    // defaults and not a half-read record.
    s = r;
    return true;
}

bool PaddockSetelan::BacaTersimpan(std::string_view motorId, std::string_view paddock, Isi& s) {
    return SetelanPerNama<PaddockSetelan>::BacaTersimpan(motorId, paddock, s);
}

void PaddockSetelan::Simpan(std::string_view motorId, std::string_view paddock, const Isi& s) {
    CatalogueServices::Prefs().setString(Kunci(motorId, paddock), Tulis(s));
    CatalogueServices::MintaSimpan();
}

void PaddockSetelan::Hapus(std::string_view motorId, std::string_view paddock) {
    CatalogueServices::Prefs().deleteKey(Kunci(motorId, paddock));
    CatalogueServices::MintaSimpan();
}

// Starts from the caller's miring, which the row replaces only when it has aturMiring. naik is not
// taken from the row's height, because Terapkan adds that height itself and it would count twice.
PaddockSetelan::Isi PaddockSetelan::Bawaan(std::string_view motorId, std::string_view paddock, float miringCadangan) {
    Isi s;
    s.miring = miringCadangan;
    const PaddockPas* tabel = PaddockPas::Data();
    if (const PaddockPas::Baris* r = tabel ? tabel->Cari(motorId, paddock) : nullptr) {
        s.geserX = r->geser.x;
        s.geserZ = r->geser.z;
        s.putarY = r->putarY;
        s.skala = r->Skala();
        if (r->aturMiring) s.miring = r->miring;
    }
    return s;
}

void PaddockSetelan::SetPratinjau(Transform* motor, std::string_view paddock, const Isi& s, bool diBawaan) {
    pra().motor = motor;
    pra().paddock = std::string(paddock);
    pra().isi = s;
    pra().bawaan = diBawaan;
}

void PaddockSetelan::HapusPratinjau() {
    // The old isi may stay: Ambil refuses a null motor before comparing, so a cleared preview
    // cannot match.
    pra().motor.reset();
    pra().paddock.clear();
    pra().bawaan = false;
}

bool PaddockSetelan::MotorLokal(const GameObject* motor) {
    if (!motor) return false;
    const BikeNetView* view = BikeNetView::of(*motor);
    // A bike without a network view, or with view id 0, counts as local as well as one this player
    // owns.
    return !view || view->viewId() == 0 || view->isMine();
}

bool PaddockSetelan::Ambil(Transform* motor, std::string_view motorId, std::string_view paddock, Isi& s) {
    s = Isi{};
    if (!motor) return false;
    const Pratinjau& p = pra();
    if (p.motor.get() == motor && p.paddock == paddock) {
        // A preview of the defaults reports no settings, so the table row shows even while other
        // settings are saved for this stand.
        if (p.bawaan) return false;
        s = p.isi;
        return true;
    }
    // The received records have the last word: when they lack this stand the answer is false, with
    // no fall back to the preferences.
    if (auto* j = motor->gameObject().getComponent<PaddockSetelanJaringan>()) return j->Ambil(paddock, s);
    if (MotorLokal(&motor->gameObject())) return BacaTersimpan(motorId, paddock, s);
    // Another player's bike without received records gets nothing, since the saved settings belong
    // to the local player.
    return false;
}

void PaddockSetelan::TerapkanWarna(GameObject* stand, bool ada, const Color& warna) {
    if (!stand) return;
    Tinta& t = tinta();
    t.renderer.clear();
    kumpulRenderer(stand->transform(), t.renderer);
    // The first pass looks over the whole stand for a material meant for tinting. If one exists,
    // only such materials are painted or cleared below; otherwise all of them are.
    bool adaSlotWarna = false;
    for (const MeshRendererData* r : t.renderer) {
        for (const auto& m : r->sharedMaterials())
            if (m && adaWarnaDiNama(m->name())) adaSlotWarna = true;
    }
    if (ada) {
        // The block holds only these two values: setting them again reuses its storage.
        t.blok.setColor(t.baseColor, warna);
        t.blok.setColor(t.color, warna);
    }
    for (MeshRendererData* r : t.renderer) {
        // When clearing, renderers without a block have nothing to remove and are skipped.
        if (!ada && !r->hasPropertyBlock()) continue;
        const auto& mats = r->sharedMaterials();
        for (size_t i = 0; i < mats.size(); ++i) {
            if (!mats[i] || (adaSlotWarna && !adaWarnaDiNama(mats[i]->name()))) continue;
            if (ada)
                r->setPropertyBlock(t.blok, static_cast<int>(i));
            else
                r->clearPropertyBlock(static_cast<int>(i));
        }
    }
    // Drops the raw pointers at once, as the renderers may be destroyed before the next call.
    t.renderer.clear();
}

std::optional<std::string> PaddockSetelan::DataJaringan(std::string_view motorId) {
    return SetelanPerNama<PaddockSetelan>::Kumpulkan(motorId, NamaPaddock);
}

void PaddockSetelan::TerimaJaringan(GameObject* motor, std::string_view data) {
    if (!motor) return;
    auto* j = motor->getComponent<PaddockSetelanJaringan>();
    // The component is added on the first data for a bike and reused afterwards. Its presence
    // alone makes Ambil stop using the saved preferences for that bike.
    if (!j) j = motor->addComponent<PaddockSetelanJaringan>();
    if (!j) return;
    j->IsiDari(data);
    // The logged text is cut at 240 characters to bound the line; shorter data passes whole.
    Log::info("[PaddockSetelan] " + motor->name() + ": " + std::to_string(j->Jumlah()) + " setelan paddock diterima: " +
              std::string(data.substr(0, 240)));
    // Has to come after IsiDari, so that a placement redone here already finds the new records.
    // With the hook unset they wait for the next placement.
    if (terapkanUlangPaddock) terapkanUlangPaddock(*motor);
}

bool PaddockSetelanJaringan::Ambil(std::string_view paddock, PaddockSetelan::Isi& s) const {
    // Reset first, so an unknown stand leaves defaults and not the caller's previous values.
    s = PaddockSetelan::Isi{};
    if (paddock.empty()) return false;
    auto it = _isi.find(paddock);
    if (it == _isi.end()) return false;
    s = it->second;
    return true;
}

void PaddockSetelanJaringan::IsiDari(std::string_view data) { SetelanPerNama<PaddockSetelan>::IsiDari(_isi, data); }

}  // namespace zup::game
