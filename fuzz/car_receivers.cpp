// The receivers on another player's car: the modification list and the livery
// pictures its owner (or anyone in the room) sends, and the owner's "carMod"
// property text. A shipped car listens on a view that belongs to another player;
// each input is a run of records:
//   [method byte][two-byte length][one encoded value: the arguments]
// The method byte's low bits pick the list call, the picture call or the property
// text; its top bit makes the sender a stranger instead of the owner.
#include <cstdlib>
#include <fstream>

#include "CallRecords.h"
#include "FuzzSupport.h"
#include "game/cars/CarDatabaseManager.h"
#include "game/cars/CarNetworkSync.h"
#include "game/cars/CarTemplates.h"
#include "game/cars/CarsInstall.h"
#include "game/paint/LiveryInstall.h"
#include "game/ride/BikeNetView.h"
#include "platform/fs/AppFolders.h"
#include "platform/image/ImageCodec.h"
#include "platform/net/NetCodec.h"
#include "support/ShippedContentTest.h"

using namespace zup;
using namespace zup::game;

namespace {

constexpr int kOwner = 2, kStranger = 3;

struct OthersView : BikeNetView {
    int viewId() const override { return 2101; }
    bool isMine() const override { return false; }
    int controllerActor() const override { return kOwner; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

struct Room {
    OthersView view;
    Room() {
        AppFolders::setSharedRoot(fuzz::scratchDir());
        FrameLoop::reset();
        test::openShippedContent();
        installLivery();
        installCars();
        BikeNetView::setLookup([this](const GameObject& go) -> BikeNetView* {
            return go.getComponentInParent<CarNetworkSync>(true) ? &view : nullptr;
        });
        test::playEmptyScene();
        auto* db = GameObject::create("CarDatabaseManager")->addComponent<CarDatabaseManager>();
        db->allDatabases = CarModDatabase::MuatSemua();
        fuzz::clearWorldAtExit();
    }
};

// Seeds: what an honest owner sends.
void writeSeeds(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    auto put = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    };
    std::string s;
    fuzz::writeCallRecord(s, 0, NetArray{NetValue(std::vector<std::string>{"Roofm:RakAtap", "LIVERY_Body_Halus:ACTIVE",
                                                             "COLOR_Body:#00FF00FF", "FINISH_Body:2"})});
    put("list", s);
    s.clear();
    fuzz::writeCallRecord(s, 2, NetArray{std::string("Angkut:TerpalBak||COLOR_Kap:#FF0000||FINISH_Kap:1")});
    put("property", s);
    s.clear();
    const auto jpeg = ImageCodec::encodeJpeg(pixel::Image::filled(16, 8, 200, 20, 20), 70);
    fuzz::writeCallRecord(s, 1, NetArray{NetValue(std::string("Body_Halus")), NetValue(std::vector<uint8_t>(jpeg->begin(), jpeg->end()))});
    put("picture", s);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startWritingSeedsOnAsk(writeSeeds); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    static Room* room = new Room();
    GameObject* templat = Resources::loadTemplate("CarPrefabs/PickupZup");
    if (!templat) std::abort();
    // A fresh copy each input: a copy applies one list in its life.
    GameObject* car = instantiate(*templat);
    CarNetworkSync* sync = car->getComponent<CarNetworkSync>();
    fuzz::forEachCallRecord(data, size, [&](uint8_t m, NetArray& args) {
        NetMessageInfo info;
        info.senderActor = (m & 0x80) ? kStranger : kOwner;
        info.viewId = room->view.viewId();
        switch ((m & 0x7F) % 3) {
            case 0: room->view.deliverCall(CarNetworkSync::RPC_MOD, args, info); break;
            case 1: room->view.deliverCall(CarNetworkSync::RPC_LIVERY, args, info); break;
            default:
                // The owner's property, as a copy reads it: "||"-joined entries.
                if (!args.empty() && args[0].asString()) {
                    std::vector<std::string> entri;
                    const std::string& t = *args[0].asString();
                    for (size_t a = 0, b; a <= t.size(); a = b + 2) {
                        b = t.find("||", a);
                        if (b == std::string::npos) b = t.size();
                        if (b > a) entri.push_back(t.substr(a, b - a));
                    }
                    sync->ProcessModData(&entri);
                }
        }
        FrameLoop::runFrames(1, 0.02f);
    });
    destroyImmediate(car);
    return 0;
}
