#pragma once
// The one place a request's sign-in proof is checked; the saved games and the
// sync service both ask it, so how proofs are made can change in one spot.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zup::cloud {

struct Request;

/// The account a sign-in proof names; none when it is missing, expired or not ours.
using ProofCheck = std::function<std::optional<std::string>(std::string_view proof)>;

/// Proofs signed with accountKey (the sign-in stand-in's), not expired by the clock.
ProofCheck keyedProofCheck(std::string accountKey);

/// The account of the request's "Authorization: Bearer <proof>"; none without a valid one.
std::optional<std::string> bearerAccount(const Request& request, const ProofCheck& check);

}  // namespace zup::cloud
