/*
 * Connects the placement code to the catalogue by registering callbacks; little work happens at
 * the time of the call. Later, fitting events tag sources, line up exhausts, apply the fit table
 * and have each bike's FitmentLoader put the stored poses back. Bike templates gain that loader
 * and twins lose their markers through further callbacks. Steps registered under a name come
 * first, and those that must be added only once follow behind a static flag.
 */
#include "game/fitment/FitmentInstall.h"
#include "game/fitment/PipaLentur.h"

#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/FitmentPart.h"
#include "game/catalogue/MirrorPartLink.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModHooks.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/TemplateNodes.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/fitment/FitmentDivergenceProbe.h"
#include "game/fitment/FitmentLoader.h"
#include "game/fitment/FitmentSumber.h"
#include "game/fitment/KnalpotLintas.h"
#include "game/fitment/PasPartData.h"
#include "game/fitment/SelangLentur.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/json/JsonValue.h"

namespace zup::game {
namespace {

void terapkanLoader(const KaitPasang& k) {
    // An event without a bike, or a bike without a loader, passes without effect.
    if (!k.motor) return;
    if (auto* l = k.motor->getComponent<FitmentLoader>()) l->ApplyFitment();
}

void tangkapDefault(GameObject& akar, bool force) {
    // Only a piece on the root itself is recaptured by force, and before the general pass; pieces
    // below it, inactive ones included, just get Initialize.
    if (force)
        if (auto* p = akar.getComponent<FitmentPart>()) p->ForceRecapture();
    for (FitmentPart* p : akar.getComponentsInChildren<FitmentPart>(true))
        if (p) p->Initialize();
}

void isiMenuKnalpot() {
    ZupModifUI::KnalpotLintas& m = ZupModifUI::knalpotLintas;
    m.Aktif = [] { return KnalpotLintas::Aktif; };
    m.SlotPipa = [](MotorModManager& mm) -> ModSlot* {
        // The list is rebuilt from the bike's slots on each call, as bikes may differ. The
        // variable pipa has no value until SlotPipa reports success, so it must not be read on the
        // other branch.
        std::vector<MotorPartType> tipe;
        for (const ModSlot& s : mm.modSlots) tipe.push_back(s.partType);
        MotorPartType pipa;
        return KnalpotLintas::SlotPipa(tipe, pipa) ? mm.SlotDari(pipa) : nullptr;
    };
    m.SemuaPipa = [] { return KnalpotLintas::SemuaPipa(); };
    m.Label = [](MotorPartType t) { return KnalpotLintas::Label(t); };
    m.Pilih = [](MotorPartType grup) { KnalpotLintas::Pilih(true, grup); };
}

}  // namespace

void installPenempatan() {
    installSelang();
    installPipaLentur();
    MotorModManager::tangkapDefault = tangkapDefault;
    MotorModHooks::SebelumGanti().Pasang("FitmentSumber.TandaiSebelumGanti",
                                         [](const KaitPasang& k) { FitmentSumber::TandaiSebelumGanti(k.motor, k.slot); });
    MotorModHooks::Ratakan().Pasang("KnalpotLintas.Ratakan", [](const KaitPasang& k) {
        KnalpotLintas::Ratakan(k.motor, k.slot, k.part, k.objek);
    });
    MotorModHooks::SetelahRekam().Pasang("PasPartData.Terapkan", [](const KaitPasang& k) {
        // The object, the bike and the part are all dereferenced below, so an event lacking one of
        // them is skipped.
        if (!k.objek || !k.motor || !k.part) return;
        PasPartData::Terapkan(&k.objek->transform(), k.motor->motorIDString, k.tipe, k.part->id);
    });
    // A fitting inside the start-up batch waits for the batch's own call.
    MotorModHooks::SetelahPasang().Pasang("FitmentLoader.ApplyFitment", [](const KaitPasang& k) {
        // If five parts are fitted in one batch, the loader is not run five times here; the
        // SetelahMuat step below runs it once.
        if (!k.muatAwal) terapkanLoader(k);
    });
    MotorModHooks::SetelahTerima().Pasang("FitmentLoader.ApplyFitment", terapkanLoader);
    MotorModHooks::SetelahMuat().Pasang("FitmentLoader.ApplyFitment", [](const KaitPasang& k) {
        if (k.adaTerpasang) terapkanLoader(k);
    });
    MotorModHooks::SetelahLepas().Pasang("FitmentLoader.ApplyFitment", terapkanLoader);

    // A part template's node marked "fitmentPart": true is a piece the player may move.
    TemplateNodes::TambahKunci("fitmentPart", [](const JsonValue& v, GameObject& o, std::string& error) {
        auto ya = v.asBool();
        // The comma expression stores the message and then returns false. A value of false is
        // valid and adds nothing, but it does not remove a marker the node already has.
        if (!ya) return error = "'fitmentPart' must be true or false in node " + o.name(), false;
        if (*ya && !o.getComponent<FitmentPart>()) o.addComponent<FitmentPart>();
        return true;
    });

    static bool sekali = false;
    // The steps below append to a list or wrap an existing callback. A second pass would add the
    // template step again and wrap the twin callback around itself.
    if (sekali) return;
    sekali = true;
    BikeTemplates::SetelahBangun().push_back([](GameObject& root) {
        if (!root.getComponent<FitmentLoader>()) root.addComponent<FitmentLoader>();
    });
    // A twin follows its original's pose; its own copies of the markers would be found (and
    // moved) as pieces of their own.
    auto lama = MirrorPartLink::saatDiikat;
    // The callback set earlier is captured by value and runs first, so its work on the twin is
    // kept; it may be empty, hence the test.
    MirrorPartLink::saatDiikat = [lama](GameObject& kembar) {
        if (lama) lama(kembar);
        for (FitmentPart* p : kembar.getComponentsInChildren<FitmentPart>(true))
            if (p) destroyImmediate(p);
    };
    isiMenuKnalpot();
    // Boot checks ENABLED itself, so registering it creates nothing while the probe is off.
    StartupHooks::addBeforeFirstScene(FitmentDivergenceProbe::Boot);
}

}  // namespace zup::game
