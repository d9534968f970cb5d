/*
 * Dresses an avatar from saved preferences or received data. Choices are stored per part type as
 * text; ApplyPart and LoadSavedVisuals read them and pass them to EquipItemBySaklar, which
 * switches on one child in the type's container, tints materials or scales bones. Each item change
 * then reapplies the tints, the item adjustments and RefreshBadan, which hides the body regions
 * covered by clothing. Preferences also hold one outfit per body and numbered style slots. awake
 * must run before any posture is applied, because it records the bones' rest values that all
 * posture changes start from.
 */
#include "game/avatar/AvatarCustomizer.h"

#include <algorithm>
#include <cmath>

#include "game/avatar/LiveryPakaianLoader.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkinnedMeshBuilder.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberParse.h"
#include "platform/text/StringUtil.h"

namespace zup::game {
namespace {

using T = MotorPartType;

PreferenceStore& prefs() { return PreferenceStore::shared(); }

// Every save request of this code goes through here, so a caller that sets mintaSimpan takes over
// all of them.
void simpan() {
    if (AvatarCustomizer::mintaSimpan) {
        AvatarCustomizer::mintaSimpan();
    } else {
        ZupSimpanPrefs::Minta();
    }
}

// Body region meshes by name ending, with the part each one draws.
struct Wilayah {
    const char* akhiran;
    int bagian;
};
// A zero means that no cover bit hides the mesh through this table. RefreshBadan gives the eyes
// the head's bit, while the brows keep zero.
constexpr Wilayah kWilayah[] = {
    {"_Badan", BagianBadan::Badan},   {"_Kepala", BagianBadan::Kepala},         {"_Mata", 0},
    {"_Leher", BagianBadan::Leher},   {"_Perut", BagianBadan::Perut},           {"_Pinggul", BagianBadan::Pinggul},
    {"_Bahu", BagianBadan::Bahu},     {"_LenganAtas", BagianBadan::LenganAtas}, {"_LenganBawah", BagianBadan::LenganBawah},
    {"_Tangan", BagianBadan::Tangan}, {"_Paha", BagianBadan::Paha},             {"_Betis", BagianBadan::Betis},
    {"_Kaki", BagianBadan::Kaki},     {"_Alis", 0},
};

// Returns null for a mesh that is no body region; callers that skip the null test rely on
// wilayahModel having filtered the list.
const Wilayah* wilayahDari(std::string_view nama) {
    for (const Wilayah& w : kWilayah)
        if (StringUtil::endsWith(nama, w.akhiran)) return &w;
    return nullptr;
}

// Climbs from the object to the avatar root, which itself is not tested. It separates real body
// regions from meshes inside item containers that happen to share an ending such as "_Badan".
bool diDalamWadah(const Transform& t, const Transform& akar) {
    for (const Transform* p = &t; p && p != &akar; p = p->parent())
        if (p->gameObject().name().rfind("Wadah_", 0) == 0) return true;
    return false;
}

// The same renderer seen two ways: the component is what a Ref can hold, the data part carries the
// enabled flag and the materials.
struct Gambar {
    Component* komponen;
    MeshRendererData* data;
};

// Includes inactive objects, so callers test activity on the item themselves.
std::vector<Gambar> rendererDi(const GameObject& go) {
    std::vector<Gambar> out;
    for (auto* r : go.getComponentsInChildren<MeshRenderer>(true)) out.push_back({r, r});
    for (auto* r : go.getComponentsInChildren<SkinnedMeshRenderer>(true)) out.push_back({r, r});
    return out;
}

// The body regions of the model (not items, not the whole-body models).
std::vector<SkinnedMeshRenderer*> wilayahModel(const GameObject& akar) {
    std::vector<SkinnedMeshRenderer*> out;
    for (auto* r : akar.getComponentsInChildren<SkinnedMeshRenderer>(true))
        if (wilayahDari(r->gameObject().name()) && !diDalamWadah(r->gameObject().transform(), akar.transform()))
            out.push_back(r);
    return out;
}

// Depth-first search, first match wins. A rig prefix is ignored, so "rig:Hips" matches "Hips", and
// item containers are skipped so that a bone inside a garment is not mistaken for the avatar's
// own.
Transform* tulang(const Transform& akar, std::string_view nama) {
    for (size_t i = 0; i < akar.childCount(); ++i) {
        Transform* c = akar.getChild(i);
        const std::string& n = c->gameObject().name();
        if (n.rfind("Wadah_", 0) == 0) continue;
        const size_t titikDua = n.rfind(':');
        if ((titikDua == std::string::npos ? n : std::string_view(n).substr(titikDua + 1)) == nama) return c;
        if (Transform* t = tulang(*c, nama)) return t;
    }
    return nullptr;
}

int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes 3, 4, 6 or 8 hex digits without "#". Short digits are doubled by multiplying by 17, so
// "F80" gives 255, 136, 0, while "FF8000" gives 255, 128, 0. A fourth component is alpha,
// otherwise alpha stays 1.
std::optional<Color> bacaHex(std::string_view s) {
    if (s.size() != 3 && s.size() != 4 && s.size() != 6 && s.size() != 8) return std::nullopt;
    for (char c : s)
        if (hex(c) < 0) return std::nullopt;
    const bool pendek = s.size() <= 4;
    const size_t n = pendek ? s.size() : s.size() / 2;
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n; ++i) {
        const int b = pendek ? hex(s[i]) * 17 : hex(s[2 * i]) * 16 + hex(s[2 * i + 1]);
        v[i] = b / 255.0f;
    }
    return Color{v[0], v[1], v[2], v[3]};
}

// Colour types tinting an item type's objects.
std::vector<MotorPartType> warnaUntuk(MotorPartType item) {
    switch (item) {
        case T::Atasan: return {T::Warna_Baju};
        case T::Bawahan: return {T::Warna_Celana};
        case T::Sepatu: return {T::Warna_Sepatu};
        case T::Rambut: return {T::Warna_Rambut};
        // A whole-body model carries its own clothes, so changing the body must restore the outfit
        // colours as well as skin and eyes.
        case T::Badan: return {T::Warna_Kulit, T::Warna_Mata, T::Warna_Baju, T::Warna_Celana, T::Warna_Sepatu};
        default: return {};
    }
}

// The material number indexes both tables, so they must keep the same length and order: 2 gives
// metallic 0.7 and smoothness 0.6. Numbers out of range are clamped to 0 to 3.
void setelBahan(Material& m, const Color& warna, int bahan) {
    static constexpr float kLogam[] = {0.0f, 0.0f, 0.7f, 1.0f};
    static constexpr float kHalus[] = {0.15f, 0.7f, 0.6f, 0.95f};
    const int i = std::clamp(bahan, 0, 3);
    m.setColor(warna);
    m.setFloat("_Metallic", kLogam[i]);
    m.setFloat("_Smoothness", kHalus[i]);
}

// Replaces NaN and infinity before clamping, because std::clamp passes a NaN through.
float hingga(float v, float bawaan = 0) { return std::isfinite(v) ? v : bawaan; }

}  // namespace

// ---- types and codes ----

bool AvatarCustomizer::IsWarna(MotorPartType t) {
    return t == T::Warna_Kulit || t == T::Warna_Rambut || t == T::Warna_Mata || t == T::Warna_Alis ||
           t == T::Warna_Baju || t == T::Warna_Celana || t == T::Warna_Sepatu;
}

bool AvatarCustomizer::IsWarnaOutfit(MotorPartType t) {
    return t == T::Warna_Baju || t == T::Warna_Celana || t == T::Warna_Sepatu;
}

// An item is something worn in a container: it must be a displayed type and not the body, posture,
// expression or a colour. Outfit swaps, adjustments and body covering all use this test.
bool AvatarCustomizer::IsItem(MotorPartType t) {
    const auto& tampil = TipeTampilan();
    return t != T::Badan && t != T::Postur && t != T::Ekspresi && !IsWarna(t) &&
           std::find(tampil.begin(), tampil.end(), t) != tampil.end();
}

// Writes "C|RRGGBB|n". Orange (1, 0.5, 0) with material 0 becomes "C|FF8000|0", since 127.5 rounds
// to 128. Alpha is not written.
std::string AvatarCustomizer::KodeCustom(const Color& warna, int bahan) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(hingga(v), 0.0f, 1.0f) * 255.0f)); };
    static const char* kHex = "0123456789ABCDEF";
    std::string out = "C|";
    for (int b : {byte(warna.r), byte(warna.g), byte(warna.b)}) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out + "|" + std::to_string(std::clamp(bahan, 0, int(BAHAN_NAMA.size()) - 1));
}

// Both outputs are set to white and material 1 before parsing, so they are defined even when this
// returns false. A missing or unreadable material number keeps 1; a bad colour rejects the code.
bool AvatarCustomizer::BacaCustom(std::string_view kode, Color& warna, int& bahan) {
    warna = Color::white();
    bahan = 1;
    const auto bagian = StringUtil::split(kode, "|");
    if (bagian.size() < 2 || bagian[0] != "C") return false;
    const auto c = bacaHex(bagian[1]);
    if (!c) return false;
    warna = *c;
    if (bagian.size() >= 3) {
        if (auto i = NumberParse::parseInt32(bagian[2])) bahan = std::clamp(*i, 0, int(BAHAN_NAMA.size()) - 1);
    }
    return true;
}

// Writes the values in array order with at most one decimal, separated by "|". A small negative
// value that rounds to "-0" is written as "0", so equal postures give equal codes.
std::string AvatarCustomizer::KodePostur(const Postur& p) {
    std::string out;
    for (size_t i = 0; i < p.size(); ++i) {
        float v = std::clamp(hingga(p[i]), -POSTUR_MAKS[i], POSTUR_MAKS[i]);
        std::string teks = NumberFormat::format(v, "0.#", Culture::invariant());
        if (teks == "-0") teks = "0";
        out += (i ? "|" : "") + teks;
    }
    return out;
}

// Accepts either a "|" list or a catalogue id. Missing or unreadable numbers count as 0 and extra
// ones are ignored; an unknown id gives the neutral posture. The limits are applied to both
// sources at the end.
AvatarCustomizer::Postur AvatarCustomizer::BacaPostur(std::string_view kode) {
    Postur p{};
    if (kode.empty() || kode == "DEFAULT" || kode == "KOSONG") return p;
    if (kode.find('|') != std::string_view::npos) {
        const auto bagian = StringUtil::split(kode, "|");
        for (size_t i = 0; i < p.size() && i < bagian.size(); ++i)
            p[i] = NumberParse::parseFloat(bagian[i], Culture::invariant(), NumberStyle::Float).value_or(0.0f);
    } else if (GameDatabaseManager* db = GameDatabaseManager::Instance.get()) {
        const ModPartData* item = db->GetPartByID(kode, T::Postur);
        if (item && item->partType == T::Postur) p = PosturDariItem(*item);
    }
    for (size_t i = 0; i < p.size(); ++i) p[i] = std::clamp(hingga(p[i]), -POSTUR_MAKS[i], POSTUR_MAKS[i]);
    return p;
}

// The order here is the meaning of the indices in terapkanPostur and in saved codes; changing it
// would reinterpret stored postures.
AvatarCustomizer::Postur AvatarCustomizer::PosturDariItem(const ModPartData& item) {
    return {item.tinggiPersen, item.gemuk, item.bahu, item.lengan, item.kaki, item.kepala};
}

// ---- saved look ----

std::string AvatarCustomizer::BadanAktifID() {
    std::string id = prefs().getString("EQUIPPED_Badan", "Cowok");
    return id.empty() ? "Cowok" : id;
}

std::string AvatarCustomizer::KunciPakai(MotorPartType t) { return "EQUIPPED_" + std::string(NamaTipe(t)); }

std::string AvatarCustomizer::KunciSimpan(std::string_view badan, MotorPartType t) {
    return "SIMPAN_" + std::string(badan) + "_" + std::string(NamaTipe(t));
}

// Fills only slots that are unset or "KOSONG", and only with ids the catalogue knows, so a chosen
// item is not overwritten. It does not request a save; that is left to the caller.
void AvatarCustomizer::IsiOutfitBawaan() {
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    if (!db) return;
    const ModPartData* badan = db->GetPartByID(BadanAktifID(), T::Badan);
    if (!badan || badan->partType != T::Badan) return;
    const std::pair<MotorPartType, const std::string*> bawaan[] = {{T::Atasan, &badan->atasanBawaan},
                                                                    {T::Bawahan, &badan->bawahanBawaan},
                                                                    {T::Rambut, &badan->rambutBawaan},
                                                                    {T::Sepatu, &badan->sepatuBawaan},
                                                                    {T::Tas, &badan->tasBawaan}};
    for (auto [tipe, id] : bawaan) {
        const std::string kunci = KunciPakai(tipe);
        const std::string sekarang = prefs().getString(kunci);
        if (!sekarang.empty() && sekarang != "KOSONG") continue;
        if (id->empty() || !db->GetPartByID(*id, tipe)) continue;
        prefs().setString(kunci, *id);
    }
}

// Keeps one outfit per body. KUNCI_SET_AKTIF names the body whose outfit now sits in the EQUIPPED
// keys. Going from body A to B copies those keys to SIMPAN_A_..., then loads SIMPAN_B_... in their
// place. Only items move; colours, posture and expression stay. Returns true only after a swap,
// which tells ApplyPart to reload the whole look.
bool AvatarCustomizer::GantiSetBadan() {
    const std::string baru = BadanAktifID();
    const std::string lama = prefs().getString(KUNCI_SET_AKTIF);
    if (lama == baru) return false;
    prefs().setString(KUNCI_SET_AKTIF, baru);
    if (lama.empty()) return false;  // the first body: nothing to swap
    std::vector<MotorPartType> item;
    for (MotorPartType t : TipeTampilan())
        if (IsItem(t)) item.push_back(t);
    for (MotorPartType t : item) {
        const std::string kunci = KunciPakai(t);
        if (prefs().hasKey(kunci)) {
            prefs().setString(KunciSimpan(lama, t), prefs().getString(kunci));
        } else {
            // An absent key is stored as absent, so an older copy cannot come back as if it had
            // been worn.
            prefs().deleteKey(KunciSimpan(lama, t));
        }
    }
    bool adaSet = false;
    for (MotorPartType t : item) adaSet = adaSet || prefs().hasKey(KunciSimpan(baru, t));
    for (MotorPartType t : item) {
        if (adaSet && prefs().hasKey(KunciSimpan(baru, t))) {
            prefs().setString(KunciPakai(t), prefs().getString(KunciSimpan(baru, t)));
        } else {
            prefs().deleteKey(KunciPakai(t));
        }
    }
    // The new body has no stored outfit: the loop above has cleared all item keys, and its
    // catalogue defaults fill them.
    if (!adaSet) IsiOutfitBawaan();
    simpan();
    Log::info("[Avatar] set badan " + lama + " -> " + baru);
    return true;
}

DataAtur AvatarCustomizer::AmbilAturLokal(std::string_view itemId) {
    const DaftarAtur daftar = KodeAtur::Baca(prefs().getString(KunciAtur(BadanAktifID())));
    const DataAtur* d = KodeAtur::Cari(daftar, itemId);
    return d ? *d : DataAtur::Asli();
}

// Adjustments are kept per body, so the same item can sit differently on another one. Data with a
// non-finite number is replaced by the neutral adjustment, and an empty list removes the key.
void AvatarCustomizer::SimpanAturLokal(const std::string& itemId, const DataAtur& data) {
    const std::string kunci = KunciAtur(BadanAktifID());
    DaftarAtur daftar = KodeAtur::Baca(prefs().getString(kunci));
    KodeAtur::Atur(daftar, itemId, data.Hingga() ? data : DataAtur::Asli());
    const std::string kode = KodeAtur::Tulis(daftar);
    if (kode.empty()) {
        prefs().deleteKey(kunci);
    } else {
        prefs().setString(kunci, kode);
    }
    simpan();
}

// Sends only the adjustments of items now equipped, which keeps the entry short. The "Atur:"
// prefix is what TerimaAturDariData looks for.
std::string AvatarCustomizer::EntriAturKirim() {
    const DaftarAtur semua = KodeAtur::Baca(prefs().getString(KunciAtur(BadanAktifID())));
    std::vector<std::string> dipakai;
    for (MotorPartType t : TipeTampilan())
        if (IsItem(t)) dipakai.push_back(prefs().getString(KunciPakai(t)));
    DaftarAtur kirim;
    for (const auto& e : semua)
        if (std::find(dipakai.begin(), dipakai.end(), e.first) != dipakai.end()) kirim.push_back(e);
    return "Atur:" + KodeAtur::Tulis(kirim);
}

// Writes "type=value" pairs joined by ";" for types that have a saved value. With none it returns
// "Kosong=1", because PakaiSlot takes an empty string for an unused slot.
std::string AvatarCustomizer::KodeGayaSekarang() {
    std::string out;
    for (MotorPartType t : TipeTampilan()) {
        const std::string kunci = KunciPakai(t);
        if (!prefs().hasKey(kunci)) continue;
        out += (out.empty() ? "" : ";") + std::string(NamaTipe(t)) + "=" + prefs().getString(kunci);
    }
    return out.empty() ? "Kosong=1" : out;
}

std::string AvatarCustomizer::IsiSlot(std::string_view badan, int n) { return prefs().getString(KunciSlot(badan, n)); }

void AvatarCustomizer::SimpanSlot(int n) const {
    if (!fiturSlotGaya || n < 1 || n > jumlahSlotGaya) {
        Log::warning("[Avatar] slot gaya " + std::to_string(n) + " tidak ada");
        return;
    }
    prefs().setString(KunciSlot(BadanAktifID(), n), KodeGayaSekarang());
    simpan();
    Log::info("[Avatar] SLOT " + std::to_string(n) + " disimpan");
}

// Turns the slot text into a map, then writes every displayed type: those in the slot get its
// value, the others lose their key, so nothing of the previous style remains stored. Returns false
// for an unused slot and changes nothing.
bool AvatarCustomizer::PakaiSlot(int n) {
    const std::string kode = IsiSlot(BadanAktifID(), n);
    if (kode.empty()) return false;
    std::map<std::string, std::string, std::less<>> nilai;
    for (std::string_view pasang : StringUtil::split(kode, ";")) {
        const size_t sama = pasang.find('=');
        // Splits at the first "=", so a value may itself contain one; a piece without "=" is
        // ignored.
        if (sama != std::string_view::npos) nilai[std::string(pasang.substr(0, sama))] = std::string(pasang.substr(sama + 1));
    }
    for (MotorPartType t : TipeTampilan()) {
        auto it = nilai.find(NamaTipe(t));
        if (it != nilai.end()) {
            prefs().setString(KunciPakai(t), it->second);
        } else {
            prefs().deleteKey(KunciPakai(t));
        }
    }
    // The slot names its own body: no outfit swap for it.
    prefs().setString(KUNCI_SET_AKTIF, BadanAktifID());
    simpan();
    LoadSavedVisuals();
    Log::info("[Avatar] SLOT " + std::to_string(n) + " dipakai");
    return true;
}

// ---- the model ----

void AvatarCustomizer::awake() {
    cariWadah();
    // terapkanPostur addresses these bones by position in this list, so the order is fixed.
    static constexpr const char* kTulang[] = {"Hips", "Spine", "LeftShoulder", "RightShoulder", "LeftArm",
                                              "RightArm", "LeftUpLeg", "RightUpLeg", "Head"};
    tulang_.clear();
    for (const char* n : kTulang) {
        Transform* t = tulang(transform(), n);
        // A bone that is not found still takes its place with a null reference, which keeps the
        // later indices right. Position and scale are recorded before any posture, otherwise
        // changes would build on each other.
        tulang_.push_back({t, t ? t->localPosition() : Vector3{}, t ? t->localScale() : Vector3{1, 1, 1}});
    }
    GameObject& go = gameObject();
    if (fiturPoseGender && kaitPose.tambahPoseGenderRider) kaitPose.tambahPoseGenderRider(go);
    if (fiturGayaFeminin && kaitPose.tambahGayaFeminin) kaitPose.tambahGayaFeminin(go);
    const bool ragdoll = go.name().find("Ragdoll") != std::string::npos;
    // Ragdolls and models without an Animator do not get the lowered arms and relaxed fingers.
    if (!ragdoll && go.getComponentInChildren<Animator>(true)) {
        if (kaitPose.tambahLenganTurun) kaitPose.tambahLenganTurun(go);
        if (kaitPose.tambahJariSantai) kaitPose.tambahJariSantai(go);
    }
}

void AvatarCustomizer::start() {
    // An avatar that skips saved data or has already received a look over the network must not
    // take this player's preferences; it only refreshes adjustments and body.
    if (!lewatiMuatSimpanan && !rpcDiterima) {
        LoadSavedVisuals();
    } else {
        TerapkanAtur();
        RefreshBadan();
    }
}

// References already set are kept, and the slot list is built only when empty. Shoes have a
// container per foot: the left one stands for the type, the right one is handled separately
// wherever shoes change.
void AvatarCustomizer::cariWadah() {
    Transform& akar = transform();
    if (!sepatuContainerL) sepatuContainerL = akar.findDeep("Wadah_Sepatu_L");
    if (!sepatuContainerR) sepatuContainerR = akar.findDeep("Wadah_Sepatu_R");
    if (!avatarSlots.empty()) return;
    for (MotorPartType t : TipeTampilan()) {
        Transform* w = t == T::Sepatu ? sepatuContainerL.get() : akar.findDeep("Wadah_" + std::string(NamaTipe(t)));
        if (w) avatarSlots.push_back({t, w, w});
    }
}

Transform* AvatarCustomizer::Wadah(MotorPartType t) const {
    if (t == T::Sepatu) return sepatuContainerL.get();
    for (const AvatarSlot& s : avatarSlots)
        if (s.partType == t && s.wadah) return s.wadah.get();
    return nullptr;
}

std::string AvatarCustomizer::ItemTerpakai(MotorPartType t) const {
    Transform* w = Wadah(t);
    if (!w) return {};
    for (size_t i = 0; i < w->childCount(); ++i)
        if (w->getChild(i)->gameObject().activeSelf()) return w->getChild(i)->gameObject().name();
    return {};
}

void AvatarCustomizer::ApplyPart(MotorPartType t) {
    std::string nilai = prefs().getString(KunciPakai(t), "DEFAULT");
    if (nilai.empty()) nilai = "DEFAULT";
    // A running adjustment preview ends first, so the applied part is shown with its saved
    // adjustment.
    if (previewAtur_) BatalPreviewAtur();
    Log::info("[Avatar] PAKAI " + std::string(NamaTipe(t)) + "=" + nilai);
    // Changing the body may exchange the stored item keys for another outfit. Then the whole look
    // is reloaded, because applying the body alone would leave the old clothes on the model.
    if (t == T::Badan && !lewatiMuatSimpanan && !rpcDiterima && GantiSetBadan()) {
        LoadSavedVisuals();
        return;
    }
    if (nilai == "DEFAULT") {
        // A preview of a colour or posture ends on the model's own value.
        if (IsWarna(t)) warna_.erase(int(t));
        if (t == T::Postur) terapkanPostur({});
        return;
    }
    EquipItemBySaklar(t, nilai);
    // The call above reaches only the left shoe, through Wadah.
    if (t == T::Sepatu) EquipItemBySaklar(t, nilai, sepatuContainerR.get());
}

// Shows one value for one type. Colours and postures accept a custom code or a catalogue id, an
// expression is only remembered, and the remaining types switch children of a container on and
// off. Saved preferences are not touched, so previews can use it too.
void AvatarCustomizer::EquipItemBySaklar(MotorPartType t, const std::string& itemId, Transform* wadah) {
    if (IsWarna(t)) {
        Color c;
        int bahan = 1;
        if (BacaCustom(itemId, c, bahan)) {
            terapkanWarna(t, c, bahan);
        } else if (GameDatabaseManager* db = GameDatabaseManager::Instance.get()) {
            if (const ModPartData* item = db->GetPartByID(itemId, t); item && item->partType == t) {
                auto nama = std::find(BAHAN_NAMA.begin(), BAHAN_NAMA.end(), item->partMaterial);
                // A catalogue material name becomes its index in BAHAN_NAMA; an unknown name uses
                // 1, the same default as BacaCustom.
                terapkanWarna(t, item->warna, nama == BAHAN_NAMA.end() ? 1 : int(nama - BAHAN_NAMA.begin()));
            }
        }
        return;
    }
    if (t == T::Postur) {
        terapkanPostur(BacaPostur(itemId));
        return;
    }
    if (t == T::Ekspresi) {
        ekspresi_ = itemId;
        return;
    }
    Transform* w = wadah ? wadah : Wadah(t);
    if (!w) return;
    // A body without its own model is the base body: every whole-body model goes.
    // The catalogue's own entry without a model (the category's "wear none") empties the slot;
    // an id the catalogue does not know changes nothing.
    const GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    const ModPartData* entri = db ? db->GetPartByID(itemId, t) : nullptr;
    const bool tanpaModel = entri && entri->partType == t;
    if (t != T::Badan && itemId != "KOSONG" && !w->find(itemId) && !tanpaModel) {
        Log::warning("[Avatar] " + std::string(NamaTipe(t)) + " tidak punya " + itemId);
        return;
    }
    // Exactly the children bearing the id stay active. An id without a matching child, such as
    // "KOSONG", therefore leaves the container empty.
    for (size_t i = 0; i < w->childCount(); ++i) {
        GameObject& c = w->getChild(i)->gameObject();
        c.setActive(c.name() == itemId);
    }
    if (t == T::Badan) badanModel_ = itemId;
    // Tints reach only items that are active, so the one just shown has to receive its colour now.
    for (MotorPartType warna : warnaUntuk(t)) warnaUlang(warna);
    TerapkanAtur();
    RefreshBadan();
    if (t == T::Atasan)
        if (auto* l = getComponent<AtasanLiveryLoader>()) l->startRoutine(l->ReapplyNextFrame());
    if (t == T::Bawahan)
        if (auto* l = getComponent<BawahanLiveryLoader>()) l->ReapplyOnPartChange();
}

void AvatarCustomizer::LoadSavedVisuals() {
    for (MotorPartType t : TipeTampilan()) {
        std::string nilai = prefs().getString(KunciPakai(t), t == T::Badan ? "Cowok" : "DEFAULT");
        // Types without a saved value are left as the model has them; only the body has a real
        // default.
        if (nilai.empty() || nilai == "DEFAULT") continue;
        EquipItemBySaklar(t, nilai);
        if (t == T::Sepatu) EquipItemBySaklar(t, nilai, sepatuContainerR.get());
    }
    TerapkanAtur();
    RefreshBadan();
}

// Collects the cover bits of all active items, both shoes included, and shows only the regions no
// item covers. A whole-body model replaces the regions, so all of them are hidden then. It must
// run after each change of items or adjustments.
void AvatarCustomizer::RefreshBadan() {
    int tutup = 0;
    auto lihat = [&](Transform* w) {
        if (!w) return;
        for (size_t i = 0; i < w->childCount(); ++i) {
            GameObject& item = w->getChild(i)->gameObject();
            if (!item.activeSelf()) continue;
            const DataAtur d = aturItem(item.name());
            if (d.kulit != 0) {
                // A skin setting of 0 uses the marks built into the item. Any other value is the
                // mask plus one: 1 hides nothing, 6 gives mask 5, the bits 1 and 4.
                tutup |= d.kulit - 1;
            } else {
                for (auto* m : item.getComponentsInChildren<TutupBadan>(true)) tutup |= m->bagian;
            }
        }
    };
    for (MotorPartType t : TipeTampilan())
        if (IsItem(t)) lihat(Wadah(t));
    lihat(sepatuContainerR.get());
    tertutup_ = tutup;
    const bool utuh = BadanUtuhAktif();
    pakaianUntukBadan(utuh ? badanModel_ : std::string());
    for (SkinnedMeshRenderer* r : wilayahModel(gameObject())) {
        const Wilayah* w = wilayahDari(r->gameObject().name());
        int bagian = w->bagian;
        // Eyes have no bit of their own and disappear with the head.
        if (bagian == 0 && std::string_view(w->akhiran) == "_Mata") bagian = BagianBadan::Kepala;
        r->gameObject().setActive(!utuh && (bagian & tutup) == 0);
    }
    // Posture is computed from the rest values, so applying it again does not add up.
    terapkanPostur(postur_);
}

void AvatarCustomizer::pakaianUntukBadan(const std::string& badan) {
    // A garment keeps its cuts on hidden children: "<id>@" for the base body, "<id>@<body>" for a
    // whole body of another build; the worn renderer takes the cut of the body shown.
    for (T t : {T::Atasan, T::Bawahan}) {
        Transform* w = Wadah(t);
        if (!w) continue;
        for (size_t i = 0; i < w->childCount(); ++i) {
            GameObject& item = w->getChild(i)->gameObject();
            auto* r = item.getComponent<SkinnedMeshRenderer>();
            if (!r) continue;
            Transform* dasar = item.transform().find(item.name() + "@");
            Transform* pas = badan.empty() ? nullptr : item.transform().find(item.name() + "@" + badan);
            // A body without a cut of its own uses the base cut; if that is missing too, the
            // renderer keeps its present mesh.
            Transform* pilih = pas ? pas : dasar;
            auto* sumber = pilih ? pilih->gameObject().getComponent<SkinnedMeshRenderer>() : nullptr;
            if (sumber && sumber->mesh && sumber->mesh != r->mesh) r->mesh = sumber->mesh;
        }
    }
}

void AvatarCustomizer::PreviewWarna(MotorPartType t, const std::string& kode) {
    // Shown only: the saved colour comes back with ApplyPart.
    if (IsWarna(t)) EquipItemBySaklar(t, kode);
}

// Clamps like BacaPostur but stores nothing in the preferences, so a later ApplyPart or reload
// brings back the saved posture.
void AvatarCustomizer::PreviewPostur(const Postur& p) {
    Postur q = p;
    for (size_t i = 0; i < q.size(); ++i) q[i] = std::clamp(hingga(q[i]), -POSTUR_MAKS[i], POSTUR_MAKS[i]);
    terapkanPostur(q);
}

void AvatarCustomizer::PreviewAtur(const std::string& itemId, const DataAtur& data) {
    // Covering is worked out again only when the preview starts, moves to another item or changes
    // the skin mask. Dragging a position or size then costs just TerapkanAtur.
    const bool badanBerubah = !previewAtur_ || previewAtur_->first != itemId || previewAtur_->second.kulit != data.kulit;
    previewAtur_ = std::make_pair(itemId, data);
    TerapkanAtur();
    if (badanBerubah) RefreshBadan();
}

void AvatarCustomizer::BatalPreviewAtur() {
    if (!previewAtur_) return;
    // Read before the reset, which destroys the preview data.
    const bool kulit = previewAtur_->second.kulit != 0;
    previewAtur_.reset();
    TerapkanAtur();
    if (kulit) RefreshBadan();
}

// Returns 2 for an item with a skinned garment, 1 for one made of rigid meshes only, and 0 when
// nothing can be adjusted. Skinned meshes named "BTangan..." or "FKaki..." do not count as
// garments, and an item with only those gives 0.
int AvatarCustomizer::JenisAtur(MotorPartType t, const std::string& itemId) const {
    if (!fiturAturOutfit) return 0;
    Transform* w = Wadah(t);
    Transform* item = w ? w->find(itemId) : nullptr;
    if (!item) return 0;
    const GameObject& go = item->gameObject();
    bool kulit = false;
    for (auto* s : go.getComponentsInChildren<SkinnedMeshRenderer>(true)) {
        const std::string& n = s->gameObject().name();
        kulit = true;
        if (n.rfind("BTangan", 0) != 0 && n.rfind("FKaki", 0) != 0) return 2;
    }
    if (kulit) return 0;
    return go.getComponentInChildren<MeshRenderer>(true) ? 1 : 0;
}

bool AvatarCustomizer::BisaDiatur(MotorPartType t, const std::string& itemId) const {
    return fiturAturOutfit && JenisAtur(t, itemId) == 1;
}

// The bits built into the item, without the player's skin setting that RefreshBadan prefers.
int AvatarCustomizer::TutupBawaan(MotorPartType t, const std::string& itemId) const {
    Transform* w = Wadah(t);
    Transform* item = w ? w->find(itemId) : nullptr;
    if (!item) return 0;
    int out = 0;
    for (auto* m : item->gameObject().getComponentsInChildren<TutupBadan>(true)) out |= m->bagian;
    return out;
}

// Forces an adjustment into the configured limits. A switched-off kind becomes neutral: zero, or 1
// for scale. With a shift limit of 0.1, a shift of 0.3 becomes 0.1. Minimum and maximum are
// ordered first, since std::clamp requires it, and the skin mask passes unchanged.
DataAtur AvatarCustomizer::Jepit(const DataAtur& d) const {
    const SetelanAturOutfit& s = aturOutfit;
    DataAtur o = d;
    const float g = std::max(0.0f, hingga(s.geserMaks));
    const float p = std::max(0.0f, hingga(s.putarMaks));
    auto jepit3 = [](Vector3 v, float m, bool boleh) {
        if (!boleh) return Vector3{};
        return Vector3{std::clamp(hingga(v.x), -m, m), std::clamp(hingga(v.y), -m, m), std::clamp(hingga(v.z), -m, m)};
    };
    o.geser = jepit3(d.geser, g, s.bisaGeser);
    o.putar = jepit3(d.putar, p, s.bisaPutar);
    const float lo = std::min(s.skalaMin, s.skalaMaks), hi = std::max(s.skalaMin, s.skalaMaks);
    const float skala = hingga(d.skala, 1);
    // A zero, negative or non-finite scale counts as 1 before the limits apply, so damaged data
    // cannot collapse or mirror an item.
    o.skala = s.bisaUkuran ? std::clamp(skala <= 0 ? 1.0f : skala, lo, hi) : 1.0f;
    const float lmin = std::min(s.longgarMin, s.longgarMaks), lmax = std::max(s.longgarMin, s.longgarMaks);
    auto longgar = [&](float v) { return s.bisaLonggar ? std::clamp(hingga(v), lmin, lmax) : 0.0f; };
    o.longgar = longgar(d.longgar);
    o.lgLengan = longgar(d.lgLengan);
    o.lgBadan = longgar(d.lgBadan);
    o.lgPinggang = longgar(d.lgPinggang);
    o.lgKaki = longgar(d.lgKaki);
    const float u = std::max(0.0f, hingga(s.ujungMaks));
    o.ujung = s.bisaLonggar ? std::clamp(hingga(d.ujung), -u, u) : 0.0f;
    return o;
}

// An avatar showing received data must not read this player's preferences. The local list is
// parsed anew on each call, so the returned reference is good only until the next one.
const DaftarAtur& AvatarCustomizer::sumberAtur() const {
    if (pakaiAturDiterima_ || lewatiMuatSimpanan || rpcDiterima) return aturDiterima_;
    aturLokalCache_ = KodeAtur::Baca(prefs().getString(KunciAtur(BadanAktifID())));
    return aturLokalCache_;
}

// A preview wins over the stored entry of the same item. Both pass through Jepit, so old or
// foreign data obeys the current limits.
DataAtur AvatarCustomizer::aturItem(const std::string& itemId) const {
    if (!fiturAturOutfit) return DataAtur::Asli();
    if (previewAtur_ && previewAtur_->first == itemId) return Jepit(previewAtur_->second);
    const DataAtur* d = KodeAtur::Cari(sumberAtur(), itemId);
    return d ? Jepit(*d) : DataAtur::Asli();
}

// Rigid items are moved, turned and scaled; garments are loosened through blend shapes and keep
// their transform, because they follow the skeleton.
void AvatarCustomizer::aturObjek(GameObject& item, const DataAtur& d) {
    auto* asal = item.getComponent<AturAsal>();
    // The original placement is recorded the first time and each later adjustment starts from it,
    // so repeated calls give the same result.
    if (!asal) {
        asal = item.addComponent<AturAsal>();
        asal->posisi = item.transform().localPosition();
        asal->rotasi = item.transform().localRotation();
        asal->skala = item.transform().localScale();
    }
    bool garmen = false;
    for (auto* s : item.getComponentsInChildren<SkinnedMeshRenderer>(true)) {
        const std::string& n = s->gameObject().name();
        if (n.rfind("BTangan", 0) == 0 || n.rfind("FKaki", 0) == 0) continue;
        garmen = true;
        // Looseness becomes a weight from 0 to 100 relative to the maximum: 0.02 of 0.04 gives 50,
        // and negative values give 0. The lower bound prevents division by zero.
        const float maks = std::max(1e-4f, aturOutfit.longgarMaks);
        auto berat = [maks](float v) { return std::clamp(v / maks * 100.0f, 0.0f, 100.0f); };
        SkinnedMeshes::setBlendShapeWeight(*s, "Longgar", berat(d.longgar));
        SkinnedMeshes::setBlendShapeWeight(*s, "LgLengan", berat(d.lgLengan));
        SkinnedMeshes::setBlendShapeWeight(*s, "LgBadan", berat(d.lgBadan));
        SkinnedMeshes::setBlendShapeWeight(*s, "LgPinggang", berat(d.lgPinggang));
        SkinnedMeshes::setBlendShapeWeight(*s, "LgKaki", berat(d.lgKaki));
    }
    if (garmen) return;
    item.transform().setLocalPosition(asal->posisi + d.geser);
    item.transform().setLocalRotation(asal->rotasi * Quaternion::euler(d.putar.x, d.putar.y, d.putar.z));
    item.transform().setLocalScale(asal->skala * d.skala);
}

void AvatarCustomizer::TerapkanAtur() {
    auto terapkan = [&](Transform* w) {
        if (!w) return;
        for (size_t i = 0; i < w->childCount(); ++i) {
            GameObject& item = w->getChild(i)->gameObject();
            if (item.activeSelf()) aturObjek(item, aturItem(item.name()));
        }
    };
    for (MotorPartType t : TipeTampilan())
        if (IsItem(t)) terapkan(Wadah(t));
    terapkan(sepatuContainerR.get());
}

// Returns an empty string when the list is within limits, otherwise a short reason. For ordinary
// entries only the part after the first colon counts, so "Topi:abc" measures 3; an "Atur:" entry
// is measured whole against its own limit.
std::string AvatarCustomizer::KostumKebesaran(const std::vector<std::string>& daftar) {
    if (daftar.size() > kKostumEntriMaks) return std::to_string(daftar.size()) + " entri";
    for (const std::string& e : daftar) {
        const bool atur = e.starts_with("Atur:");
        const size_t c = e.find(':');
        const size_t panjang = c == std::string::npos ? e.size() : e.size() - c - 1;
        if (atur ? e.size() > kKostumAturMaks : panjang > kKostumIdMaks) return "entri " + std::to_string(e.size()) + " karakter";
    }
    return {};
}

// Uses the first "Atur:" line and skips the rest. Without such a line the received list becomes
// empty, which clears earlier adjustments. From here on sumberAtur uses this list instead of the
// preferences.
void AvatarCustomizer::TerimaAturDariData(AvatarCustomizer* avatar, const std::vector<std::string>* baris) {
    if (!avatar || !baris) return;
    DaftarAtur daftar;
    for (const std::string& b : *baris) {
        if (b.rfind("Atur:", 0) != 0) continue;
        for (auto& [id, d] : KodeAtur::Baca(std::string_view(b).substr(5))) daftar.emplace_back(id, avatar->Jepit(d));
        break;
    }
    avatar->aturDiterima_ = std::move(daftar);
    avatar->pakaiAturDiterima_ = true;
    avatar->TerapkanAtur();
    avatar->RefreshBadan();
}

// A whole-body model is recognised by having children of its own; an active body entry without any
// stands for the base body built from regions.
bool AvatarCustomizer::BadanUtuhAktif(const AvatarCustomizer* avatar) {
    if (!avatar) return false;
    Transform* w = avatar->Wadah(T::Badan);
    if (!w) return false;
    for (size_t i = 0; i < w->childCount(); ++i) {
        const Transform* c = w->getChild(i);
        if (c->gameObject().activeSelf() && c->childCount() > 0) return true;
    }
    return false;
}

// Cached under the shown body's id, so the catalogue is asked again only after a change. An empty
// id is not served from the cache. Without a whole-body model or a matching entry the type is
// Cowok.
TipeBadan AvatarCustomizer::TipeBadanAktif() {
    if (badanTipeCache_ == badanModel_ && !badanTipeCache_.empty()) return tipeCache_;
    TipeBadan tipe = TipeBadan::Cowok;
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    if (BadanUtuhAktif() && db) {
        const ModPartData* item = db->GetPartByID(badanModel_, T::Badan);
        if (item && item->partType == T::Badan) tipe = item->tipeBadan;
    }
    badanTipeCache_ = badanModel_;
    tipeCache_ = tipe;
    return tipe;
}

void AvatarCustomizer::SetHideForFpv(bool sembunyi) {
    if (sembunyi == tersembunyiFpv_) return;
    tersembunyiFpv_ = sembunyi;
    if (!sembunyi) {
        // Turns back on only what hiding turned off, so renderers that were already disabled stay
        // so. A reference whose component is gone is passed over.
        for (const Ref<Component>& r : dimatikanFpv_)
            if (auto* d = dynamic_cast<MeshRendererData*>(r.get())) d->enabled = true;
        dimatikanFpv_.clear();
        return;
    }
    // Works on the renderer's enabled flag and not on the object's active state, which equipping
    // and RefreshBadan control.
    auto matikan = [&](const Gambar& g) {
        if (!g.data->enabled) return;
        g.data->enabled = false;
        dimatikanFpv_.emplace_back(g.komponen);
    };
    for (MotorPartType t : {T::Atasan, T::Muka, T::Topi, T::Rambut, T::Helm, T::Kacamata})
        if (Transform* w = Wadah(t))
            for (const Gambar& g : rendererDi(w->gameObject())) matikan(g);
    // Arms, hands and legs are not listed and stay visible in first person.
    static constexpr const char* kAkhiran[] = {"_Badan", "_Kepala", "_Mata", "_Leher", "_Perut", "_Pinggul"};
    for (SkinnedMeshRenderer* r : wilayahModel(gameObject())) {
        for (const char* a : kAkhiran)
            if (StringUtil::endsWith(r->gameObject().name(), a)) matikan({r, r});
    }
}

Transform* AvatarCustomizer::GetCameraFocus(MotorPartType t) const {
    for (const AvatarSlot& s : avatarSlots)
        if (s.partType == t) return s.fokusKamera.get();
    return nullptr;
}

bool AvatarCustomizer::PunyaEkspresi() const {
    for (SkinnedMeshRenderer* r : wilayahModel(gameObject()))
        if (StringUtil::endsWith(r->gameObject().name(), "_Mata")) return true;
    return false;
}

// With sembunyikanWarnaKosong off every colour is offered; otherwise only one that would tint
// something on the model as it is now.
bool AvatarCustomizer::PunyaWarnaBadan(MotorPartType t) const {
    if (!sembunyikanWarnaKosong) return true;
    return IsWarna(t) && !sasaranWarna(t).empty();
}

bool AvatarCustomizer::PunyaWarnaOutfit(MotorPartType t) const {
    if (!fiturWarnaOutfit || !IsWarnaOutfit(t) || !BadanUtuhAktif()) return false;
    Transform* w = Wadah(T::Badan);
    for (size_t i = 0; i < w->childCount(); ++i) {
        const GameObject& b = w->getChild(i)->gameObject();
        if (!b.activeSelf()) continue;
        for (const Gambar& g : rendererDi(b))
            for (const auto& m : g.data->sharedMaterials())
                if (m && m->name() == NamaTipe(t)) return true;
    }
    return false;
}

// Empty while no colour has been applied, meaning the model still shows its own.
std::optional<std::pair<Color, int>> AvatarCustomizer::WarnaAktif(MotorPartType t) const {
    auto it = warna_.find(int(t));
    if (it == warna_.end()) return std::nullopt;
    return it->second;
}

// Finds the renderers a colour acts on. Only active items count, while body regions are included
// even when covered, so they have the right tint once uncovered.
std::vector<MeshRendererData*> AvatarCustomizer::sasaranWarna(MotorPartType t) const {
    std::vector<MeshRendererData*> out;
    auto item = [&](Transform* w) {
        if (!w) return;
        for (size_t i = 0; i < w->childCount(); ++i) {
            const GameObject& c = w->getChild(i)->gameObject();
            if (!c.activeSelf()) continue;
            for (const Gambar& g : rendererDi(c)) out.push_back(g.data);
        }
    };
    switch (t) {
        case T::Warna_Kulit:
        case T::Warna_Mata:
        case T::Warna_Alis:
            for (SkinnedMeshRenderer* r : wilayahModel(gameObject())) {
                const std::string_view a = wilayahDari(r->gameObject().name())->akhiran;
                const bool mata = a == "_Mata", alis = a == "_Alis";
                // Eyes and brows each match only their own colour; for the skin colour both tests
                // demand false, which leaves all other regions.
                if ((t == T::Warna_Mata) == mata && (t == T::Warna_Alis) == alis) out.push_back(r);
            }
            break;
        case T::Warna_Rambut: item(Wadah(T::Rambut)); break;
        case T::Warna_Baju: item(Wadah(T::Atasan)); break;
        case T::Warna_Celana: item(Wadah(T::Bawahan)); break;
        case T::Warna_Sepatu:
            item(sepatuContainerL.get());
            item(sepatuContainerR.get());
            break;
        default: break;
    }
    // The whole-body model marks its tinted materials by the colour type's name.
    if (Transform* w = Wadah(T::Badan); w && IsWarna(t)) {
        for (size_t i = 0; i < w->childCount(); ++i) {
            const GameObject& b = w->getChild(i)->gameObject();
            if (!b.activeSelf()) continue;
            for (const Gambar& g : rendererDi(b))
                for (const auto& m : g.data->sharedMaterials())
                    if (m && m->name() == NamaTipe(t)) {
                        out.push_back(g.data);
                        // One matching material is enough; going on could list the same renderer
                        // twice.
                        break;
                    }
        }
    }
    return out;
}

void AvatarCustomizer::terapkanWarna(MotorPartType t, const Color& warna, int bahan) {
    if (!fiturWarna) return;
    // Remembered even if nothing can be tinted now, so warnaUlang can colour an item shown later.
    warna_[int(t)] = {warna, bahan};
    for (MeshRendererData* r : sasaranWarna(t)) {
        const auto& bersama = r->sharedMaterials();
        // One material named "Warna_..." marks the renderer as part of a whole-body model. Other
        // renderers have all their slots tinted.
        const bool utuh = [&] {
            for (const auto& m : bersama)
                if (m && m->name().rfind("Warna_", 0) == 0) return true;
            return false;
        }();
        for (int i = 0; i < int(bersama.size()); ++i) {
            // On a whole-body model only the slots marked for this colour take it.
            if (utuh && (!bersama[i] || bersama[i]->name() != NamaTipe(t))) continue;
            if (auto m = r->material(i)) setelBahan(*m, warna, bahan);
        }
    }
}

void AvatarCustomizer::warnaUlang(MotorPartType t) {
    auto it = warna_.find(int(t));
    if (it != warna_.end()) terapkanWarna(t, it->second.first, it->second.second);
}

// Applies the six values to the nine recorded bones, always from their rest values. Before awake
// has filled the list, the posture is only remembered.
void AvatarCustomizer::terapkanPostur(const Postur& p) {
    postur_ = p;
    if (tulang_.size() < 9) return;
    auto skala = [&](size_t i, float f) {
        if (Transform* t = tulang_[i].tulang.get()) t->setLocalScale(tulang_[i].skala * f);
    };
    const float tinggi = 1 + p[0] / 100.0f;
    if (Transform* hips = tulang_[0].tulang.get()) {
        hips->setLocalScale(tulang_[0].skala * tinggi);
        // Position grows with scale: a height of 10 gives 1.1 for both, so the hips also sit
        // higher and the longer legs have room.
        hips->setLocalPosition(tulang_[0].posisi * tinggi);
    }
    if (Transform* spine = tulang_[1].tulang.get()) {
        // Width acts on x and z only, leaving the height alone: 50 gives a factor of 1.1.
        const float g = 1 + 0.2f * p[1] / 100.0f;
        spine->setLocalScale(Vector3{tulang_[1].skala.x * g, tulang_[1].skala.y, tulang_[1].skala.z * g});
    }
    // Shoulders move apart instead of growing: 100 places them 1.3 times as far from their parent,
    // -100 gives 0.7.
    for (size_t i : {size_t(2), size_t(3)})
        if (Transform* t = tulang_[i].tulang.get()) t->setLocalPosition(tulang_[i].posisi * (1 + 0.3f * p[2] / 100.0f));
    skala(4, 1 + 0.15f * p[3] / 100.0f);
    skala(5, 1 + 0.15f * p[3] / 100.0f);
    skala(6, 1 + 0.1f * p[4] / 100.0f);
    skala(7, 1 + 0.1f * p[4] / 100.0f);
    // Unlike the values above, the head is not a percentage: each unit adds 2.5%, so 2 gives 1.05.
    skala(8, 1 + 0.025f * p[5]);
}

}  // namespace zup::game
