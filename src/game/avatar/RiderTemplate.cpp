/*
 * Assembles a rider in code: a skeleton from figure data, one skinned mesh per body region,
 * wearable items, and alternative whole bodies, all under one root. Pieces are described as simple
 * shapes placed on bones, and kulitkan turns a list of them into a skinned mesh, while kaku makes
 * rigid items that hang from a bone. bangun runs the steps in a fixed order, because the later
 * ones look up bones the figure step created. The customizer is added near the end, so Spawn can
 * take its presence as the sign that the build got through. Piece order matters throughout: blend
 * shapes and shirt colours address pieces by their index in the list.
 */
#include "game/avatar/RiderTemplate.h"

#include <map>
#include <vector>

#include "game/avatar/AvatarCustomizer.h"
#include "game/avatar/LiveryPakaianLoader.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "platform/anim/AnimationResources.h"
#include "platform/anim/GltfModel.h"
#include "platform/anim/SkinnedMeshBuilder.h"
#include "platform/anim/TestFigure.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {
namespace {

using T = MotorPartType;
namespace B = BagianBadan;

enum class Bentuk { Kubus, Bola, Kapsul, Silinder };

// What a piece is made of: its material's name and, for the face, its own colour.
enum class Bahan { Kulit, Mata, PutihMata, Alis, Bibir };

// One piece of a mesh, placed relative to its bone: scaled by ukuran, turned by putar in degrees,
// then moved to pusat. The trailing fields have defaults, so a table row stops at the last one it
// needs.
struct Potong {
    const char* tulang;
    Bentuk bentuk;
    Vector3 pusat, ukuran;
    Vector3 putar{};
    const char* sambung = nullptr;  // bone sharing the far half
    const char* model = nullptr;    // its shaped mesh in the parts model, made in the simple shape's frame
    Bahan bahan = Bahan::Kulit;
};

// Equal to the skin entry of kWarnaBahan; change both together, or the base body and the table
// disagree on skin.
const Color kKulit{0.93f, 0.76f, 0.62f, 1};
// Indexed by an item's position modulo three, see tiga in bangunItem.
const Color kWarnaItem[] = {{0.22f, 0.24f, 0.3f, 1}, {0.85f, 0.15f, 0.1f, 1}, {0.1f, 0.45f, 0.9f, 1}};

std::shared_ptr<Mesh> mesh(Bentuk b) {
    switch (b) {
        case Bentuk::Kubus: return MeshPrimitives::cube();
        case Bentuk::Bola: return MeshPrimitives::sphere(14, 10);
        case Bentuk::Kapsul: return MeshPrimitives::capsule(12);
        case Bentuk::Silinder: return MeshPrimitives::cylinder(12);
    }
    return nullptr;
}

constexpr const char* kModelBagian = "Figures/ZupRiderParts";

// The shaped mesh of that name, else the simple shape it stands in for.
std::shared_ptr<Mesh> mesh(Bentuk b, const char* model) {
    // A piece without a model name goes straight to its simple shape, with no warning. A named one
    // needs a node that exists and carries a mesh; a node with mesh -1 falls back just like a
    // missing one.
    if (model) {
        if (auto parts = GltfModel::load(kModelBagian)) {
            const int n = parts->findNode(model);
            if (n >= 0 && parts->nodes()[size_t(n)].mesh >= 0) return parts->meshes()[size_t(parts->nodes()[size_t(n)].mesh)];
        }
        Log::warning(std::string("[Avatar] rider: no shaped piece ") + model + "; a simple one stands in");
    }
    return mesh(b);
}

// Both tables follow the order of Bahan: Bibir is 4, giving the colour {0.72, 0.36, 0.36} and the
// name "Bibir". The colours must stay distinct, because kulitkan recognises a face material by
// comparing its colour with this table.
const Color kWarnaBahan[] = {{0.93f, 0.76f, 0.62f, 1}, {0.16f, 0.1f, 0.06f, 1}, {0.96f, 0.95f, 0.92f, 1},
                             {0.12f, 0.08f, 0.05f, 1}, {0.72f, 0.36f, 0.36f, 1}};
// Tinted slots carry the colour type's name; the rest keep theirs whatever colour is chosen.
const char* kNamaBahan[] = {"Warna_Kulit", "Warna_Mata", "Putih_Mata", "Alis", "Bibir"};

// Callers pass the bare bone name; the skeleton's prefix is added here, so "Head" looks for
// "mixamorig:Head".
Transform* tulang(GameObject& akar, const std::string& nama) { return akar.transform().findDeep("mixamorig:" + nama); }

Vector3 kali(const Vector3& v, float f) { return {v.x * f, v.y * f, v.z * f}; }

// One skinned mesh of pieces on the skeleton, drawn by a renderer on `pemilik`.
bool kulitkan(GameObject& akar, GameObject& pemilik, const std::vector<Potong>& potong, const std::vector<Color>& warna,
              float tebal, const std::vector<std::pair<std::string, std::vector<int>>>& bentukCampur = {}) {
    // Returns false before any renderer is added if a main bone is missing or the mesh cannot be
    // built. A caller can therefore tell success by the renderer on pemilik, as garmen does.
    SkinnedMeshBuilder b(pemilik.transform());
    for (size_t i = 0; i < potong.size(); ++i) {
        const Potong& p = potong[i];
        SkinnedPiece piece;
        piece.mesh = mesh(p.bentuk, p.model);
        piece.bone = tulang(akar, p.tulang);
        if (!piece.bone) return false;
        if (p.sambung) piece.blendBone = tulang(akar, p.sambung);
        // Only the size is multiplied by tebal, so a piece grows about its own centre and stays in
        // place on the bone. With 1.1 the 0.3 wide belly piece becomes 0.33.
        piece.placement = Matrix4x4::trs(p.pusat, Quaternion::euler(p.putar.x, p.putar.y, p.putar.z), kali(p.ukuran, tebal));
        // A short colour list repeats its last entry: with one colour, piece 7 reads index min(7,
        // 0) = 0. The list must not be empty, since size() - 1 would wrap round. Face materials
        // ignore the list and take their table colour.
        piece.color = p.bahan == Bahan::Kulit ? warna[std::min(i, warna.size() - 1)] : kWarnaBahan[int(p.bahan)];
        // The indices are positions in potong, so they hold only while the piece order does. A
        // piece listed under several names swells in each of those shapes.
        for (const auto& [nama, indeks] : bentukCampur)
            if (std::find(indeks.begin(), indeks.end(), int(i)) != indeks.end()) piece.swell.emplace_back(nama, 0.25f);
        b.add(std::move(piece));
    }
    auto hasil = b.build(pemilik.name());
    if (!hasil.mesh) return false;
    auto* r = pemilik.addComponent<SkinnedMeshRenderer>();
    SkinnedMeshes::attach(*r, hasil.mesh, hasil.bones);
    // A face's slots are named, so a chosen skin or eye colour tints only its own.
    const bool wajah = std::any_of(potong.begin(), potong.end(), [](const Potong& p) { return p.bahan != Bahan::Kulit; });
    // Meshes made purely of skin pieces, garments included, keep the names the builder gave. In a
    // face, each material first becomes "Warna_Kulit" and is renamed if its colour equals a later
    // table entry exactly.
    for (const auto& m : hasil.materials) {
        if (!wajah || !m) continue;
        m->setName(kNamaBahan[0]);
        for (int k = 1; k < int(std::size(kWarnaBahan)); ++k)
            if (m->color() == kWarnaBahan[k]) m->setName(kNamaBahan[k]);
    }
    r->setSharedMaterials(hasil.materials);
    r->fixedLocalBounds = hasil.mesh->bounds();
    // The bounds come from the build pose and are fixed, so they are widened to leave room for
    // limbs that move out of it.
    r->fixedLocalBounds.extents += Vector3{0.4f, 0.4f, 0.4f};
    return true;
}

// A rigid item piece under a container.
GameObject* kaku(Transform& induk, const std::string& nama, Bentuk bentuk, Vector3 pusat, Vector3 ukuran, Color warna,
                 const char* model = nullptr) {
    GameObject* go = GameObject::create(nama, &induk);
    // Position and size sit on the transform rather than in the mesh, so anything parented to this
    // piece inherits its scale.
    go->transform().setLocalPosition(pusat);
    go->transform().setLocalScale(ukuran);
    go->addComponent<MeshFilter>()->sharedMesh = mesh(bentuk, model);
    // Each piece owns its material, so recolouring one item leaves the others alone.
    auto mat = std::make_shared<Material>();
    mat->setColor(warna);
    go->addComponent<MeshRenderer>()->setSharedMaterial(mat);
    return go;
}

// bagian is a bit mask of the body regions the item covers; zero adds no component.
void tutup(GameObject& item, int bagian) {
    if (bagian) item.addComponent<TutupBadan>()->bagian = bagian;
}

// Catalogue ids of a type, else the built-in three.
// A category's empty entry ("wear none") has no model.
bool entriKosong(std::string id) {
    // Works on its own copy of the id. "Tidak_Pakai Topi" becomes "tidakpakaitopi" and matches the
    // start; "HELM_Default" becomes "helmdefault" and matches the end.
    std::erase_if(id, [](char c) { return c == ' ' || c == '_'; });
    for (auto& c : id) c = char(std::tolower(static_cast<unsigned char>(c)));
    return id.starts_with("tidakpakai") || id.ends_with("default");
}

std::vector<std::string> idItem(T tipe) {
    std::vector<std::string> out;
    if (GameDatabaseManager* db = GameDatabaseManager::Instance.get())
        for (const ModPartData* p : db->GetPartsByCategory(tipe))
            if (p && !entriKosong(p->id)) out.push_back(p->id);
    // Also reached when the category holds nothing but empty entries. A type named "Abc" then
    // yields ABC_STD, ABC_RACING and ABC_CUSTOM, so a container is not left without items.
    if (out.empty()) {
        std::string n(NamaTipe(tipe));
        for (auto& c : n) c = char(std::toupper(static_cast<unsigned char>(c)));
        out = {n + "_STD", n + "_RACING", n + "_CUSTOM"};
    }
    return out;
}

// The body's regions, each piece in its simple shape's frame with the shaped mesh that fills it.
const std::map<std::string, std::vector<Potong>>& semuaWilayah() {
    using P = Potong;
    // Built once, on the first call. The keys double as object name suffixes in bangunBadan. Left
    // and right pieces share one model and mirror the sign of x and of the roll. Adding or
    // reordering pieces inside a region shifts the indices used by the garments' blend shapes and
    // by the whole bodies' shirt colours.
    static const std::map<std::string, std::vector<Potong>> semua = {
        {"_Pinggul", {P{"Hips", Bentuk::Kubus, {0, 0.02f, 0}, {0.32f, 0.16f, 0.19f}, {}, nullptr, "Pinggul"}}},
        {"_Perut", {P{"Spine", Bentuk::Kubus, {0, 0.06f, 0}, {0.3f, 0.14f, 0.18f}, {}, "Spine1", "Perut"}}},
        {"_Badan",
         {P{"Spine1", Bentuk::Kubus, {0, 0.06f, 0}, {0.32f, 0.13f, 0.19f}, {}, "Spine2", "Dada1"},
          P{"Spine2", Bentuk::Kubus, {0, 0.07f, 0}, {0.38f, 0.16f, 0.2f}, {}, nullptr, "Dada2"}}},
        {"_Bahu",
         {P{"LeftShoulder", Bentuk::Bola, {-0.07f, 0, 0}, {0.1f, 0.08f, 0.1f}, {}, nullptr, "Bahu"},
          P{"RightShoulder", Bentuk::Bola, {0.07f, 0, 0}, {0.1f, 0.08f, 0.1f}, {}, nullptr, "Bahu"}}},
        {"_Leher", {P{"Neck", Bentuk::Silinder, {0, 0.05f, 0}, {0.08f, 0.05f, 0.08f}, {}, nullptr, "Leher"}}},
        // The head with its nose and ears, brows and lips of their own colours.
        {"_Kepala",
         {P{"Head", Bentuk::Bola, {0, 0.1f, 0.01f}, {0.2f, 0.24f, 0.22f}, {}, nullptr, "Kepala"},
          P{"Head", Bentuk::Bola, {-0.042f, 0.138f, 0.103f}, {0.038f, 0.009f, 0.012f}, {0, 0, -8}, nullptr, "Butir", Bahan::Alis},
          P{"Head", Bentuk::Bola, {0.042f, 0.138f, 0.103f}, {0.038f, 0.009f, 0.012f}, {0, 0, 8}, nullptr, "Butir", Bahan::Alis},
          P{"Head", Bentuk::Bola, {0, 0.05f, 0.105f}, {0.042f, 0.012f, 0.012f}, {}, nullptr, "Butir", Bahan::Bibir}}},
        // Whites and irises.
        {"_Mata",
         {P{"Head", Bentuk::Bola, {-0.04f, 0.11f, 0.099f}, {0.036f, 0.026f, 0.024f}, {}, nullptr, "Butir", Bahan::PutihMata},
          P{"Head", Bentuk::Bola, {0.04f, 0.11f, 0.099f}, {0.036f, 0.026f, 0.024f}, {}, nullptr, "Butir", Bahan::PutihMata},
          P{"Head", Bentuk::Bola, {-0.04f, 0.11f, 0.109f}, {0.018f, 0.02f, 0.01f}, {}, nullptr, "Butir", Bahan::Mata},
          P{"Head", Bentuk::Bola, {0.04f, 0.11f, 0.109f}, {0.018f, 0.02f, 0.01f}, {}, nullptr, "Butir", Bahan::Mata}}},
        {"_LenganAtas",
         {P{"LeftArm", Bentuk::Kapsul, {-0.135f, 0, 0}, {0.1f, 0.15f, 0.1f}, {0, 0, 90}, "LeftForeArm", "LenganAtas"},
          P{"RightArm", Bentuk::Kapsul, {0.135f, 0, 0}, {0.1f, 0.15f, 0.1f}, {0, 0, -90}, "RightForeArm", "LenganAtas"}}},
        {"_LenganBawah",
         {P{"LeftForeArm", Bentuk::Kapsul, {-0.125f, 0, 0}, {0.085f, 0.14f, 0.085f}, {0, 0, 90}, "LeftHand", "LenganBawah"},
          P{"RightForeArm", Bentuk::Kapsul, {0.125f, 0, 0}, {0.085f, 0.14f, 0.085f}, {0, 0, -90}, "RightHand", "LenganBawah"}}},
        {"_Tangan",
         {P{"LeftHand", Bentuk::Kubus, {-0.055f, 0, 0}, {0.1f, 0.032f, 0.08f}, {}, nullptr, "Telapak"},
          P{"RightHand", Bentuk::Kubus, {0.055f, 0, 0}, {0.1f, 0.032f, 0.08f}, {}, nullptr, "Telapak"}}},
        {"_Paha",
         {P{"LeftUpLeg", Bentuk::Kapsul, {0, -0.21f, 0}, {0.14f, 0.23f, 0.14f}, {0, 0, 180}, "LeftLeg", "Paha"},
          P{"RightUpLeg", Bentuk::Kapsul, {0, -0.21f, 0}, {0.14f, 0.23f, 0.14f}, {0, 0, 180}, "RightLeg", "Paha"}}},
        {"_Betis",
         {P{"LeftLeg", Bentuk::Kapsul, {0, -0.21f, 0}, {0.11f, 0.22f, 0.11f}, {0, 0, 180}, "LeftFoot", "Betis"},
          P{"RightLeg", Bentuk::Kapsul, {0, -0.21f, 0}, {0.11f, 0.22f, 0.11f}, {0, 0, 180}, "RightFoot", "Betis"}}},
        {"_Kaki",
         {P{"LeftFoot", Bentuk::Kubus, {0, -0.05f, 0.05f}, {0.1f, 0.07f, 0.22f}, {}, nullptr, "Kaki"},
          P{"RightFoot", Bentuk::Kubus, {0, -0.05f, 0.05f}, {0.1f, 0.07f, 0.22f}, {}, nullptr, "Kaki"}}},
    };
    return semua;
}

// An unknown region name throws std::out_of_range, so the names must match the map's keys exactly.
const std::vector<Potong>& tubuh(const char* wilayah) { return semuaWilayah().at(wilayah); }

// Copies the pieces in the order the regions are named. Callers count on that order when they
// address pieces by index.
std::vector<Potong> gabung(std::initializer_list<const char*> wilayah) {
    std::vector<Potong> out;
    for (const char* w : wilayah)
        for (const Potong& p : tubuh(w)) out.push_back(p);
    return out;
}

// One object per region, so that an item can hide just the parts it covers. The names start with
// the root's name, which must therefore be set beforehand.
void bangunBadan(GameObject& akar) {
    static constexpr const char* kWilayah[] = {"_Pinggul", "_Perut", "_Badan", "_Bahu", "_Leher", "_Kepala", "_Mata",
                                               "_LenganAtas", "_LenganBawah", "_Tangan", "_Paha", "_Betis", "_Kaki"};
    for (const char* w : kWilayah) {
        GameObject* go = GameObject::create(akar.name() + w, &akar.transform());
        kulitkan(akar, *go, tubuh(w), {kKulit}, 1.0f);
    }
}

// The whole-body models, each of its own build beside the base body, with their tinted
// materials named by colour type: "Cewek", the street racer and the two school passengers' bodies.
struct BadanUtuh {
    const char* id;
    // Factors on the base body's x and z sizes; height is not scaled, so the pieces still fit the
    // same skeleton.
    float lebar, tebal;
    Color baju;
    bool wanita;
    Color bibir;
    bool potongSendiri;  // the clothes have a copy cut to it
};
// The ids name both the body models and the garment cuts made for them ("<id>@Cewek"), so both
// sides follow from one entry.
const BadanUtuh kBadanUtuh[] = {
    {"Cewek", 0.9f, 0.92f, {0.9f, 0.35f, 0.6f, 1}, true, {0.78f, 0.25f, 0.32f, 1}, true},
    // The street racer: broad in the shoulders and chest, deep in the torso.
    {"PembalapJalanan", 1.08f, 1.06f, {0.12f, 0.12f, 0.14f, 1}, false, kWarnaBahan[int(Bahan::Bibir)], true},
    {"AnakSekolah", 0.82f, 0.85f, {0.95f, 0.95f, 0.95f, 1}, false, kWarnaBahan[int(Bahan::Bibir)], true},
    {"AnakCewek", 0.78f, 0.82f, {0.96f, 0.96f, 0.98f, 1}, true, {0.8f, 0.35f, 0.4f, 1}, true}};

// A woman's pieces: fuller hips and chest, a narrower waist, a softer face.
const char* modelWanita(const char* model) {
    static const std::map<std::string, const char*> ganti = {
        {"Pinggul", "PinggulWanita"}, {"Perut", "PerutWanita"}, {"Dada1", "Dada1Wanita"},
        {"Dada2", "Dada2Wanita"},     {"Kepala", "KepalaWanita"}, {"Paha", "PahaWanita"}};
    // The null test comes before the lookup, because find would build a std::string from the
    // pointer.
    if (!model) return model;
    auto it = ganti.find(model);
    return it == ganti.end() ? model : it->second;
}

// A body's pieces reshaped for a whole-body model: its width and depth, a woman's shapes.
std::vector<Potong> sesuaikan(std::vector<Potong> p, const BadanUtuh& b) {
    for (Potong& q : p) {
        if (std::string_view(q.tulang) == "Head") continue;  // the head and face keep their size
        const bool pinggul = std::string_view(q.tulang) == "Hips";
        // A woman's hips keep the full base width while the rest narrows. For "Cewek" the hips
        // stay 0.32 wide and their depth goes from 0.19 to 0.1748; the belly narrows from 0.3 to
        // 0.27.
        const float lebar = b.wanita && pinggul ? 1.0f : b.lebar;
        q.ukuran = Vector3{q.ukuran.x * lebar, q.ukuran.y, q.ukuran.z * b.tebal};
        if (b.wanita) q.model = modelWanita(q.model);
        // Her shoulders sit in from the base body's.
        if (b.wanita && q.model && std::string_view(q.model) == "Bahu") q.ukuran = kali(q.ukuran, 0.8f);
    }
    return p;
}

// A garment skinned over the body regions it covers, a little larger than them. Its cuts wait on
// hidden children, "<id>@" for the base body and "<id>@<body>" for each whole body of its own build;
// the look puts the cut of the body shown on the garment (same bones, same blend shapes).
void garmen(GameObject& akar, Transform& wadah, const std::string& id, std::vector<Potong> potong, Color warna, int bagian,
            const std::vector<std::pair<std::string, std::vector<int>>>& campur) {
    // The visible garment starts with the base body's cut. The piece list is taken by value and
    // reused below for the other bodies.
    GameObject* go = GameObject::create(id, &wadah);
    kulitkan(akar, *go, potong, {warna}, 1.1f, campur);
    tutup(*go, bagian);
    auto* dipakai = go->getComponent<SkinnedMeshRenderer>();
    // No renderer means kulitkan failed, so there is no mesh to share and no cuts are made.
    if (!dipakai) return;
    // Keeps the base cut reachable after another body's cut has been put on the garment. It shares
    // the mesh, bones and materials already built instead of skinning them again.
    GameObject* dasar = GameObject::create(id + "@", &go->transform());
    auto* r = dasar->addComponent<SkinnedMeshRenderer>();
    std::vector<Transform*> tulangnya;
    for (const auto& t : dipakai->boneTransforms) tulangnya.push_back(t.get());
    SkinnedMeshes::attach(*r, dipakai->mesh, tulangnya);
    r->setSharedMaterials(dipakai->sharedMaterials());
    dasar->setActive(false);
    for (const BadanUtuh& b : kBadanUtuh) {
        if (!b.potongSendiri) continue;
        GameObject* pas = GameObject::create(id + "@" + b.id, &go->transform());
        // sesuaikan changes sizes and models but neither the count nor the order of pieces, so the
        // same campur indices remain right for each cut. The garment margin multiplies with the
        // body's width: the belly on "Cewek" is 0.3 * 0.9 * 1.1 = 0.297 wide.
        kulitkan(akar, *pas, sesuaikan(potong, b), {warna}, 1.1f, campur);
        pas->setActive(false);
    }
}

// The end is excluded: urut(5, 7) gives 5 and 6. An empty range gives an empty list.
std::vector<int> urut(int dari, int sampai) {
    std::vector<int> out;
    for (int i = dari; i < sampai; ++i) out.push_back(i);
    return out;
}

void bangunItem(GameObject& akar) {
    // Dereferenced without a test, so the skeleton must already be built with these two bones.
    Transform& kepala = *tulang(akar, "Head");
    Transform& dada = *tulang(akar, "Spine2");
    auto wadah = [&](Transform& induk, T tipe) {
        return &GameObject::create("Wadah_" + std::string(NamaTipe(tipe)), &induk)->transform();
    };
    auto tiga = [&](T tipe, auto&& buat) {
        const auto ids = idItem(tipe);
        // Style and colour repeat every three items: five ids get the styles 0, 1, 2, 0, 1. The
        // callbacks can therefore index three-entry style tables directly with their int argument.
        for (size_t i = 0; i < ids.size(); ++i) buat(ids[i], int(i % 3), kWarnaItem[i % 3]);
    };

    Transform* helm = wadah(kepala, T::Helm);
    tiga(T::Helm, [&](const std::string& id, int i, Color c) {
        // The full-face helmets hide the head behind a visor; the open one leaves the face.
        GameObject* h = kaku(*helm, id, Bentuk::Bola, {0, 0.11f, 0}, {0.28f, 0.3f, 0.29f}, c, i > 0 ? "HelmTutup" : "HelmTerbuka");
        if (i > 0) {
            // The visor is a child of the helmet and inherits its scale, so size {1, 1, 1} here
            // means 0.28 by 0.3 by 0.29 on the head.
            kaku(h->transform(), id + "_Visor", Bentuk::Kubus, {}, {1, 1, 1}, {0.05f, 0.05f, 0.08f, 1}, "Visor");
            // Only the closed helmets cover the head region; the open one adds no mask.
            tutup(*h, B::Kepala);
        }
    });
    // Hair over the scalp, just off the head all round: short, spiky, long.
    Transform* rambut = wadah(kepala, T::Rambut);
    tiga(T::Rambut, [&](const std::string& id, int i, Color) {
        static constexpr const char* kGaya[] = {"RambutPendek", "RambutJabrik", "RambutPanjang"};
        // The item colour is ignored: each style starts in the same dark brown. The size is 0.012
        // above the head's on every axis, which keeps the hair just outside the scalp.
        kaku(*rambut, id, Bentuk::Bola, {0, 0.102f, 0.006f}, {0.212f, 0.252f, 0.232f}, {0.15f, 0.1f, 0.07f, 1}, kGaya[i]);
    });
    // Hats, caps, glasses and face pieces name no model and no covered region: they use the simple
    // shape and leave the head visible.
    Transform* topi = wadah(kepala, T::Topi);
    tiga(T::Topi, [&](const std::string& id, int, Color c) {
        kaku(*topi, id, Bentuk::Silinder, {0, 0.22f, 0.01f}, {0.23f, 0.04f, 0.24f}, c);
    });
    Transform* kopiah = wadah(kepala, T::Kopiah);
    tiga(T::Kopiah, [&](const std::string& id, int, Color c) {
        kaku(*kopiah, id, Bentuk::Silinder, {0, 0.2f, 0}, {0.21f, 0.05f, 0.21f}, c);
    });
    Transform* kacamata = wadah(kepala, T::Kacamata);
    tiga(T::Kacamata, [&](const std::string& id, int, Color c) {
        kaku(*kacamata, id, Bentuk::Kubus, {0, 0.11f, 0.115f}, {0.17f, 0.04f, 0.02f}, c);
    });
    Transform* muka = wadah(kepala, T::Muka);
    tiga(T::Muka, [&](const std::string& id, int, Color c) {
        kaku(*muka, id, Bentuk::Kubus, {0, 0.05f, 0.11f}, {0.13f, 0.07f, 0.03f}, c);
    });

    // The bag and the cape have negative z, the accessory positive z, so they sit on opposite
    // sides of the chest bone.
    Transform* tas = wadah(dada, T::Tas);
    tiga(T::Tas, [&](const std::string& id, int, Color c) {
        kaku(*tas, id, Bentuk::Kubus, {0, 0.0f, -0.17f}, {0.28f, 0.32f, 0.12f}, c);
    });
    Transform* jubah = wadah(dada, T::Jubah);
    tiga(T::Jubah, [&](const std::string& id, int, Color c) {
        kaku(*jubah, id, Bentuk::Kubus, {0, -0.25f, -0.13f}, {0.42f, 0.65f, 0.02f}, c);
    });
    Transform* aksesoris = wadah(dada, T::AksesorisChar);
    tiga(T::AksesorisChar, [&](const std::string& id, int, Color c) {
        kaku(*aksesoris, id, Bentuk::Bola, {0, 0.04f, 0.11f}, {0.05f, 0.05f, 0.03f}, c);
    });

    // Each shoe id is built twice, once under each foot, so whoever changes shoes must switch the
    // same id in both containers.
    for (const char* sisi : {"Left", "Right"}) {
        const std::string nama = std::string("Wadah_Sepatu_") + (sisi[0] == 'L' ? "L" : "R");
        Transform* sepatu = &GameObject::create(nama, tulang(akar, std::string(sisi) + "Foot"))->transform();
        tiga(T::Sepatu, [&](const std::string& id, int i, Color c) {
            static constexpr const char* kSepatu[] = {"Sepatu", "SepatuBot", "SepatuSport"};
            // Shares the centre of the foot piece and is slightly larger, 0.115 against 0.1 in
            // width, so the foot fits inside it.
            GameObject* s = kaku(*sepatu, id, Bentuk::Kubus, {0, -0.05f, 0.05f}, {0.115f, 0.085f, 0.245f}, c, kSepatu[i]);
            tutup(*s, B::Kaki);
        });
    }

    // Garments follow the skeleton; their blend shapes loosen them by zone.
    Transform* atasan = wadah(akar.transform(), T::Atasan);
    tiga(T::Atasan, [&](const std::string& id, int i, Color c) {
        // Piece order here: 0 belly, 1 and 2 chest, 3 and 4 shoulders, 5 and 6 upper arms, and
        // with long sleeves 7 and 8 forearms. The blend shape lists below depend on it.
        std::vector<Potong> p = gabung({"_Perut", "_Badan", "_Bahu", "_LenganAtas"});
        // The mask must name the same regions as the pieces: a region left out would show through
        // the cloth, and one too many would leave a gap in the body.
        int bagian = B::Badan | B::Perut | B::Bahu | B::LenganAtas;
        if (i > 0) {  // long sleeves
            for (const Potong& q : tubuh("_LenganBawah")) p.push_back(q);
            bagian |= B::LenganBawah;
        }
        // LgLengan runs from 5 to the end of the list, so it takes 5 and 6 on a short top and 5 to
        // 8 on a long one without a separate case.
        garmen(akar, *atasan, id, p, c, bagian,
               {{"Longgar", urut(0, int(p.size()))}, {"LgBadan", {1, 2}}, {"LgPinggang", {0}}, {"LgLengan", urut(5, int(p.size()))}});
    });
    Transform* bawahan = wadah(akar.transform(), T::Bawahan);
    tiga(T::Bawahan, [&](const std::string& id, int i, Color c) {
        // Piece order here: 0 hips, 1 and 2 thighs, and with long trousers 3 and 4 shins. LgKaki
        // therefore starts at 1 and LgPinggang is 0 alone.
        std::vector<Potong> p = gabung({"_Pinggul", "_Paha"});
        int bagian = B::Pinggul | B::Paha;
        if (i > 0) {  // long trousers
            for (const Potong& q : tubuh("_Betis")) p.push_back(q);
            bagian |= B::Betis;
        }
        garmen(akar, *bawahan, id, p, c, bagian,
               {{"Longgar", urut(0, int(p.size()))}, {"LgPinggang", {0}}, {"LgKaki", urut(1, int(p.size()))}});
    });
    // Only the first of each is worn until the look says otherwise.
    for (Transform* w : {helm, rambut, atasan, bawahan})
        for (size_t i = 0; i < w->childCount(); ++i) w->getChild(i)->gameObject().setActive(i == 0);
    // These loops touch direct children only, so a visor or a hidden garment cut one level further
    // down keeps its own active state.
    for (Transform* w : {topi, kopiah, kacamata, muka, tas, jubah, aksesoris})
        for (size_t i = 0; i < w->childCount(); ++i) w->getChild(i)->gameObject().setActive(false);
    // The shoe containers were local to the loop above, so they are found again by name; these
    // names must match the ones made there.
    for (const char* n : {"Wadah_Sepatu_L", "Wadah_Sepatu_R"}) {
        Transform* w = akar.transform().findDeep(n);
        for (size_t i = 0; i < w->childCount(); ++i) w->getChild(i)->gameObject().setActive(i == 0);
    }
}

// Each whole body is a single mesh holding all the regions, parked inactive under one container
// beside the base body. It moves on the same skeleton.
void bangunBadanUtuh(GameObject& akar) {
    Transform* wadah = &GameObject::create("Wadah_Badan", &akar.transform())->transform();
    for (const BadanUtuh& b : kBadanUtuh) {
        GameObject* model = GameObject::create(b.id, wadah);
        GameObject* tubuhGo = GameObject::create(std::string(b.id) + "_Tubuh", &model->transform());
        std::vector<Potong> p = sesuaikan(gabung({"_Pinggul", "_Perut", "_Badan", "_Bahu", "_Leher", "_Kepala", "_Mata",
                                                  "_LenganAtas", "_LenganBawah", "_Tangan", "_Paha", "_Betis", "_Kaki"}),
                                           b);
        std::vector<Color> warna(p.size(), kKulit);
        // With the regions in the order above, the hips are 0, the belly is 1 and the two chest
        // pieces are 2 and 3. Putting a region in front of "_Badan" would move the shirt colour to
        // another part.
        warna[2] = warna[3] = b.baju;  // the inner top on the chest
        kulitkan(akar, *tubuhGo, p, warna, 1.0f);
        if (auto* r = tubuhGo->getComponent<SkinnedMeshRenderer>()) {
            auto mats = r->sharedMaterials();
            for (auto& m : mats) {
                if (!m) continue;
                // kulitkan has just named the shirt material as skin, so it is picked out by its
                // colour. Lips get their own colour only now, because kulitkan had to recognise
                // them by the table's colour first; on "Cewek" the red goes from 0.72 to 0.78.
                if (m->color() == b.baju) m->setName("Warna_Baju");
                else if (m->name() == "Bibir") m->setColor(b.bibir);
                else if (m->name() != "Alis" && m->name() != "Putih_Mata" && m->name() != "Warna_Mata") m->setName("Warna_Kulit");
            }
            r->setSharedMaterials(mats);
        }
        model->setActive(false);
    }
}

// Returns false when the figure data is missing or cannot be built, before any mesh, item or
// component of ours is added.
bool bangun(GameObject& akar) {
    auto teks = Resources::load<TextAsset>(TestFigure::kTemplatePath);
    if (!teks || !TestFigure::build(akar, teks->text())) {
        Log::error("[Avatar] rider: figure data missing");
        return false;
    }
    // The figure's own body gives way to the region meshes that items can hide.
    for (auto* r : akar.getComponentsInChildren<SkinnedMeshRenderer>(true)) {
        // The hand meshes stay: fingers are posed through them.
        if (r->gameObject().name().find("Tangan_Tangan") != std::string::npos) continue;
        r->gameObject().setName("FigurAsli");
        r->gameObject().setActive(false);
    }
    // Must follow the pass above: it collects the skinned renderers under the root, and would hide
    // the new region meshes too if they already existed.
    bangunBadan(akar);
    bangunItem(akar);
    bangunBadanUtuh(akar);
    akar.addComponent<AvatarCustomizer>();
    // The livery panels fetch these loaders from the customizer's own object, so they belong on
    // the same root.
    akar.addComponent<AtasanLiveryLoader>();
    akar.addComponent<BawahanLiveryLoader>();
    return true;
}

}  // namespace

void RiderTemplate::registerTemplate() {
    AnimationResources::install();
    Resources::registerTemplate(kPath, [](GameObject& root) {
        // Named before building, because the region objects take their prefix from the root:
        // "ZupRider_Perut".
        root.setName("ZupRider");
        bangun(root);
    });
}

// Builds straight onto the caller's object and keeps its name, so the region objects are prefixed
// with that name instead. The result tells whether the build succeeded.
bool RiderTemplate::BangunDi(GameObject& akar) {
    AnimationResources::install();
    return bangun(akar);
}

GameObject* RiderTemplate::Spawn(const Vector3& posisi, const Quaternion& rotasi) {
    // Registers on first use, so callers need no setup call of their own.
    if (!Resources::hasTemplate(kPath)) registerTemplate();
    GameObject* t = Resources::loadTemplate(kPath);
    // The template's build callback drops bangun's result; a template without the customizer is
    // how a failed build shows here, and it yields null instead of a bare rider.
    if (!t || !t->getComponent<AvatarCustomizer>()) return nullptr;
    GameObject* rider = instantiate(*t, posisi, rotasi);
    rider->setName("ZupRider");
    return rider;
}

}  // namespace zup::game
