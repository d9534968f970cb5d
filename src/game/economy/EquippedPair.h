#pragma once
// One key and value of the cloud save's list of pairs.

#include <string>

namespace zup::game {

struct EquippedPair {
    std::string key;
    std::string value;
    bool operator==(const EquippedPair&) const = default;
};

}  // namespace zup::game
