#pragma once
// A bike's view in a room without a room: the test picks its id, owner,
// controller and whether it is connected, and reads back every call it sends.
#include <string>
#include <vector>

#include "game/ride/BikeNetView.h"

namespace zup::game::test {

struct RecordingNetView : BikeNetView {
    int id = 5;
    bool milikSaya = true;
    int pengendali = 1;
    bool diRoom = true;
    struct Kirim {
        int ke;  // 0: everyone else
        std::string method;
        NetArray args;
    };
    std::vector<Kirim> terkirim;

    int viewId() const override { return id; }
    bool isMine() const override { return milikSaya; }
    int controllerActor() const override { return pengendali; }
    bool connectedInRoom() const override { return diRoom; }
    void sendToOthers(const std::string& m, const NetArray& a) override { terkirim.push_back({0, m, a}); }
    void sendToPlayer(int actor, const std::string& m, const NetArray& a) override { terkirim.push_back({actor, m, a}); }

    /// How many calls of a method were sent.
    int hitung(const std::string& m) const {
        int n = 0;
        for (const auto& k : terkirim) n += k.method == m;
        return n;
    }
    /// The first argument of each call of a method that carried a text first.
    std::vector<std::string> teks(const std::string& m) const {
        std::vector<std::string> out;
        for (const auto& k : terkirim)
            if (k.method == m && !k.args.empty() && k.args[0].asString()) out.push_back(*k.args[0].asString());
        return out;
    }
};

}  // namespace zup::game::test
