// The cloud store's account calls: every body comes from whoever connects.
// The first byte picks the call; the rest is its body. Whatever arrives, the
// answer is JSON with a known status, and nobody gets a proof or a secret of
// an account without that account's own secret or code.
#include <cstdlib>

#include "FuzzSupport.h"
#include "cloud/CloudAccounts.h"
#include "platform/json/JsonValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zup::fuzz::quietLogs();
    if (size == 0) return 0;
    std::string error;
    static auto accounts = zup::cloud::CloudAccounts::open(":memory:", {}, error);
    if (!accounts) std::abort();
    // One account that exists, so the calls meet a real secret beside the input.
    static const bool seeded = accounts->registerAccount(R"({"account":"pemilik"})").status == 200;
    if (!seeded) std::abort();

    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    zup::cloud::AccountReply r;
    switch (data[0] % 4) {
        case 0: r = accounts->registerAccount(body); break;
        case 1: r = accounts->proof(body); break;
        case 2: r = accounts->join(body); break;
        default: {
            // A proof made of the input is never taken for anyone's.
            if (accounts->verify(body)) std::abort();
            return 0;
        }
    }
    const int s = r.status;
    if (s != 200 && s != 400 && s != 401 && s != 409 && s != 500) std::abort();
    if (!zup::JsonValue::parse(r.body)) std::abort();
    // A made-up secret or code opens nothing.
    if ((data[0] % 4 == 1 || data[0] % 4 == 2) && s == 200) std::abort();
    return 0;
}
