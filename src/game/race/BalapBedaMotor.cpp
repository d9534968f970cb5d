/*
 * Gives a repeated bike its own look in two passes: parts are swapped first, then the bike's
 * hierarchy is walked and its body and rim zones are recoloured. New parts are drawn at random
 * from the database candidates that pass the fitting rules, while the rim colour is the palette
 * entry farthest from the body colour. The repaint works through one shared property block, so
 * each part has to clear and refill it before writing. A failed part swap is logged and does not
 * stop the repaint.
 */
#include "game/race/BalapBedaMotor.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModPartData.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/paint/PaintablePart.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererData.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

namespace {

// The part's renderer (its own, else the one on its object) when the slot exists; null otherwise.
MeshRendererData* RendererSah(const PaintablePart& p) {
    // The lookup goes from the assigned renderer to a MeshRenderer, then to a SkinnedMeshRenderer
    // on the same object.
    MeshRendererData* r = p.renderer();
    if (!r) {
        if (auto* m = p.getComponent<MeshRenderer>()) r = m;
        else if (auto* s = p.getComponent<SkinnedMeshRenderer>()) r = s;
    }
    // Because the index is checked here, callers may index sharedMaterials() with materialIndex
    // directly. With two materials, index 2 or -1 gives null.
    if (!r || p.materialIndex < 0 || p.materialIndex >= int(r->sharedMaterials().size())) return nullptr;
    return r;
}

// Squared distance in RGB, alpha left out. The root is not needed because the results are only
// compared with each other: red to orange in the palette gives 0.04 + 0.1296 + 0.0036 = 0.1732.
float Jarak2(const Color& a, const Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

}  // namespace

const std::array<Color, 12> BalapBedaMotor::PALET = {{
    {0.8f, 0.06f, 0.06f, 1},  {0.05f, 0.25f, 0.85f, 1}, {0.98f, 0.8f, 0.05f, 1}, {0.05f, 0.6f, 0.2f, 1},
    {0.95f, 0.95f, 0.95f, 1}, {0.06f, 0.06f, 0.07f, 1}, {1, 0.42f, 0, 1},         {0.45f, 0.1f, 0.7f, 1},
    {0.95f, 0.3f, 0.6f, 1},   {0, 0.65f, 0.65f, 1},     {0.6f, 0.62f, 0.66f, 1},  {0.55f, 0.95f, 0.1f, 1},
}};

MaterialPropertyBlock& BalapBedaMotor::_pb() {
    static MaterialPropertyBlock pb;
    return pb;
}

bool BalapBedaMotor::IsVelg(PaintType t) {
    return t == PaintType::RimFront_Ring || t == PaintType::RimFront_Spoke || t == PaintType::RimRear_Ring ||
           t == PaintType::RimRear_Spoke;
}

bool BalapBedaMotor::IsBody(PaintType t) {
    if (t == PaintType::Tangki || t == PaintType::TamengDasi || t == PaintType::Hugger) return true;
    // These three are turned down before the prefix test, so a name starting with "Dek" or "Cover"
    // cannot let them in as body zones.
    if (t == PaintType::DekPijakan || t == PaintType::CoverSpeedo || t == PaintType::CoverKipas) return false;
    const std::string_view n = NamaPaintType(t);
    if (n.find("Kasar") != std::string_view::npos || n.find("_Warna") != std::string_view::npos) return false;
    for (std::string_view awal : {"Body", "Cover", "Dek", "Sirip", "Batok", "Spakbor"})
        if (n.starts_with(awal)) return true;
    return false;
}

Color BalapBedaMotor::WarnaBody(const GameObject* bike) {
    if (bike) {
        for (const PaintablePart* p : bike->getComponentsInChildren<PaintablePart>(true)) {
            if (p->partType != PaintType::Body) continue;
            const MeshRendererData* r = RendererSah(*p);
            if (!r) continue;
            MaterialPropertyBlock blok;
            // The block is asked before the material because a block value overrides the material
            // when drawn. A part with neither colour is passed over and the search goes on.
            r->getPropertyBlock(blok, p->materialIndex);
            if (blok.hasProperty(ID_BaseColor)) return blok.getColor(ID_BaseColor);
            if (const auto& m = r->sharedMaterials()[size_t(p->materialIndex)]) {
                if (m->hasProperty(ID_BaseColor)) return m->getColor(ID_BaseColor);
                if (m->hasProperty(ID_Color)) return m->getColor(ID_Color);
            }
        }
    }
    return {0.5f, 0.5f, 0.5f, 1};
}

Color BalapBedaMotor::PilihWarna(const std::vector<Color>* hindari) {
    return PilihWarnaDari(hindari, Random::shared().range(0, int(PALET.size())));
}

Color BalapBedaMotor::PilihWarnaDari(const std::vector<Color>* hindari, int mulai) {
    const int n = int(PALET.size());
    // Wraps any start into the palette, negatives included: -1 becomes 11 and 12 becomes 0.
    mulai = ((mulai % n) + n) % n;
    Color terbaik = PALET[size_t(mulai)];
    // Below any real score, so the start colour is taken first even when it equals an avoided
    // colour and scores 0.
    float skorTerbaik = -1;
    for (int k = 0; k < n; ++k) {
        const Color& c = PALET[size_t((mulai + k) % n)];
        // A colour scores by its nearest avoided colour. With palette red alone to avoid, white
        // scores about 1.61 and wins from any start. With nothing to avoid, each score stays at
        // the maximum and the start colour is kept.
        float skor = std::numeric_limits<float>::max();
        if (hindari)
            for (const Color& h : *hindari) skor = std::min(skor, Jarak2(c, h));
        if (skor > skorTerbaik) {
            skorTerbaik = skor;
            terbaik = c;
        }
    }
    return terbaik;
}

void BalapBedaMotor::Bedakan(GameObject* bike, const Color& warnaBody) {
    if (!Aktif || !bike) return;
    if (auto* mm = bike->getComponentInChildren<MotorModManager>(true); mm && mm->modeAI) {
        // The swap runs before the paint so that the walk in Cat sees the bike as it is after the
        // swap. Catching here keeps a failed swap from costing the bike its new colours.
        try {
            GantiPart(*mm);
        } catch (const std::exception& e) {
            Log::warning(std::string("[BalapBedaMotor] ganti part: ") + e.what());
        }
    }
    const std::vector<Color> hindari = {warnaBody};
    Cat(*bike, warnaBody, PilihWarna(&hindari));
}

void BalapBedaMotor::GantiPart(MotorModManager& mm) {
    if (!GameDatabaseManager::Instance || mm.modSlots.empty()) return;
    Pasang(mm, MotorPartType::Silencer);
    const ModPartData* depan = Pasang(mm, MotorPartType::VelgDepan);
    // An empty name makes Pasang draw at random, so the rear rim still changes when no front rim
    // was fitted.
    Pasang(mm, MotorPartType::VelgBelakang, depan ? depan->partName : std::string());
}

const ModPartData* BalapBedaMotor::Pasang(MotorModManager& mm, MotorPartType tipe, const std::string& samaNama) {
    const GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    if (!db) return nullptr;
    const ModSlot* slot = nullptr;
    for (const ModSlot& s : mm.modSlots)
        if (s.partType == tipe) {
            slot = &s;
            break;
        }
    if (!slot || !slot->mountPoint) return nullptr;
    std::vector<const ModPartData*> calon;
    for (const ModPartData* p : db->GetPartsByCategory(tipe)) {
        if (!p || p->id.empty() || !p->PunyaPrefab() || p->worldCupEventOnly) continue;
        // Leaving out the current and the default part means that a successful call really changes
        // the slot.
        if (p->id == slot->currentPartID || p->id == slot->defaultPartID) continue;
        if (p->id.find("TidakPakai") != std::string::npos) continue;
        // An empty compatibility list means the part fits any bike; otherwise this bike's id has
        // to be in it.
        if (!p->compatibleBikeIds.empty() &&
            std::find(p->compatibleBikeIds.begin(), p->compatibleBikeIds.end(), mm.motorIDString) ==
                p->compatibleBikeIds.end())
            continue;
        calon.push_back(p);
    }
    if (calon.empty()) return nullptr;
    const ModPartData* pilih = nullptr;
    if (!samaNama.empty())
        for (const ModPartData* p : calon)
            if (p->partName == samaNama) {
                pilih = p;
                break;
            }
    // Also reached when samaNama was given but no candidate bears that name.
    if (!pilih) pilih = calon[size_t(Random::shared().range(0, int(calon.size())))];
    Log::info("[BalapBedaMotor] " + mm.gameObject().name() + " " + std::string(NamaTipe(tipe)) + " → " +
              pilih->id);
    mm.EquipPart(tipe, pilih, false);
    return pilih;
}

void BalapBedaMotor::Cat(GameObject& bike, const Color& body, const Color& velg) {
    MaterialPropertyBlock& pb = _pb();
    for (PaintablePart* p : bike.getComponentsInChildren<PaintablePart>(true)) {
        const bool isBody = IsBody(p->partType);
        if (!isBody && !IsVelg(p->partType)) continue;
        MeshRendererData* r = RendererSah(*p);
        if (!r) continue;
        pb.clear();
        // The renderer's present block is loaded first because setPropertyBlock replaces it as a
        // whole; without this, other overrides on the same material index would be lost.
        r->getPropertyBlock(pb, p->materialIndex);
        const Color& c = isBody ? body : velg;
        pb.setColor(ID_BaseColor, c);
        // Both property names are written, matching the two that WarnaBody reads, so the colour
        // lands whichever one the shader uses.
        pb.setColor(ID_Color, c);
        p->TerapkanTeksturCat(&pb, true, nullptr);
        r->setPropertyBlock(pb, p->materialIndex);
    }
}

}  // namespace zup::game
