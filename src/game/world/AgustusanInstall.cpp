/*
 * Registers builders that turn a scene component's name and its argument text into a configured
 * event zone. For each zone the text is split by urai into keys and values, the helpers read
 * numbers, points and the box from it, and missing keys fall back to defaults. The four trigger
 * zones share the wrapper pasang and the box from kotak; the audio zone registers itself
 * separately and has no box. Objects are switched off while they are being filled, so the order
 * inside a builder matters.
 */
#include "game/world/AgustusanInstall.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/world/AgustusanAudioZone.h"
#include "game/world/AgustusanPortal.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/scenedata/SceneUi.h"

namespace zup::game {
namespace {

using Argumen = std::map<std::string, std::string>;

// Splits at semicolons, then at the first '=' of each part, so a value may itself contain '='.
// Parts without '=' are dropped, a repeated key keeps its last value, and spaces stay part of keys
// and values.
Argumen urai(const std::string& teks) {
    Argumen out;
    size_t awal = 0;
    while (awal <= teks.size()) {
        // Without a further separator find returns npos, and the minimum turns that into the end
        // of the text; awal then moves past the end and the loop stops.
        const size_t akhir = std::min(teks.find(';', awal), teks.size());
        const std::string bagian = teks.substr(awal, akhir - awal);
        const size_t sama = bagian.find('=');
        if (sama != std::string::npos) out[bagian.substr(0, sama)] = bagian.substr(sama + 1);
        awal = akhir + 1;
    }
    return out;
}

// One unreadable part empties the whole result, so callers need to check only the count: "8,,8"
// gives nothing rather than two numbers.
std::vector<float> angka(const std::string& teks) {
    std::vector<float> out;
    size_t awal = 0;
    while (awal < teks.size()) {
        const size_t akhir = std::min(teks.find(',', awal), teks.size());
        float v = 0;
        if (std::from_chars(teks.data() + awal, teks.data() + akhir, v).ec != std::errc()) return {};
        out.push_back(v);
        awal = akhir + 1;
    }
    return out;
}

std::string ambil(const Argumen& a, const char* k, const char* bawaan) {
    const auto it = a.find(k);
    return it == a.end() ? std::string(bawaan) : it->second;
}

// A point "x,y,z,yaw" as a child of the zone placed in the world; none when absent or malformed.
Transform* titik(GameObject& zona, const Argumen& a, const char* k) {
    const auto it = a.find(k);
    if (it == a.end()) return nullptr;
    const std::vector<float> v = angka(it->second);
    if (v.size() != 4) {
        Log::warning("[Agustusan] titik '" + std::string(k) + "' di " + zona.name() + " harus x,y,z,yaw");
        return nullptr;
    }
    // The point is parented to the zone, so it belongs to the zone's hierarchy; only yaw is taken
    // from the text, which keeps the point upright.
    GameObject* go = GameObject::create(std::string(k), &zona.transform());
    go->transform().setPositionAndRotation({v[0], v[1], v[2]}, Quaternion::euler(0, v[3], 0));
    return &go->transform();
}

// The zone's trigger box with a flat coloured pad on the ground that marks it.
void kotak(GameObject& zona, const Argumen& a, const Color& warna) {
    std::vector<float> u = angka(ambil(a, "box", "8,4,8"));
    // A missing, malformed or wrongly sized list ends up with the same default box.
    if (u.size() != 3) u = {8, 4, 8};
    auto* box = zona.addComponent<BoxCollider>();
    box->setSize({u[0], u[1], u[2]});
    // Raising the centre by half the height stands the box on the zone's origin: a height of 4
    // puts the centre at 2 and the box spans 0 to 4.
    box->setCenter({0, u[1] / 2, 0});
    box->setTrigger(true);
    // One cube mesh serves the pads of every zone; the material is made anew below because each
    // zone sets its own name and colour.
    static const std::shared_ptr<Mesh> kubus = MeshPrimitives::create(PrimitiveType::Cube);
    GameObject* pad = GameObject::create("Tanda", &zona.transform());
    pad->transform().setLocalPosition({0, 0.03f, 0});
    pad->transform().setLocalScale({u[0], 0.04f, u[2]});
    pad->addComponent<MeshFilter>()->sharedMesh = kubus;
    auto mat = std::make_shared<Material>();
    mat->setName("Agustusan/" + zona.name());
    mat->setColor("_Color", warna);
    pad->addComponent<MeshRenderer>()->setSharedMaterial(mat);
}

int bulat(const Argumen& a, const char* k, int bawaan) {
    const std::string s = ambil(a, k, "");
    int v = bawaan;
    // from_chars leaves v untouched when it finds no number, so the default survives both a
    // missing key and unreadable text.
    if (!s.empty()) std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// T is named explicitly at each call, which lets a lambda without captures convert to the plain
// function pointer; one with captures would not compile here.
template <class T>
void pasang(const char* jenis, void (*isi)(GameObject&, T&, const Argumen&)) {
    SceneUi::registerComponent(jenis, [isi](GameObject& o, const std::string& teks) {
        const bool aktif = o.activeSelf();
        // The component is added and filled while the object is off, so it does not go live with
        // half-set fields. The earlier state is put back afterwards, so an object that was
        // inactive stays inactive.
        o.setActive(false);
        const Argumen a = urai(teks);
        T* z = o.addComponent<T>();
        isi(o, *z, a);
        o.setActive(aktif);
    });
}

}  // namespace

void installAgustusan() {
    pasang<AgustusanPortal>("AgustusanPortal", [](GameObject& o, AgustusanPortal& p, const Argumen& a) {
        p.namaGame = ambil(a, "game", "MOTOR");
        // Only the exact text "1" requires the bike; "true" or "yes" would read as no.
        p.butuhMotor = ambil(a, "motor", "1") == "1";
        p.maxTotalDiamond = bulat(a, "maks", 5000);
        p.titikSpawn = titik(o, a, "spawn");
        kotak(o, a, Color{0.85f, 0.1f, 0.1f, 1});
    });
    pasang<AgustusanFinish>("AgustusanFinish", [](GameObject& o, AgustusanFinish& f, const Argumen& a) {
        f.namaGame = ambil(a, "game", "MOTOR");
        f.butuhMotor = ambil(a, "motor", "1") == "1";
        f.jumlahDiamond = bulat(a, "diamond", 500);
        f.maxTotalDiamond = bulat(a, "maks", 5000);
        f.titikBalik = titik(o, a, "balik");
        kotak(o, a, Color{0.95f, 0.95f, 0.95f, 1});
    });
    pasang<AgustusanResetZone>("AgustusanResetZone", [](GameObject& o, AgustusanResetZone& r, const Argumen& a) {
        r.namaGame = ambil(a, "game", "MOTOR");
        r.titikAwal = titik(o, a, "awal");
        kotak(o, a, Color{0.3f, 0.3f, 0.35f, 1});
    });
    pasang<AgustusanAnomali>("AgustusanAnomali", [](GameObject& o, AgustusanAnomali& s, const Argumen& a) {
        kotak(o, a, Color{0.1f, 0.1f, 0.1f, 1});
        // The figure: a dark standing shape the zone hides once claimed.
        static const std::shared_ptr<Mesh> kapsul = MeshPrimitives::create(PrimitiveType::Capsule);
        // The figure is a child of the zone object, so it goes inactive together with it.
        GameObject* sosok = GameObject::create("Sosok", &o.transform());
        sosok->transform().setLocalPosition({0, 1, 0});
        sosok->addComponent<MeshFilter>()->sharedMesh = kapsul;
        auto mat = std::make_shared<Material>();
        mat->setName("Agustusan/Sosok");
        mat->setColor("_Color", Color{0.08f, 0.06f, 0.06f, 1});
        sosok->addComponent<MeshRenderer>()->setSharedMaterial(mat);
        s.sosokVisual = nullptr;  // hiding the zone hides the figure with it
    });
    // The argument names the clip under the content folder.
    SceneUi::registerComponent("AgustusanAudioZone", [](GameObject& o, const std::string& teks) {
        // Same off, fill, restore sequence as in pasang. Volume, fade and ikutEventAktif are not
        // read from the text and keep the defaults of the class.
        const bool aktif = o.activeSelf();
        o.setActive(false);
        const Argumen a = urai(teks);
        auto* z = o.addComponent<AgustusanAudioZone>();
        const std::string klip = ambil(a, "klip", "Audio/Agustusan/Musik.wav");
        z->musik = AudioClip::loadFile((std::filesystem::path(Resources::contentRoot()) / klip).string());
        const std::vector<float> r = angka(ambil(a, "radius", "6,35"));
        // Unless exactly two numbers were read, the radii keep the defaults declared in the class.
        if (r.size() == 2) {
            z->radiusPenuh = r[0];
            z->radiusHilang = r[1];
        }
        o.setActive(aktif);
    });
}

}  // namespace zup::game
