// A spectator's moods on a bare animator: the state picks, the schedule, a missing state and
// the step back.
#include "BalapFixture.h"

#include "game/race/PenontonDaftar.h"
#include "game/race/PenontonGerak.h"
#include "platform/anim/AnimatorController.h"

namespace zup::game::test {
namespace {

// Follows one spectator from a mood to a playing state. SetSuasana sets the mood and when the next
// change is due, and Pilih draws a state of that mood and sets the time of the one after. Frames
// do the same once gantiBerikut is reached. The stepping back and the turn of the head run on game
// time beside this. The helper penonton builds a state machine of named states, with some left out
// on request.
class PenontonGerakT : public BalapTest {
protected:
    /// A spectator whose state machine has every crowd state but those left out.
    PenontonGerak* penonton(const std::vector<std::string>& tanpa = {}) {
        auto c = std::make_shared<AnimatorController>();
        c->addLayer("Base Layer");
        auto tambah = [&](const char* n) {
            if (std::find(tanpa.begin(), tanpa.end(), n) == tanpa.end()) c->addState(0, n, nullptr);
        };
        for (const char* n : PenontonDaftar::STATE_SANTAI) tambah(n);
        for (const char* n : PenontonDaftar::STATE_HEBOH) tambah(n);
        tambah(PenontonDaftar::STATE_SEDIH);
        GameObject* go = GameObject::create("Penonton_01");
        Animator* a = go->addComponent<Animator>();
        // The controller goes in before the spectator is added, because he starts a state as soon
        // as he is enabled and needs the machine by then.
        a->setRuntimeController(c);
        return go->addComponent<PenontonGerak>();
    }
};

TEST_F(PenontonGerakT, EachMoodDrawsFromItsOwnStatesAndNeverTheSameTwiceInARow) {
    PenontonGerak* g = penonton();
    EXPECT_TRUE(g->anim) << "the animator is found on its own";
    EXPECT_FALSE(g->stateKini().empty()) << "a state starts as soon as it is enabled";
    struct Kasus {
        PenontonGerak::Suasana s;
        std::vector<std::string> boleh;
    };
    const std::vector<Kasus> kasus = {
        {PenontonGerak::Suasana::Santai, {std::begin(PenontonDaftar::STATE_SANTAI), std::end(PenontonDaftar::STATE_SANTAI)}},
        {PenontonGerak::Suasana::Heboh, {std::begin(PenontonDaftar::STATE_HEBOH), std::end(PenontonDaftar::STATE_HEBOH)}},
        {PenontonGerak::Suasana::Sedih, {"Sedih"}}};
    for (const Kasus& k : kasus) {
        g->SetSuasana(k.s, true);
        std::string tadi;
        for (int i = 0; i < 60; ++i) {
            g->Pilih(false);
            const std::string kini = g->stateKini();
            EXPECT_NE(std::find(k.boleh.begin(), k.boleh.end(), kini), k.boleh.end()) << kini;
            // The first round has no earlier draw to compare with, and the sad mood has a single
            // state that can only repeat.
            if (k.boleh.size() > 1 && i > 0) {
                EXPECT_NE(kini, tadi) << "a repeat takes the next entry";
            }
            tadi = kini;
        }
        // The change after a pick: 2.5..5 s excited, 4..9 s otherwise.
        const float sisa = g->gantiBerikut() - Time::time();
        if (k.s == PenontonGerak::Suasana::Heboh) {
            EXPECT_GE(sisa, 2.5f - 1e-3f);
            EXPECT_LE(sisa, 5 + 1e-3f);
        } else {
            EXPECT_GE(sisa, 4 - 1e-3f);
            EXPECT_LE(sisa, 9 + 1e-3f);
        }
    }
}

TEST_F(PenontonGerakT, TheSameMoodKeepsTheScheduleAndAtOnceComesWithinAThirdOfASecond) {
    PenontonGerak* g = penonton();
    const float jadwal = g->gantiBerikut();
    // Asking again for the current mood must not move the schedule, or a caller that repeats it
    // often would put the next change off for ever.
    g->SetSuasana(PenontonGerak::Suasana::Santai, false);
    EXPECT_FLOAT_EQ(g->gantiBerikut(), jadwal);
    for (int i = 0; i < 20; ++i) {
        // The mood is already Santai here, yet the flag for at once still brings the change
        // forward, to 0.35 s at the latest.
        g->SetSuasana(PenontonGerak::Suasana::Santai, true);
        EXPECT_LE(g->gantiBerikut() - Time::time(), 0.35f + 1e-4f);
        EXPECT_GE(g->gantiBerikut(), Time::time());
        // A new mood without that flag comes after 0.2 to 1.2 s.
        g->SetSuasana(PenontonGerak::Suasana::Heboh, false);
        EXPECT_GE(g->gantiBerikut() - Time::time(), 0.2f - 1e-4f);
        EXPECT_LE(g->gantiBerikut() - Time::time(), 1.2f + 1e-4f);
        g->SetSuasana(PenontonGerak::Suasana::Santai, false);
    }
    // The change comes in the frames, not only when asked.
    g->SetSuasana(PenontonGerak::Suasana::Heboh, true);
    // 0.4 s is longer than the greatest delay of 0.35 s, so the change must have come without a
    // call to Pilih.
    detik(0.4f);
    const auto& heboh = PenontonDaftar::STATE_HEBOH;
    EXPECT_NE(std::find(heboh.begin(), heboh.end(), g->stateKini()), heboh.end()) << g->stateKini();
}

TEST_F(PenontonGerakT, AMissingStateWaitsTwoSecondsAndKeepsTheOldOne) {
    PenontonGerak* g = penonton({"Heboh_Joget"});
    g->SetSuasana(PenontonGerak::Suasana::Heboh, true);
    int hilang = 0;
    for (int i = 0; i < 200; ++i) {
        const std::string tadi = g->stateKini();
        g->Pilih(false);
        if (g->stateKini() == "Heboh_Joget") FAIL() << "a missing state never plays";
        // A draw that succeeds always changes the state, since none repeats in a row. An unchanged
        // state therefore means that the missing one was drawn, and the next try must be due in 2
        // s.
        if (g->stateKini() != tadi) continue;
        ++hilang;
        EXPECT_NEAR(g->gantiBerikut() - Time::time(), 2, 1e-4f);
    }
    EXPECT_GT(hilang, 0) << "the missing state was drawn at some point";

    GameObject* kosong = GameObject::create("TanpaMesin");
    kosong->addComponent<Animator>();
    PenontonGerak* k = kosong->addComponent<PenontonGerak>();
    EXPECT_NEAR(k->gantiBerikut() - Time::time(), 1, 1e-4f) << "no state machine: again in 1 s";
    EXPECT_TRUE(k->stateKini().empty());
}

TEST_F(PenontonGerakT, SteppingBackMovesAwayFlatAndOnTheSpotUsesTheStepUp) {
    PenontonGerak* g = penonton();
    g->transform().setPosition({2, 0, 0});
    // The point to back away from is at x 0, so he moves along +x by a drawn distance of 0.4 to
    // 0.8 m. Its height of 1 has no part in the direction.
    g->Mundur({0, 1, 0});
    const float langkah = g->mundurSisa();
    EXPECT_GE(langkah, 0.4f);
    EXPECT_LE(langkah, 0.8f);
    detik(1);
    EXPECT_NEAR(g->transform().position().x, 2 + langkah, 1e-3f);
    EXPECT_FLOAT_EQ(g->transform().position().y, 0) << "the height stays";
    EXPECT_FLOAT_EQ(g->mundurSisa(), 0);

    g->transform().setPosition({5, 0, 5});
    // This point is straight above him, so no flat direction is left. He stays where he is, and
    // the remaining step must still run down to 0.
    g->Mundur({5, 3, 5});
    detik(1);
    EXPECT_EQ(g->transform().position(), (Vector3{5, 0, 5}));
    EXPECT_FLOAT_EQ(g->mundurSisa(), 0);
}

TEST_F(PenontonGerakT, TheHeadTurnsInWithATargetAndOutWithout) {
    PenontonGerak* g = penonton();
    GameObject* pemain = GameObject::create("Motor");
    g->lihat = &pemain->transform();
    detik(0.2f);
    EXPECT_NEAR(g->bobotLihat(), 0.4f, 0.05f) << "2 a second";
    // 0.7 s at 2 a second would make 1.4, so the weight is held at 1.
    detik(0.5f);
    EXPECT_FLOAT_EQ(g->bobotLihat(), 1);
    // The target is still set, and the switch alone turns the head back: 0.6 s is more than the
    // half second needed from 1 to 0.
    g->pakaiLihat = false;
    detik(0.6f);
    EXPECT_FLOAT_EQ(g->bobotLihat(), 0);
}

}  // namespace
}  // namespace zup::game::test
