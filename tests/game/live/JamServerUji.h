#pragma once
// A file host on this machine that answers with a Date of the test's choosing,
// reachable as this machine ("127.0.0.1") or under a plain address the game
// counts as outside ("0.0.0.0" still reaches this machine).

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "platform/http/HttpClient.h"
#include "platform/http/ServerClock.h"
#include "platform/text/Culture.h"
#include "platform/text/DateFormat.h"
#include "platform/text/DateTime.h"
#include "support/LoopbackServer.h"

namespace zup::game::test {

class JamServerUji {
public:
    JamServerUji() {
        server_.routes().Get("/berkas/jam", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            res.set_header("Date", tanggal_);
            res.set_content("{}", "application/json");
        });
        server_.start();
    }
    std::string lokal() const { return server_.url("/berkas/jam"); }
    std::string polos() const {
        const std::string asal = server_.url("");
        return "http://0.0.0.0" + asal.substr(asal.rfind(':')) + "/berkas/jam";
    }
    /// One fetch of `url` answered with the given UTC time, handed to the claim clock as the
    /// game's fetches hand theirs; true when the clock took it.
    bool dengar(const std::string& url, DateTime utc) {
        {
            std::lock_guard lock(mutex_);
            tanggal_ = DateFormat::format(utc, "r", Culture::invariant());
        }
        HttpClient client;
        HttpTask t = client.get(url);
        const auto batas = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!t.isDone() && std::chrono::steady_clock::now() < batas) {
            client.pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return t.response().succeeded() && ServerClock::heard(t.response());
    }

private:
    zup::test::LoopbackServer server_;
    std::mutex mutex_;
    std::string tanggal_;
};

}  // namespace zup::game::test
