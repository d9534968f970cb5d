#pragma once
// Puts a car's livery pictures on its marked surfaces: the player's saved ones
// for a car id, or pictures another player's car received.
#include <memory>
#include <string>

#include "game/paint/LiveryType.h"
#include "platform/core/Component.h"

namespace zup {
class Texture;
}

namespace zup::game {

class LiveryPart;

class CarLiveryLoader : public Behaviour {
public:
    std::string _carID;

    void InitAndLoad(const std::string& carId);
    void LoadAllLiveries();
    /// Puts a picture on one surface; an earlier loaded or received picture is let go.
    static void ApplyTexture(LiveryPart& part, const std::shared_ptr<Texture>& tex);
    /// Decodes received picture bytes and shows them on every surface of the slot.
    void ApplyTextureFromNetwork(LiveryType type, const std::string& bytes);

    static std::string Kunci(const std::string& car, LiveryType t);
    static std::string NamaFile(const std::string& car, LiveryType t);
};

}  // namespace zup::game
