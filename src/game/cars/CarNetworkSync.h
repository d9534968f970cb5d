#pragma once
// What other players see of a car in a room: the owner publishes the car's
// modification list (parts, livery slots in use, paint colours and finishes)
// as a player property and a buffered call, and its livery pictures as buffered
// calls; every other copy applies the first list that reaches it and every
// picture that passes the guard. Offline, or without a view id, it does nothing.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ride/BikeNetView.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/image/Image.h"

namespace zup {
class NetClient;
}

namespace zup::game {

class CarColorLoader;
class CarLiveryLoader;
class CarModManager;

class CarNetworkSync : public Behaviour {
public:
    static constexpr const char* CAR_MOD_KEY = "carMod";
    static constexpr const char* RPC_MOD = "RPC_TerimaCarMod";
    static constexpr const char* RPC_LIVERY = "RPC_TerimaCarLivery";
    static constexpr int LIVERY_MAX_SIZE = 512;
    static constexpr int LIVERY_JPG_QUALITY = 70;


    void start() override;
    void update() override;
    void onDestroy() override;

    std::optional<std::vector<std::string>> BuildModData() const;
    void SendModData();
    void ProcessModData(const std::vector<std::string>* data);
    void RPC_TerimaCarMod(const NetArray& args, const NetMessageInfo& info);
    void RPC_TerimaCarLivery(const NetArray& args, const NetMessageInfo& info);
    static std::optional<std::string> LoadAndCompress(const std::string& path);
    static pixel::Image Resize(const pixel::Image& sumber, int sisi);
    static std::pair<int, int> UkuranBaru(int w, int h, int sisi);

    bool Terkirim() const { return _sent; }
    bool Diterima() const { return _received; }

private:
    bool _sent = false;
    bool _received = false;
    bool _loadStarted = false;
    bool mulai_ = false;
    std::map<std::string, std::string> _liveryCache;
    BikeViewCalls calls_;
    static constexpr float _wait03 = 0.3f, _wait1 = 1, _wait15 = 1.5f, _wait2 = 2, _wait3 = 3;

    CarModManager* manager() const;
    CarColorLoader* warna() const;
    CarLiveryLoader* livery() const;
    BikeNetView* view() const;
    NetClient* klien() const;
    void ikat();
    std::optional<std::vector<std::string>> propertiPemilik() const;
    Routine KirimLivery();
    Routine BacaPemilik();
    Routine KirimKePendatang(int aktor);
};

/// Turns another player's copy of a car into a passive puppet, and makes sure the car
/// carries its sync and livery loader.
class CarNetworkSetup : public Behaviour {
public:
    void awake() override;
    void start() override;
    bool Boneka() const { return boneka_; }

private:
    bool boneka_ = false;
};

}  // namespace zup::game
