/*
 * Defines the tape settings with their defaults, their limits and their JSON names. Rapikan
 * applies the limits, Kerut combines the wrinkle fields into one factor, and jsonFields ties each
 * member to the name used by KeTeks and DariTeks. The defaults already lie within the limits,
 * except that tarikLantai starts empty and gets its five entries from Rapikan.
 */
#pragma once
// The player's tape-wrap settings: one plain record, stored per bike and sent
// to the room as its JSON text. Every read passes through Rapikan.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/json/JsonMath.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup::game {

struct BungkusLakbanSetelan {
    // Bound for each tilt component separately, from -35 to 35.
    static constexpr float MIRING = 35;
    // Bound on a pull vector's length, not on its components: {0.3, 0.3, 0} is about 0.424 long
    // and shrinks to about 0.247 on both axes.
    static constexpr float TARIK = 0.35f;
    static constexpr int TITIK_LANTAI = 5;
    static constexpr float KERUT_MAKS = 5;
    static constexpr float KERUT_UJUNG_MAKS = 5;
    // Must stay above the -1.5 threshold of AdaKerutLantai, or a floor factor clamped to this
    // minimum would read as absent.
    static constexpr float KERUT_MIN = -1;

    // Kept within 0 to 3, and gaya within 0 to 2.
    std::int32_t jenis = 0;
    std::int32_t gaya = 0;
    bool kantong = true;
    bool lantai = true;
    // Limited to a length of 0.3, as is geserLantai.
    Vector3 geserKantong{0, 0, 0};
    float skalaKantong = 1;
    float lebarKantong = 1;
    float tebalKantong = 1;
    float tinggiKantong = 1;
    Vector3 geserLantai{0, 0, 0};
    float panjangLantai = 1;
    float lebarLantai = 1;
    float tebalLantai = 1;
    std::vector<float> lekuk;
    // Tidied to between 0.15 and 1, so a stored 0 comes back as 0.15.
    float transparan = 1;
    std::int32_t jumlahLilitan = 4;
    float lebarPita = 0.07f;
    float sudutSilang = 26;
    float kerut = 1;
    std::vector<std::string> objekLilit;
    Vector2 miringKantong{0, 0};
    Vector2 miringLantai{0, 0};
    Vector3 tarikAtas{0, 0, 0};
    Vector3 tarikBawah{0, 0, 0};
    // Empty until Rapikan has run; code that indexes it by floor point has to tidy the record
    // first.
    std::vector<Vector3> tarikLantai;
    // The default lies below -1.5, which means the floor follows kerut.
    float kerutLantai = -9;
    // Multipliers on the base factor: x applies at relative height 1, y at height 0.
    Vector2 kerutUjungKantong{1, 1};
    Vector2 kerutUjungLantai{1, 1};

    /// Enforces every range in place; non-finite values take their defaults.
    void Rapikan();
    /// The floor has its own wrinkle factor.
    bool AdaKerutLantai() const { return kerutLantai > -1.5f; }
    /// Wrinkle factor of a surface (0 pocket, 1 floor, 2 extra object) at relative height f.
    float Kerut(int bagian, float f) const;

    // Does not tidy first, so a caller that changed fields by hand should run Rapikan before it.
    std::string KeTeks() const;
    /// None when the text does not read as a record; the record is tidied.
    static std::optional<BungkusLakbanSetelan> DariTeks(std::string_view teks);

    // These names are the stored and sent format: renaming one cuts the member off from text
    // written earlier, and a member left out here is lost on the way through text.
    static constexpr auto jsonFields() {
        using S = BungkusLakbanSetelan;
        return std::tuple{jsonField("jenis", &S::jenis),
                          jsonField("gaya", &S::gaya),
                          jsonField("kantong", &S::kantong),
                          jsonField("lantai", &S::lantai),
                          jsonField("geserKantong", &S::geserKantong),
                          jsonField("skalaKantong", &S::skalaKantong),
                          jsonField("lebarKantong", &S::lebarKantong),
                          jsonField("tebalKantong", &S::tebalKantong),
                          jsonField("tinggiKantong", &S::tinggiKantong),
                          jsonField("geserLantai", &S::geserLantai),
                          jsonField("panjangLantai", &S::panjangLantai),
                          jsonField("lebarLantai", &S::lebarLantai),
                          jsonField("tebalLantai", &S::tebalLantai),
                          jsonField("lekuk", &S::lekuk),
                          jsonField("transparan", &S::transparan),
                          jsonField("jumlahLilitan", &S::jumlahLilitan),
                          jsonField("lebarPita", &S::lebarPita),
                          jsonField("sudutSilang", &S::sudutSilang),
                          jsonField("kerut", &S::kerut),
                          jsonField("objekLilit", &S::objekLilit),
                          jsonField("miringKantong", &S::miringKantong),
                          jsonField("miringLantai", &S::miringLantai),
                          jsonField("tarikAtas", &S::tarikAtas),
                          jsonField("tarikBawah", &S::tarikBawah),
                          jsonField("tarikLantai", &S::tarikLantai),
                          jsonField("kerutLantai", &S::kerutLantai),
                          jsonField("kerutUjungKantong", &S::kerutUjungKantong),
                          jsonField("kerutUjungLantai", &S::kerutUjungLantai)};
    }
};

}  // namespace zup::game
