/*
 * Runs registered callbacks at fixed points of a part's fitting, in an order set here and not by
 * registration. Each point keeps two parallel lists, the step names and their callbacks: Pasang
 * fills the callback at a name's index, and Jalankan walks the callbacks from first to last. The
 * points are function-local statics, so a registration lasts until it is replaced or dropped.
 */
#include "game/catalogue/MotorModHooks.h"

#include "platform/log/Log.h"

namespace zup::game {

bool TitikKait::Pasang(std::string_view nama, LangkahKait langkah) {
    for (size_t i = 0; i < urutan_.size(); ++i) {
        if (urutan_[i] == nama) {
            langkah_[i] = std::move(langkah);
            return true;
        }
    }
    Log::warning("[MotorModHooks] no step named " + std::string(nama) + " at this point");
    return false;
}

// Clears the callback but keeps the name at its index, so a later Pasang puts the step back in the
// same place.
void TitikKait::Lepas(std::string_view nama) {
    for (size_t i = 0; i < urutan_.size(); ++i)
        if (urutan_[i] == nama) langkah_[i] = nullptr;
}

void TitikKait::Jalankan(const KaitPasang& kait) const {
    // A step may register or drop others while running: walk a copy.
    const std::vector<LangkahKait> langkah = langkah_;
    for (const auto& l : langkah)
        if (l) l(kait);
}

bool TitikKait::JalankanSatu(std::string_view nama, const KaitPasang& kait) const {
    for (size_t i = 0; i < urutan_.size(); ++i) {
        if (urutan_[i] == nama && langkah_[i]) {
            // The copy keeps the callback alive when the step drops or replaces itself during the
            // call.
            const LangkahKait l = langkah_[i];
            l(kait);
            return true;
        }
    }
    return false;
}

void TitikKait::Kosongkan() {
    for (auto& l : langkah_) l = nullptr;
}

TitikKait& MotorModHooks::SaatDibuat() {
    static TitikKait t({"BarangBonceng.Siapkan", "ZupRotorMagnet.Siapkan", "JokSemua.Siapkan", "BenderaSpion.Siapkan",
                        "Boshing.Siapkan", "BushingDepan.Siapkan", "BungkusLakban.Siapkan"});
    return t;
}

TitikKait& MotorModHooks::SebelumGanti() {
    static TitikKait t({"FitmentSumber.TandaiSebelumGanti"});
    return t;
}

TitikKait& MotorModHooks::Ratakan() {
    static TitikKait t({"JokLintas.Ratakan", "KnalpotLintas.Ratakan", "UnderBoneLintas.Ratakan"});
    return t;
}

TitikKait& MotorModHooks::SetelahRekam() {
    static TitikKait t({"PasPartData.Terapkan", "CaptureFitmentDefaults"});
    return t;
}

TitikKait& MotorModHooks::SetelahKembar() {
    static TitikKait t({"UnderBoneSetelan.Terapkan"});
    return t;
}

TitikKait& MotorModHooks::SetelahPasang() {
    static TitikKait t({"FitmentLoader.ApplyFitment", "JokPapas.SetelahPasangPart", "TrondolOtomatis.SetelahPasangPart",
                        "UnderBoneBreket.SetelahPasangPart", "Boshing.SetelahPasangPart",
                        "BushingDepan.SetelahPasangPart", "BenderaSpion.SetelahPasangPart",
                        "BarangBonceng.SetelahPasangPart", "BikeHub.GantiStandar"});
    return t;
}

TitikKait& MotorModHooks::SetelahTerima() {
    // Registration is per point: a feature that must run after local and received fittings alike
    // registers at both. The order differs too: BikeHub.GantiStandar is last in SetelahPasang but
    // first here.
    static TitikKait t({"BikeHub.GantiStandar", "FitmentLoader.ApplyFitment", "JokPapas.SetelahPasangPart",
                        "Boshing.SetelahPasangPart", "BushingDepan.SetelahPasangPart",
                        "BenderaSpion.SetelahPasangPart", "BarangBonceng.SetelahPasangPart",
                        "Visibilitas.Segarkan", "UnderBoneBreket.SetelahTerimaJaringan"});
    return t;
}

TitikKait& MotorModHooks::SetelahMuat() {
    static TitikKait t({"FitmentLoader.ApplyFitment", "JokPapas.SetelahMuat", "BarangBonceng.SetelahMuat"});
    return t;
}

TitikKait& MotorModHooks::SetelahRodaRapi() {
    static TitikKait t({"Boshing.SetelahRodaRapi", "BushingDepan.SetelahRodaRapi"});
    return t;
}

TitikKait& MotorModHooks::SetelahLepas() {
    static TitikKait t({"BenderaSpion.TerapkanGantian", "FitmentLoader.ApplyFitment", "Visibilitas.Segarkan"});
    return t;
}

void MotorModHooks::Reset() {
    // Naming a point here also builds it if it was not used yet. A point added to MotorModHooks
    // has to join this list, or its steps survive a Reset.
    for (TitikKait* t : {&SaatDibuat(), &SebelumGanti(), &Ratakan(), &SetelahRekam(), &SetelahKembar(), &SetelahPasang(),
                         &SetelahTerima(), &SetelahMuat(), &SetelahRodaRapi(), &SetelahLepas()})
        t->Kosongkan();
}

}  // namespace zup::game
