#pragma once
// Client connections over UDP with ENet. Addresses are "host:port".

#include <memory>
#include <string>

#include "platform/net/NetTransport.h"

namespace zup {

struct EnetTimeouts {
    int connectMs = 5000;    ///< give up connecting after this
    int timeoutMinMs = 5000;  ///< ENet peer time-out bounds
    int timeoutMaxMs = 15000;
};

class EnetConnector : public NetConnector {
public:
    explicit EnetConnector(EnetTimeouts timeouts = {});
    /// A transport that reports DnsExceptionOnConnect or ServerAddressInvalid when the
    /// address cannot be used, ExceptionOnConnect when no server answers.
    std::unique_ptr<NetTransport> open(const std::string& address) override;

    /// Splits "host:port"; false when the port is missing or out of range.
    static bool splitAddress(const std::string& address, std::string& host, uint16_t& port);
    /// Starts ENet once per process; false when it cannot start.
    static bool initialize();

private:
    EnetTimeouts timeouts_;
};

}  // namespace zup
