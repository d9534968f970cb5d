// Underbones, brackets and gear levers of other bikes: the garage's lists, the line-up table and
// the line-up of a part made for another bike; and the settings records of the three parts: their
// text form, what a stored, received or previewed record gives, and the room's form.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/ModPartData.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/fitment/UnderBoneLintas.h"
#include "game/fitment/UnderBoneSetelan.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

using T = MotorPartType;
using L = UnderBoneLintas;
using S = UnderBoneSetelan;

// Counts log lines, not occurrences: the comparison adds 0 or 1 per line, so a line holding the
// text twice still counts once.
int jumlahBaris(const LogCapture& log, const std::string& teks) {
    int n = 0;
    for (const LogLine& l : log.lines()) n += l.text.find(teks) != std::string::npos;
    return n;
}

// A view that reports itself as not ours. The lookup in the last test hands it out for one bike,
// which makes that bike another player's copy. Both send methods are empty, so nothing goes out
// through it.
struct ViewLain : BikeNetView {
    int viewId() const override { return 9; }
    bool isMine() const override { return false; }
    int controllerActor() const override { return 2; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

// The list switch, loaded table, preview, preference store, save hook and view lookup are all
// shared static state. The fixture therefore puts them back on both sides of a test, so that a
// test which stops at a failed assertion leaves nothing for the next one.
class UnderBoneList : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-fitment-test-");
        Resources::reset();
        PreferenceStore::shared().deleteAll();
        // Counts the save requests. The lambda holds this fixture's pointer, so TearDown has to
        // clear the hook before the fixture is destroyed.
        CatalogueServices::mintaSimpan = [this] { ++simpan; };
        // The table is loaded once and then kept, so without this a test could run on the rows of
        // the one before it.
        L::Reset();
        L::Aktif = true;
        S::HapusPratinjau();
    }
    void TearDown() override {
        S::HapusPratinjau();
        L::Reset();
        L::Aktif = true;
        CatalogueServices::mintaSimpan = nullptr;
        // The lookup set in the last test captures a pointer to that test's bike object, so it
        // must not outlive the test.
        BikeNetView::setLookup(nullptr);
        PreferenceStore::shared().deleteAll();
        Resources::reset();
        FrameLoop::reset();
    }
    static PreferenceStore& prefs() { return PreferenceStore::shared(); }

    // Makes a catalogue record and returns a plain pointer to it. The shared pointer kept in the
    // fixture owns the record, so the address stays good for the whole test even when the vector
    // grows. Without a name, the id serves as the name, and an empty bike list means the part fits
    // every bike.
    const ModPartData* rec(const std::string& id, T tipe, std::vector<std::string> motor, std::string nama = {}) {
        auto p = std::make_shared<ModPartData>();
        p->id = id;
        p->partType = tipe;
        p->partName = nama.empty() ? id : nama;
        p->compatibleBikeIds = std::move(motor);
        simpanan.push_back(p);
        return p.get();
    }
    // Turns a result into ids, so that a failed comparison prints readable text. It reads every
    // pointer, so a filter that let a null entry through would crash here.
    static std::vector<std::string> ids(const std::vector<const ModPartData*>& v) {
        std::vector<std::string> out;
        for (auto* p : v) out.push_back(p->id);
        return out;
    }
    // Registers a table text under the name the line-up code loads. Call it before the first use
    // of the table in a test, or after L::Reset(), because a table already loaded is not replaced.
    static void tabel(const std::string& teks) { Resources::add(L::RESOURCE, std::make_shared<TextAsset>(teks)); }
    static MotorModManager* motor(const std::string& id) {
        GameObject* go = GameObject::create("Motor_" + id);
        auto* mm = go->addComponent<MotorModManager>();
        mm->motorIDString = id;
        return mm;
    }

    // Owner of every record made by rec(); the tests themselves hold plain pointers.
    std::vector<std::shared_ptr<ModPartData>> simpanan;
    int simpan = 0;
};

TEST_F(UnderBoneList, TheListShowsOwnPartsThenOtherBikesDefaultsByNameAndReferenceBracketsWhenNeeded) {
    const ModPartData* semua = rec("UNDER_BONE_RACING", T::Under_Bone, {}, "Racing");
    const ModPartData* ubJup = rec("UnderBoneDefault_JUPITERZ", T::Under_Bone, {"JUPITERZ"}, "Jupiter");
    // The small first letter is deliberate. By character code "Supra" would come before "rx king";
    // ignoring case puts "rx king" first, as the expected list has it.
    const ModPartData* ubRx = rec("UnderBoneDefault_RXKING", T::Under_Bone, {"RXKING"}, "rx king");
    const ModPartData* ubSup = rec("UnderBoneDefault_SUPRA", T::Under_Bone, {"SUPRA"}, "Supra");
    // Made for RX King but without a default's id, so it may appear in RX King's own list and
    // nowhere else.
    const ModPartData* ubLain = rec("UB_KHUSUS_RX", T::Under_Bone, {"RXKING"}, "Khusus");
    // The null entry must be skipped. The defaults are out of name order, so the expected lists
    // can tell parts that keep list order from parts that are sorted.
    const std::vector<const ModPartData*> ub = {semua, nullptr, ubRx, ubSup, ubJup, ubLain};
    // Own parts (the universal one too) in list order; other defaults by name ignoring case;
    // another bike's part that is no default never.
    EXPECT_EQ(ids(L::Saring(ub, T::Under_Bone, "JUPITERZ")),
              (std::vector<std::string>{"UNDER_BONE_RACING", "UnderBoneDefault_JUPITERZ", "UnderBoneDefault_RXKING",
                                        "UnderBoneDefault_SUPRA"}));
    // The three own parts keep their places, with the special one after the default. Jupiter then
    // comes before Supra although the input has them the other way round, so the second group
    // really is sorted.
    EXPECT_EQ(ids(L::Saring(ub, T::Under_Bone, "RXKING")),
              (std::vector<std::string>{"UNDER_BONE_RACING", "UnderBoneDefault_RXKING", "UB_KHUSUS_RX",
                                        "UnderBoneDefault_JUPITERZ", "UnderBoneDefault_SUPRA"}));

    // Fits every bike through its empty bike list, yet does not count as a real bracket. RX King,
    // which has just this and a default, therefore still gets the reference brackets.
    const ModPartData* tanpa = rec("TanpaBreket_UnderBone", T::Breket_UnderBone, {});
    const ModPartData* bJup = rec("Breket_UnderBoneDefault_JUPITERZ", T::Breket_UnderBone, {"JUPITERZ"}, "b jupiter");
    const ModPartData* bRx = rec("Breket_UnderBoneDefault_RXKING", T::Breket_UnderBone, {"RXKING"}, "B RX");
    const ModPartData* racing = rec("Breket_UnderBone_Racing", T::Breket_UnderBone, {"JUPITERZ"}, "Racing");
    const ModPartData* hitam = rec("Breket_UnderBone_Vario125", T::Breket_UnderBone, {"VARIO125"}, "Hitam");
    const ModPartData* hitam2 = rec("Breket_UnderBoneTebal_Vario125", T::Breket_UnderBone, {"VARIO125"}, "hitam tebal");
    // The reference bracket appears twice in the input, so a filter that does not check for
    // duplicates would show it twice in the RX King list.
    const std::vector<const ModPartData*> br = {tanpa, bJup, bRx, racing, hitam, hitam2, hitam};
    // A real bracket of its own: no reference brackets.
    EXPECT_EQ(ids(L::Saring(br, T::Breket_UnderBone, "JUPITERZ")),
              (std::vector<std::string>{"TanpaBreket_UnderBone", "Breket_UnderBoneDefault_JUPITERZ",
                                        "Breket_UnderBone_Racing", "Breket_UnderBoneDefault_RXKING"}));
    // Only the empty bracket and a default: the reference brackets too, each once.
    EXPECT_EQ(ids(L::Saring(br, T::Breket_UnderBone, "RXKING")),
              (std::vector<std::string>{"TanpaBreket_UnderBone", "Breket_UnderBoneDefault_RXKING",
                                        "Breket_UnderBoneDefault_JUPITERZ", "Breket_UnderBone_Vario125",
                                        "Breket_UnderBoneTebal_Vario125"}));

    // The gear-lever list adds only gear-lever defaults (a bracket default in it is another type).
    const ModPartData* pJup = rec("PersnelingDefault_JUPITERZ", T::Persneling, {"JUPITERZ"});
    const ModPartData* pRx = rec("PersnelingDefault_RXKING", T::Persneling, {"RXKING"});
    // A part of another bike whose id is not a default's, so it stays out of Jupiter's list.
    const ModPartData* pRacing = rec("PERSNELING_RACING", T::Persneling, {"CBR250RR"});
    // The record has the gear-lever type but an underbone default's id. It stays out because the
    // id must mark a default of the same type as the list.
    const ModPartData* salah = rec("UnderBoneDefault_X", T::Persneling, {"X"});
    EXPECT_EQ(ids(L::Saring({pJup, pRx, pRacing, salah}, T::Persneling, "JUPITERZ")),
              (std::vector<std::string>{"PersnelingDefault_JUPITERZ", "PersnelingDefault_RXKING"}));

    // Other types, and the feature switched off: the bike's own parts only.
    EXPECT_EQ(ids(L::Saring(ub, T::Silencer, "JUPITERZ")),
              (std::vector<std::string>{"UNDER_BONE_RACING", "UnderBoneDefault_JUPITERZ"}));
    // RX King still has no real bracket of its own, so the missing reference brackets and the
    // missing Jupiter default are both due to the switch.
    L::Aktif = false;
    EXPECT_EQ(ids(L::Saring(br, T::Breket_UnderBone, "RXKING")),
              (std::vector<std::string>{"TanpaBreket_UnderBone", "Breket_UnderBoneDefault_RXKING"}));
    // An empty input gives an empty result, here with the switch still off.
    EXPECT_TRUE(L::Saring({}, T::Under_Bone, "RXKING").empty());
}

TEST_F(UnderBoneList, FamiliesAndBikesOfAPart) {
    const ModPartData* hitam = rec("Breket_UnderBone_Vario125", T::Breket_UnderBone, {"VARIO125"});
    // Belongs to the reference bike like the bracket above and differs from it in being a default,
    // which alone rules it out as a reference and as a real bracket.
    const ModPartData* bawaanHitam = rec("Breket_UnderBoneDefault_Vario125", T::Breket_UnderBone, {"VARIO125"});
    const ModPartData* tanpa = rec("TanpaBreket_UnderBone", T::Breket_UnderBone, {});
    const ModPartData* semua = rec("UNDER_BONE_RACING", T::Under_Bone, {});
    EXPECT_TRUE(L::HitamAcuan(hitam));
    EXPECT_FALSE(L::HitamAcuan(bawaanHitam)) << "a default is never the reference";
    EXPECT_TRUE(L::Bawaan(bawaanHitam));
    EXPECT_TRUE(L::BreketAsli(hitam));
    EXPECT_FALSE(L::BreketAsli(tanpa));
    EXPECT_FALSE(L::BreketAsli(bawaanHitam));
    EXPECT_TRUE(L::DariMotorLain(hitam, "JUPITERZ"));
    EXPECT_FALSE(L::DariMotorLain(hitam, "VARIO125"));
    EXPECT_FALSE(L::DariMotorLain(semua, "JUPITERZ")) << "an empty bike list fits every bike";
    EXPECT_TRUE(L::Cocok(semua, "JUPITERZ"));
    // The cast gives the braced list its element type; a bare nullptr would make p a nullptr_t.
    // Each query must answer false for a missing part instead of reading it.
    for (const ModPartData* p : {static_cast<const ModPartData*>(nullptr)}) {
        EXPECT_FALSE(L::Bawaan(p));
        EXPECT_FALSE(L::HitamAcuan(p));
        EXPECT_FALSE(L::DariMotorLain(p, "X"));
    }
    // Two sets of types: underbones and brackets are lined up, while the lists of other bikes'
    // parts also take in gear levers. The line-up cases below rely on that difference.
    EXPECT_TRUE(L::Tipe(T::Under_Bone) && L::Tipe(T::Breket_UnderBone) && !L::Tipe(T::Persneling));
    EXPECT_TRUE(L::TipeDaftar(T::Persneling) && !L::TipeDaftar(T::Silencer));
}

TEST_F(UnderBoneList, APartMadeForAnotherBikeIsLinedUpByTheTwoBikesRows) {
    // The first quaternion is a 90 degree turn about y and the third row's is 30 degrees about x
    // (0.258819 is the sine of 15). RX King has two rows with different sizes, so the result shows
    // which one counts. The fourth row has no rotation, which acts as no turn.
    tabel(R"({"baris": [{"motor": "JUPITERZ", "rot": {"x": 0, "y": 0.7071068, "z": 0, "w": 0.7071068}, "skala": 2},
                        {"motor": "RXKING", "rot": {"x": 0, "y": 0, "z": 0, "w": 1}, "skala": 1.5},
                        {"motor": "RXKING", "rot": {"x": 0.258819, "y": 0, "z": 0, "w": 0.9659258}, "skala": 1},
                        {"motor": "NOL", "skala": 0}, {"skala": 3}]})");
    // For a case that is not lined up, the rotation and size are fillers and are not compared.
    struct Kasus {
        const char* motor;
        T tipe;
        std::vector<std::string> untuk;
        bool diratakan;
        Quaternion rot;
        float skala;
    };
    // The target bike's turn is undone first and the source bike's applied after it. The order
    // matters, since turns about different axes do not commute.
    const Quaternion dariRx = Quaternion::inverse(Quaternion::euler(0, 90, 0)) * Quaternion::euler(30, 0, 0);
    // The first case gives 1 / 2 = 0.5; RX King's earlier row would have given 1.5 / 2 = 0.75. In
    // the last case the target size is 0, and the divisor is held at 0.000001 instead, so the
    // result is 2 / 0.000001, about two million, and not infinity.
    const Kasus kasus[] = {
        // The later of RX King's two rows; target JUPITERZ: rot⁻¹ · source, source / target size.
        {"JUPITERZ", T::Under_Bone, {"RXKING"}, true, dariRx, 0.5f},
        {"JUPITERZ", T::Breket_UnderBone, {"RXKING", "JUPITERZ"}, false, {}, 1},  // made for this bike too
        {"JUPITERZ", T::Persneling, {"RXKING"}, false, {}, 1},                     // gear levers never
        {"JUPITERZ", T::Under_Bone, {}, false, {}, 1},                             // every bike's part
        {"JUPITERZ", T::Under_Bone, {"SUPRA", "RXKING"}, false, {}, 1},            // the first has no row
        {"SUPRA", T::Under_Bone, {"RXKING"}, false, {}, 1},                         // this bike has none
        {"NOL", T::Under_Bone, {"JUPITERZ"}, true, Quaternion::euler(0, 90, 0), 2.0f / 0.000001f},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(std::string(k.motor) + " " + std::string(NamaTipe(k.tipe)) + " " +
                     (k.untuk.empty() ? std::string("-") : k.untuk.front()));
        // Each case gets a new bike and part, so no pose carries over from the case before.
        MotorModManager* mm = motor(k.motor);
        ModSlot slot;
        slot.partType = k.tipe;
        GameObject* obj = GameObject::create("Part", &mm->transform());
        // Starts away from the origin, because lining up sets the local position to zero and a
        // part left alone must keep this offset.
        obj->transform().setLocalPosition({0.1f, 0.2f, 0.3f});
        const ModPartData* p = rec("P", k.tipe, k.untuk);
        L::Ratakan(mm, &slot, p, obj);
        const Transform& t = obj->transform();
        if (!k.diratakan) {
            EXPECT_NEAR(t.localPosition().x, 0.1f, 1e-6) << "left where it was";
            EXPECT_NEAR(t.localScale().x, 1, 1e-6);
            continue;
        }
        EXPECT_NEAR(t.localPosition().magnitude(), 0, 1e-6);
        EXPECT_LT(Quaternion::angle(t.localRotation(), k.rot), 0.01f);
        // Compared as a ratio. Near two million neighbouring floats are 0.125 apart, so an
        // absolute tolerance that suits 0.5 would be meaningless for the last case.
        EXPECT_NEAR(t.localScale().y / k.skala, 1, 1e-5);
    }
    // The same pairing as the first case, which would scale the part to 0.5; with the switch off
    // it stays at 1.
    L::Aktif = false;
    MotorModManager* mm = motor("JUPITERZ");
    ModSlot slot;
    slot.partType = T::Under_Bone;
    GameObject* obj = GameObject::create("Part", &mm->transform());
    L::Ratakan(mm, &slot, rec("P", T::Under_Bone, {"RXKING"}), obj);
    EXPECT_NEAR(obj->transform().localScale().x, 1, 1e-6) << "switched off";
}

TEST_F(UnderBoneList, TheTableIsLoadedOnceAndABrokenOneIsReportedOnceAndNeverRetried) {
    LogCapture log;
    // Row B has text where a number belongs, and reading stops there. A is kept, B is dropped, and
    // C is lost although nothing is wrong with it, which gives a size of 1.
    tabel(R"({"baris": [{"motor": "A", "skala": 2}, {"motor": "B", "skala": "besar"}, {"motor": "C"}]})");
    EXPECT_EQ(L::Peta().size(), 1u) << "the rows before the fault stay";
    EXPECT_EQ(L::Peta().at("A").skala, 2);
    EXPECT_EQ(jumlahBaris(log, "[UnderBoneLintas] data rusak: "), 1);
    // This text is sound, but the earlier attempt counts as the load. Replacing the resource has
    // no effect until L::Reset().
    tabel(R"({"baris": [{"motor": "Z"}]})");
    EXPECT_EQ(L::Peta().size(), 1u) << "never loaded again in the run";
    EXPECT_EQ(jumlahBaris(log, "[UnderBoneLintas] data rusak: "), 1);

    L::Reset();
    // Here the text is not JSON at all, so no row survives. The capture still holds the first
    // report, hence the count of 2 below.
    tabel("{ nope");
    EXPECT_TRUE(L::Peta().empty());
    EXPECT_EQ(jumlahBaris(log, "[UnderBoneLintas] data rusak: "), 2);
    L::Reset();
    Resources::reset();
    // An empty folder as the content root, with the registered texts dropped as well, leaves no
    // place where a table could be found. The result must be an empty map and not an exception.
    const auto kosong = std::filesystem::temp_directory_path() / "zup-underbone-tanpa-isi";
    std::filesystem::create_directories(kosong);
    Resources::setContentRoot(kosong.string());
    EXPECT_TRUE(L::Peta().empty()) << "no table: parts are fitted without line-up";
}

// --- Settings ---------------------------------------------------------------------------------

TEST_F(UnderBoneList, SettingsTextsReadClampedOrNotAtAll) {
    // Expected values for four of the record's fields. After the version, the first piece is
    // samping, the second naik, the fourth putar, the seventh skala and the eighth tengah.
    struct Kasus {
        const char* teks;
        bool terbaca;
        float samping, putar, skala, tengah;
    };
    // The two clamped cases show the limits: samping and tengah stay within 0.15 either way, putar
    // within 60 either way, and skala between 0.5 and 1.5. An unreadable record yields the
    // defaults, where skala is 1 and not 0.
    const Kasus kasus[] = {
        {"1|0|0|0|0|0|0|1", true, 0, 0, 1, 0},  // eight pieces: the defaults, no centre
        {"2|0|0|0|0|0|0|1|0", false, 0, 0, 1, 0},
        {"1|0|0|x|0|0|0|1|0", false, 0, 0, 1, 0},
        {"1|0|0|0|0|0|0", false, 0, 0, 1, 0},
        {"1|0.5|0|0|90|0|0|3|0.2", true, 0.15f, 60, 1.5f, 0.15f},
        {"1|-0.5|0|0|-90|0|0|0.1|-0.2", true, -0.15f, -60, 0.5f, -0.15f},
        {" 1|0.01|0|0|5|0|0|1|0", false, 0, 0, 1, 0},          // the version is exactly "1"
        {"1| 0.01 |0|0|5e0|0|0|1|0|extra", true, 0.01f, 5, 1, 0},  // white space, exponent, a tenth piece
        {"1|0.01|0|0|0|0|0|1|tengah", true, 0.01f, 0, 1, 0},   // a centre that does not read is 0
        // Not-a-number and the infinities would pass every clamp into the part's pose.
        {"1|NaN|0|0|0|0|0|1|0", false, 0, 0, 1, 0},
        {"1|0|0|0|Infinity|0|0|1|0", false, 0, 0, 1, 0},
        {"1|0|0|0|0|0|0|-Infinity|0", false, 0, 0, 1, 0},
        // The last field alone falls back, as any centre that does not read.
        {"1|0.01|0|0|0|0|0|1|NaN", true, 0.01f, 0, 1, 0},
        {"1|0.01|0|0|0|0|0|1|-Infinity", true, 0.01f, 0, 1, 0},
        {"", false, 0, 0, 1, 0},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.teks);
        S::Isi s;
        // A value no record can give, so a failed read that left the target untouched would be
        // noticed. The expected result of a failure is the defaults, not the old content.
        s.samping = 9;
        EXPECT_EQ(S::Baca(k.teks, s), k.terbaca);
        EXPECT_FLOAT_EQ(s.samping, k.samping);
        EXPECT_FLOAT_EQ(s.putar, k.putar);
        EXPECT_FLOAT_EQ(s.skala, k.skala);
        EXPECT_FLOAT_EQ(s.tengah, k.tengah);
        // The written text is compared with itself after one more round and not with the input,
        // because clamping and number forms such as 5e0 change the text the first time.
        if (k.terbaca) {
            // Read and written again, a record writes the same text.
            S::Isi lagi;
            ASSERT_TRUE(S::Baca(S::Tulis(s), lagi));
            EXPECT_EQ(S::Tulis(lagi), S::Tulis(s));
        }
    }
    S::Isi s;
    s.samping = 0.01f;
    s.putar = 5;
    // Writing puts out all nine pieces with the centre last, even though reading also accepts a
    // record of eight.
    EXPECT_EQ(S::Tulis(s), "1|0.01|0|0|5|0|0|1|0");
    s = S::Kosong();
    EXPECT_TRUE(s.Bawaan());
    // The default test allows a little rounding: a size off by 0.0000005 still counts as default,
    // one off by 0.00001 does not.
    s.skala = 1.0000005f;
    EXPECT_TRUE(s.Bawaan());
    s.skala = 1.00001f;
    EXPECT_FALSE(s.Bawaan());
    s = S::Kosong();
    s.tengah = 0.001f;
    EXPECT_FALSE(s.Bawaan());
    EXPECT_EQ(S::SisiDari(T::Breket_UnderBone), "B");
    EXPECT_EQ(S::SisiDari(T::Persneling), "P");
    EXPECT_EQ(S::SisiDari(T::Under_Bone), "U");
    // A type that is neither bracket nor gear lever falls through to the underbone side, so
    // callers must not take "U" as proof of an underbone.
    EXPECT_EQ(S::SisiDari(T::Silencer), "U");
    EXPECT_EQ(S::Kunci("JUPITERZ", "U"), "UBSET_JUPITERZ_U");
}

TEST_F(UnderBoneList, StoredRecordsAndTheRoomsForm) {
    S::Isi s;
    s.naik = 0.02f;
    S::Simpan("JUPITERZ", "U", s);
    EXPECT_EQ(prefs().getString("UBSET_JUPITERZ_U"), "1|0|0.02|0|0|0|0|1|0");
    // Saving the defaults removes the key left by the save above. It still asks for a save, since
    // the removal has to be kept too, which makes the count 2.
    S::Simpan("JUPITERZ", "U", S::Kosong());
    EXPECT_FALSE(prefs().hasKey("UBSET_JUPITERZ_U")) << "the defaults are never stored";
    EXPECT_EQ(simpan, 2);
    // No value at all, as opposed to an empty text: on the receiving end an empty text would clear
    // what was received.
    EXPECT_FALSE(S::DataJaringan("JUPITERZ")) << "a bike without keys sends nothing";
    EXPECT_FALSE(S::DataJaringan(""));

    // Sent as stored, in the order U, B, P; an unreadable side is left out.
    prefs().setString("UBSET_JUPITERZ_P", "1|0|0.005|0|0|0|0|1|0");
    prefs().setString("UBSET_JUPITERZ_B", "1|NaN|0|0|0|0|0|1|0");
    // The size is written as 1.00 on purpose. If the record were parsed and written again before
    // sending, it would arrive as 1.
    prefs().setString("UBSET_JUPITERZ_U", "1|0.01|0|0|5|0|0|1.00|0");
    EXPECT_EQ(S::DataJaringan("JUPITERZ").value_or("-"), "U=1|0.01|0|0|5|0|0|1.00|0;P=1|0|0.005|0|0|0|0|1|0");
    S::Isi b;
    // A leftover value, to show that the failed read resets the record.
    b.samping = 3;
    EXPECT_FALSE(S::BacaTersimpan("JUPITERZ", "B", b)) << "an unreadable stored record is the defaults";
    EXPECT_TRUE(b.Bawaan());

    // Received: only well-formed entries; a later one for a side replaces an earlier one.
    GameObject* go = GameObject::create("Salinan");
    auto* j = go->addComponent<UnderBoneSetelanJaringan>();
    // One good entry, one with an empty side and one without an equals sign. The last two are
    // dropped without spoiling the first, so the count is 1.
    j->IsiDari("B=1|0|0|0|0|0|0|1|0;=1|0|0|0|0|0|0|1|0;P");
    EXPECT_EQ(j->Jumlah(), 1u);
    // Each call replaces the whole set: B from the call above is gone, P is skipped for its
    // infinity, and the two U entries share one place. U and X remain, which makes 2.
    j->IsiDari("U=1|0.01|0|0|0|0|0|1|0;U=1|0.02|0|0|0|0|0|1|0;P=1|Infinity|0|0|0|0|0|1|0;X=1|0|0|0|0|0|0|1|0");
    EXPECT_FLOAT_EQ(j->Ambil("U").samping, 0.02f);
    EXPECT_TRUE(j->Ambil("P").Bawaan()) << "a non-finite entry is skipped";
    EXPECT_EQ(j->Jumlah(), 2u) << "other side texts are kept, never asked for";
    EXPECT_TRUE(j->Ambil("").Bawaan());
    j->IsiDari("");
    EXPECT_EQ(j->Jumlah(), 0u) << "an empty text drops every received value";
}

TEST_F(UnderBoneList, TheRecordInForcePreviewThenReceivedThenStoredOnOwnBikes) {
    prefs().setString("UBSET_JUPITERZ_U", "1|0.01|0|0|0|0|0|1|0");
    prefs().setString("UBSET_JUPITERZ_B", "1|0.03|0|0|0|0|0|1|0");
    // Both bikes have the same id and so the same store keys. Whatever differs between them below
    // comes from ownership, not from the id.
    MotorModManager* milik = motor("JUPITERZ");
    MotorModManager* lain = motor("JUPITERZ");
    // Static, because the lookup hands out its address and stays set until TearDown, after the
    // locals of this body are gone.
    static ViewLain view;
    GameObject* objekLain = &lain->gameObject();
    // A bike without a view gets null and counts as our own, so its records come from the store.
    BikeNetView::setLookup([objekLain](const GameObject& g) -> BikeNetView* { return &g == objekLain ? &view : nullptr; });

    EXPECT_FLOAT_EQ(S::Ambil(milik, "U").samping, 0.01f);
    EXPECT_TRUE(S::Ambil(lain, "U").Bawaan()) << "another player's copy never reads our store";
    EXPECT_TRUE(S::Ambil(nullptr, "U").Bawaan());
    // Brings a record for P alone. U of this bike must stay at the defaults and not fall back to
    // the 0.01 in the store.
    S::TerimaJaringan(objekLain, "P=1|0|0.005|0|0|0|0|1|0");
    EXPECT_FLOAT_EQ(S::Ambil(lain, "P").naik, 0.005f);
    EXPECT_TRUE(S::Ambil(lain, "U").Bawaan()) << "only what was received";

    // A preview of one side of one bike wins there, received values included; no other side.
    S::Isi pra;
    // Uses a field that is zero in the stored and received records, so a nonzero maju can come
    // from the preview alone.
    pra.maju = 0.1f;
    S::SetPratinjau(&milik->transform(), "B", pra);
    EXPECT_FLOAT_EQ(S::Ambil(milik, "B").maju, 0.1f);
    EXPECT_FLOAT_EQ(S::Ambil(milik, "U").samping, 0.01f) << "a preview of B leaves U";
    EXPECT_FLOAT_EQ(S::Ambil(lain, "B").maju, 0) << "another bike";
    S::SetPratinjau(&lain->transform(), "P", pra);
    EXPECT_FLOAT_EQ(S::Ambil(lain, "P").maju, 0.1f);
    // Dropping the preview brings back the received value on one bike and the stored one on the
    // other, so previewing overwrites neither.
    S::HapusPratinjau();
    EXPECT_FLOAT_EQ(S::Ambil(lain, "P").naik, 0.005f);
    EXPECT_FLOAT_EQ(S::Ambil(milik, "B").samping, 0.03f);
}

}  // namespace
}  // namespace zup::game::test
