#pragma once
// One catalogue part and the catalogue assets that hold them.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/catalogue/MotorPartType.h"
#include "platform/json/JsonMath.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace zup {
class GameObject;
}

namespace zup::game {

/// How a part is paid; the numbers are stored in catalogue files.
enum class CaraBayar : int { Koin = 0, Gratis = 1, Diamond = 2, Iklan = 3 };

/// Body shapes a rider item fits (the wardrobe's own values; 0 fits all).
enum class TipeBadan : int { Semua = 0, Cowok = 1, Cewek = 2, Khusus = 3 };

/// Mirror axis of a mirrored twin; X is left/right.
enum class MirrorAxis : int { X = 0, Y = 1, Z = 2 };

struct ModPartData {
    std::string id;
    std::string partName;
    MotorPartType partType = MotorPartType::ExhaustPipe;
    /// Ids this part was known by before; saved keys under them still count.
    std::vector<std::string> idLama;
    std::string icon;
    /// Coins in the old price scale.
    std::int64_t price = 0;
    std::int32_t hargaDiamond = 0;
    CaraBayar caraBayar = CaraBayar::Koin;
    /// Resource path of the part's template holder; empty means no template.
    std::string jalurPrefab;
    bool premium = false;
    int tierPremium = 0;
    bool worldCupEventOnly = false;
    /// Bike ids the part was made for; empty means every bike.
    std::vector<std::string> compatibleBikeIds;
    TipeBadan tipeBadan = TipeBadan::Semua;
    std::vector<std::string> bisaDipakaiKarakter;
    /// Bracket paired with an underbone part.
    std::string breketPasangan;
    /// Single-side item: priced once even in a mirrored slot.
    bool satuSisi = false;

    /// @name Wheel measurements, in the part model's own space
    ///@{
    bool rodaTerukur = false;
    Vector3 pusatRoda{};
    Vector3 sumbuRoda{1, 0, 0};
    float jariLuar = 0;
    float jariDalam = 0;
    float rataLateral = 0;
    float lebarRoda = 0;
    float pasJariMm = 0;
    float pasLebarMm = 0;
    float pasTumpangMm = 0;
    bool hubTerukur = false;
    float hubMin = 0;
    float hubMax = 0;
    /// Scale a tyre gives its rim.
    Vector3 targetDependentScale{1, 1, 1};
    ///@}

    /// @name Stripped-body hooks
    ///@{
    std::vector<std::string> trondolSaatPasang;
    std::string pesanTrondol;
    std::string pesanPasang;
    ///@}

    /// @name Rider items
    ///@{
    Color warna{1, 1, 1, 1};
    std::string partMaterial;
    float tinggiPersen = 0;
    float gemuk = 0;
    float bahu = 0;
    float lengan = 0;
    float kaki = 0;
    float kepala = 0;
    std::string atasanBawaan;
    std::string bawahanBawaan;
    std::string rambutBawaan;
    std::string sepatuBawaan;
    std::string tasBawaan;
    ///@}

    /// True when the template path is set and the template loads.
    bool PunyaPrefab() const;
    /// The part's template (asset pack first, then built-in), cached by the loader; none without one.
    GameObject* AmbilPrefab() const;
    /// True when the part fits the bike (no list, or the bike is listed).
    bool CocokUntuk(const std::string& bikeId) const;

    static constexpr auto jsonFields() {
        using M = ModPartData;
        return std::tuple{
            jsonField("id", &M::id), jsonField("partName", &M::partName), jsonField("partType", &M::partType),
            jsonField("idLama", &M::idLama), jsonField("icon", &M::icon), jsonField("price", &M::price),
            jsonField("hargaDiamond", &M::hargaDiamond), jsonField("caraBayar", &M::caraBayar),
            jsonField("jalurPrefab", &M::jalurPrefab), jsonField("premium", &M::premium),
            jsonField("tierPremium", &M::tierPremium), jsonField("worldCupEventOnly", &M::worldCupEventOnly),
            jsonField("compatibleBikeIds", &M::compatibleBikeIds), jsonField("tipeBadan", &M::tipeBadan),
            jsonField("bisaDipakaiKarakter", &M::bisaDipakaiKarakter),
            jsonField("breketPasangan", &M::breketPasangan), jsonField("satuSisi", &M::satuSisi),
            jsonField("rodaTerukur", &M::rodaTerukur), jsonField("pusatRoda", &M::pusatRoda),
            jsonField("sumbuRoda", &M::sumbuRoda), jsonField("jariLuar", &M::jariLuar),
            jsonField("jariDalam", &M::jariDalam), jsonField("rataLateral", &M::rataLateral),
            jsonField("lebarRoda", &M::lebarRoda), jsonField("pasJariMm", &M::pasJariMm),
            jsonField("pasLebarMm", &M::pasLebarMm), jsonField("pasTumpangMm", &M::pasTumpangMm),
            jsonField("hubTerukur", &M::hubTerukur), jsonField("hubMin", &M::hubMin),
            jsonField("hubMax", &M::hubMax), jsonField("targetDependentScale", &M::targetDependentScale),
            jsonField("trondolSaatPasang", &M::trondolSaatPasang), jsonField("pesanTrondol", &M::pesanTrondol),
            jsonField("pesanPasang", &M::pesanPasang), jsonField("warna", &M::warna),
            jsonField("partMaterial", &M::partMaterial), jsonField("tinggiPersen", &M::tinggiPersen),
            jsonField("gemuk", &M::gemuk), jsonField("bahu", &M::bahu), jsonField("lengan", &M::lengan),
            jsonField("kaki", &M::kaki), jsonField("kepala", &M::kepala),
            jsonField("atasanBawaan", &M::atasanBawaan), jsonField("bawahanBawaan", &M::bawahanBawaan),
            jsonField("rambutBawaan", &M::rambutBawaan), jsonField("sepatuBawaan", &M::sepatuBawaan),
            jsonField("tasBawaan", &M::tasBawaan)};
    }
};

/// A catalogue asset: the parts of one category. Entries may be null.
struct PartDatabase {
    std::string name;
    MotorPartType category = MotorPartType::ExhaustPipe;
    std::vector<std::shared_ptr<ModPartData>> items;

    /// Reads a catalogue file: {"category": type name, "items": [parts]}. Every item
    /// takes the category as its type. None (logged) when malformed or the category is unknown.
    static std::shared_ptr<PartDatabase> DariJson(const std::string& name, std::string_view text);
};

}  // namespace zup::game
