#pragma once
// Talking to a real zup-cloud-server from a test: honest requests through the
// game's HTTP client, and hostile senders over raw sockets that may come from
// any 127.0.0.x address (all of it is loopback on Linux).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/gamesvc/CloudProtocol.h"
#include "platform/http/HttpClient.h"
#include "platform/json/JsonValue.h"
#include "support/CloudServerProcess.h"

namespace zup::test {

inline std::int64_t unixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// The proof key these tests give the server as its operator (--account-key), so they can sign
/// requests of any account without registering phones first.
inline constexpr const char* kOperatorKey = "zup-cloud-dev-key";

/// A proof under the operator key.
inline std::string devProof(const std::string& account) {
    return AccountProof::make(kOperatorKey, account, unixNow() + 600);
}

/// One raw connection; closed with the object.
class RawConnection {
public:
    /// Connects to 127.0.0.1:port from the given loopback source address; receiveBuffer, when
    /// set, bounds what the system takes in for it unread (a slow reader's window).
    RawConnection(int port, const std::string& from = "127.0.0.1", int receiveBuffer = 0) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        if (fd_ >= 0 && receiveBuffer > 0) setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(std::uint16_t(port));
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            closeNow();
        }
    }
    ~RawConnection() { closeNow(); }
    RawConnection(RawConnection&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return fd_ >= 0; }
    /// False once the server closed (or reset) the connection.
    bool send(const std::string& bytes) {
        std::size_t sent = 0;
        while (fd_ >= 0 && sent < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += std::size_t(n);
        }
        return fd_ >= 0;
    }
    /// What arrives within the time, until the server closes or the head of an answer is in.
    std::string receive(std::chrono::milliseconds within) { return read(within, true); }
    /// All that arrives until the server closes the connection or the time is up.
    std::string receiveAll(std::chrono::milliseconds within) { return read(within, false); }
    /// True when the server closed the connection within the time (0: already closed).
    bool closedWithin(std::chrono::milliseconds within) {
        const auto end = std::chrono::steady_clock::now() + within;
        while (fd_ >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, int(std::clamp<long long>(left.count(), 0, 20))) > 0) {
                char buf[4096];
                if (recv(fd_, buf, sizeof buf, 0) <= 0) return true;
            } else if (left.count() <= 0) {
                return false;
            }
        }
        return true;
    }

private:
    std::string read(std::chrono::milliseconds within, bool untilHead) {
        std::string got;
        const auto end = std::chrono::steady_clock::now() + within;
        while (fd_ >= 0 && std::chrono::steady_clock::now() < end) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            char buf[4096];
            const ssize_t n = recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) break;
            got.append(buf, std::size_t(n));
            if (untilHead && got.find("\r\n\r\n") != std::string::npos) break;
        }
        return got;
    }
    void closeNow() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
};

/// The status code of an answer's head ("HTTP/1.1 413 ..."); 0 when none.
inline int statusOf(const std::string& head) {
    if (head.rfind("HTTP/1.", 0) != 0 || head.size() < 12) return 0;
    return std::atoi(head.c_str() + 9);
}

/// A whole answer read off a raw connection: its status and body.
struct RawAnswer {
    int status = 0;
    std::string body;
};

/// One POST from the given loopback source address, on a connection of its own that the
/// request asks the server to close; the answer as far as it came within the time.
inline RawAnswer rawPost(int port, const std::string& from, const std::string& path, const std::string& body,
                         const std::vector<std::string>& headers = {},
                         std::chrono::milliseconds within = std::chrono::milliseconds(5000)) {
    RawConnection c(port, from);
    std::string request = "POST " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
    for (const std::string& h : headers) request += h + "\r\n";
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    if (!c.send(request)) return {};
    const std::string got = c.receiveAll(within);
    const std::size_t head = got.find("\r\n\r\n");
    return {statusOf(got), head == std::string::npos ? std::string() : got.substr(head + 4)};
}

/// The game's HTTP client, run to completion.
class HonestClient {
public:
    HttpResponse post(const std::string& url, std::string body, std::vector<HttpHeader> headers,
                      const std::string& trusted = {}) {
        HttpRequest r;
        r.method = HttpMethod::Post;
        r.url = url;
        r.body = std::move(body);
        r.headers = std::move(headers);
        r.timeout = std::chrono::milliseconds(10000);
        if (!trusted.empty()) r.trustedCertificates = trusted;
        HttpTask t = http_.send(std::move(r));
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!t.isDone() && std::chrono::steady_clock::now() < end) {
            http_.pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return t.response();
    }
    /// An open of a saved game as the game makes it.
    HttpResponse open(const std::string& base, const std::string& account, const std::string& trusted = {}) {
        return post(base + "/v1/open", R"({"name":"zup_save","strategy":"longest"})",
                    {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + devProof(account)}}, trusted);
    }
    /// The shortest of a few honest opens, in seconds; a failed one counts as forever.
    double fastestOpen(const std::string& base, const std::string& trusted = {}, int tries = 3) {
        double best = 1e9;
        for (int i = 0; i < tries; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            const HttpResponse r = open(base, "jujur", trusted);
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (r.status == 200 && took < best) best = took;
        }
        return best;
    }

private:
    HttpClient http_;
};

/// The server's memory from /proc (kB): resident now ("VmRSS") or at its peak ("VmHWM").
inline long memoryKb(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

/// A self-signed certificate for 127.0.0.1 in the folder; false when openssl failed.
inline bool makeCertificate(const std::string& folder, std::string& cert, std::string& key) {
    cert = folder + "/cert.pem";
    key = folder + "/key.pem";
    const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                            "-addext subjectAltName=IP:127.0.0.1 -keyout '" + key + "' -out '" + cert +
                            "' 2>/dev/null";
    return std::system(cmd.c_str()) == 0;
}

}  // namespace zup::test
