/*
 * Builds the check that turns a proof into an account, and applies such a check to a request's
 * Authorization header.
 */
#include "cloud/ProofCheck.h"

#include <chrono>

#include "cloud/HttpServer.h"
#include "platform/gamesvc/CloudProtocol.h"

namespace zup::cloud {

ProofCheck keyedProofCheck(std::string accountKey) {
    return [key = std::move(accountKey)](std::string_view proof) {
        // Read at each call, so one check made at start keeps judging expiry by the current time.
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        return AccountProof::verify(key, proof, now);
    };
}

std::optional<std::string> bearerAccount(const Request& request, const ProofCheck& check) {
    constexpr std::string_view bearer = "Bearer ";
    const std::string auth = request.header("Authorization");
    // An empty check accepts nobody, and calling it would throw.
    if (!check || !auth.starts_with(bearer)) return std::nullopt;
    return check(std::string_view(auth).substr(bearer.size()));
}

}  // namespace zup::cloud
