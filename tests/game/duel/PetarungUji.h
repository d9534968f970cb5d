#pragma once
// Fighters of one client on small fixtures: each fighter's view says who owns
// it and keeps what it sent, so a test reads the calls without a room.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/duel/FightController.h"
#include "game/duel/FightHealth.h"
#include "game/online/PenjagaRPC.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {

constexpr int kSaya = 1, kLawan = 2, kLain = 3;

/// A fighter's view on this client: who owns it and what it sent.
class PetarungView : public BikeNetView {
public:
    PetarungView(int id, int pemilik) : id_(id), pemilik_(pemilik) {}
    struct Kirim {
        int ke;  ///< 0 for the others
        std::string method;
        NetArray args;
    };
    std::vector<Kirim> terkirim;
    int viewId() const override { return id_; }
    bool isMine() const override { return pemilik_ == kSaya; }
    int controllerActor() const override { return pemilik_; }
    void sendToOthers(const std::string& m, const NetArray& a) override { terkirim.push_back({0, m, a}); }
    void sendToPlayer(int actor, const std::string& m, const NetArray& a) override { terkirim.push_back({actor, m, a}); }
    int jumlah(const std::string& m) const {
        return int(std::count_if(terkirim.begin(), terkirim.end(), [&](const Kirim& k) { return k.method == m; }));
    }
    /// The text arguments of every call of that name, in order.
    std::vector<std::string> nama(const std::string& m) const {
        std::vector<std::string> out;
        for (const Kirim& k : terkirim)
            if (k.method == m && !k.args.empty())
                if (const std::string* s = k.args[0].asString()) out.push_back(*s);
        return out;
    }

private:
    int id_, pemilik_;
};

/// One client's scene in a brawl room "uji", with a lookup from each fighter object to its view.
class PetarungUji : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    void siapkan(const std::string& tag) {
        startGameTest(tag);
        PreferenceStore::shared().deleteAll();
        PenjagaRPC::reset();
        FightHealth::ResetShared();
        FightController::ResetShared();
        FightController::RoomSaatIni = [this]() -> const NetRoom* { return adaRoom_ ? &room_ : nullptr; };
        room_.name = "uji";
        room_.customProperties["Rusuh"] = NetValue(true);
        BikeNetView::setLookup([this](const GameObject& go) -> BikeNetView* {
            const auto it = views_.find(go.instanceId());
            return it == views_.end() ? nullptr : it->second.get();
        });
        playEmptyScene("UjiTawuran");
    }
    void TearDown() override {
        FrameLoop::reset();
        BikeNetView::setLookup(nullptr);
        FightController::RoomSaatIni = nullptr;
        FightController::ResetShared();
        PreferenceStore::shared().deleteAll();
    }
    /// An object at the point facing the yaw (degrees; 0 looks along +z) with its view.
    GameObject& badan(int id, int pemilik, Vector3 di, float yaw) {
        GameObject* go = GameObject::create("Petarung" + std::to_string(id));
        go->transform().setPosition(di);
        go->transform().setRotation(Quaternion::euler(0, yaw, 0));
        views_[go->instanceId()] = std::make_unique<PetarungView>(id, pemilik);
        return *go;
    }
    PetarungView& view(const Component& c) { return *views_[c.gameObject().instanceId()]; }
    static void jalan(float detik) { FrameLoop::runFrames(std::max(1, int(detik / kDt + 0.5f)), kDt); }

    NetRoom room_;
    bool adaRoom_ = true;
    std::map<int, std::unique_ptr<PetarungView>> views_;
};

}  // namespace zup::game::test
