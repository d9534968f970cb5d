#pragma once
// Token gifts between players are not offered: the component only switches
// itself off, so scenes that carry it do nothing with it.
#include "platform/core/Core.h"

namespace zup::game::Gacha::Token {

class TokenGiftManager : public Behaviour {
public:
    void awake() override { setEnabled(false); }
};

}  // namespace zup::game::Gacha::Token

namespace zup::game {
using Gacha::Token::TokenGiftManager;
}
