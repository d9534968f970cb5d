// How many riders one zup-room-server process holds. Starts the real server
// pinned to one core, connects real ENet clients over loopback (one socket
// each, on other cores), puts them in rooms of 20 and has every rider send a
// 10 Hz stream on its own clock (own phase, own slight drift). Every delivered
// update is counted and timed, so a load level is held only when under 1% of
// the updates the others should have got went missing and the 99th percentile
// delay is under 50 ms. Levels rise until one is not held.
//
// Usage: bench_net_load [--start N] [--step N] [--max N] [--room-size N]
//        [--seconds S] [--threads N] [--server PATH] [-- extra server options]
// --server runs another build of the server (to compare), given only the
// options every build knows.

#include <enet/enet.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <queue>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/NetProtocol.h"

namespace {

using namespace zup;
using Clock = std::chrono::steady_clock;

double now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

struct Options {
    // The driver's threads take every core but the server's and a spare.
    int start = 1000, step = 1000, max = 6000, roomSize = 20,
        threads = std::max(1, int(std::thread::hardware_concurrency()) - 2);
    double seconds = 4;
    std::vector<std::string> serverArgs;
    std::string serverPath = ZUP_ROOM_SERVER_PATH;
    bool ownServer = true;  // the one built with this bench (knows every option)
};

/// The server child: pinned to core 0, its port from its first line.
struct Server {
    pid_t pid = -1;
    int port = 0;
    Server(const Options& o, int count) {
        int out[2];
        if (pipe(out) != 0) return;
        pid = fork();
        if (pid == 0) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(0, &one);
            sched_setaffinity(0, sizeof one, &one);
            dup2(out[1], STDOUT_FILENO);
            // Its warnings (streams racing their object's creation while riders join) are noise here.
            const int devNull = open("/dev/null", O_WRONLY);
            if (devNull >= 0) dup2(devNull, STDERR_FILENO);
            close(out[0]);
            // Every rider comes from 127.0.0.1.
            std::vector<std::string> args = {o.serverPath, "--port=0", "--bind=127.0.0.1", "--max-peers-per-app=100000"};
            // Past 4095 riders the server takes a second socket on the port; older builds cannot.
            args.push_back("--max-peers=" + std::to_string(o.ownServer ? std::max(4095, count + 64) : 4095));
            if (o.ownServer) args.push_back("--max-peers-per-address=0");
            args.insert(args.end(), o.serverArgs.begin(), o.serverArgs.end());
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        output = out[0];
        if (line.rfind("listening on port ", 0) == 0) port = std::stoi(line.substr(18));
    }
    /// CPU seconds the server has used so far.
    double cpuSeconds() const {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const auto close = text.rfind(')');
        if (close == std::string::npos) return 0;
        std::istringstream rest(text.substr(close + 2));
        std::string field;
        unsigned long long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14) utime = std::stoull(field);
            if (i == 15) stime = std::stoull(field);
        }
        return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
    }
    /// Stops it as an operator would and returns the counters it prints ("" if it printed none in time).
    std::string stop() {
        std::string text;
        if (pid <= 0) return text;
        kill(pid, SIGINT);
        pollfd wait{output, POLLIN, 0};
        char buffer[512];
        while (poll(&wait, 1, 3000) > 0) {
            const ssize_t n = read(output, buffer, sizeof buffer);
            if (n <= 0) break;
            text.append(buffer, size_t(n));
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
        return text;
    }
    ~Server() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (output >= 0) close(output);
    }
    int output = -1;
};

/// Seconds core 0 (the server's) spent in softirqs so far: on loopback most of it is the
/// kernel delivering the server's datagrams into the riders' sockets, work a rider's own
/// machine would do, billed to the server's core.
double serverCoreSoftirqSeconds() {
    std::ifstream stat("/proc/stat");
    std::string name;
    unsigned long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0;
    while (stat >> name) {
        if (name == "cpu0") {
            stat >> user >> nice >> system >> idle >> iowait >> irq >> softirq;
            return double(softirq) / double(sysconf(_SC_CLK_TCK));
        }
        stat.ignore(1 << 12, '\n');
    }
    return 0;
}

/// CPU seconds this process (the driver, all its threads) has used so far.
double ownCpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) + double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

struct Rider {
    int index = 0;
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    int actor = 0;
    bool joined = false;
    double nextSend = 0, period = 0.1;
    int32_t seq = 0;
    // within the measured window
    uint64_t sent = 0;
};

struct Shared {
    std::atomic<int> joined{0};
    std::atomic<int> failed{0};
    std::atomic<bool> riding{false}, stop{false};
    double windowStart = 0, windowEnd = 0;
};

struct ThreadResult {
    uint64_t sent = 0, received = 0;
    std::vector<float> delaysMs;
};

void send(Rider& r, const Bytes& b, uint8_t channel, uint32_t flags) {
    enet_peer_send(r.peer, channel, enet_packet_create(b.data(), b.size(), flags));
}

void onPacket(Rider& r, const uint8_t* data, size_t size, const Options& o, Shared& shared, ThreadResult& result) {
    auto msg = decodeMessage(data, size);
    if (!msg) return;
    NetParams p{msg->params};
    if (msg->op == NetOp::Welcome) {
        send(r, encodeMessage(NetOp::JoinOrCreateRoom, {"load-" + std::to_string(r.index / o.roomSize), NetTable{}, NetTable{}}),
             0, ENET_PACKET_FLAG_RELIABLE);
    } else if (msg->op == NetOp::RoomJoined && !r.joined) {
        r.actor = p.integer(2).value_or(0);
        send(r, encodeMessage(NetOp::Instantiate, {std::string("Motor/NMAX"), Vector3{}, Quaternion::identity(),
                                                   NetArray{int32_t(r.actor * kViewIdsPerActor + 1)}, NetArray{}}),
             0, ENET_PACKET_FLAG_RELIABLE);
        r.joined = true;
        ++shared.joined;
    } else if (msg->op == NetOp::OpFailed) {
        ++shared.failed;
    } else if (msg->op == NetOp::StreamDelivered || msg->op == NetOp::StreamBatch) {
        const double t = now();
        // A batch holds several senders' updates, this rider's own among them.
        std::vector<const NetArray*> updates;
        if (msg->op == NetOp::StreamDelivered) updates.push_back(&msg->params);
        else if (auto all = p.array(0))
            for (const auto& u : *all)
                if (auto fields = u.asArray(); fields && !fields->empty() && (*fields)[0].asInteger() != int64_t(r.actor))
                    updates.push_back(fields);
        for (const NetArray* update : updates) {
        auto entries = NetParams{*update}.array(2);
        if (!entries) continue;
        for (const auto& e : *entries) {
            auto f = e.asArray();
            if (!f || f->size() != 3) continue;
            auto values = (*f)[2].asArray();
            if (!values || values->size() < 6) continue;
            auto sentAt = (*values)[5].asDouble();
            if (!sentAt || *sentAt < shared.windowStart || *sentAt >= shared.windowEnd) continue;
            ++result.received;
            result.delaysMs.push_back(float((t - *sentAt) * 1000));
        }
        }
    }
}

void ride(std::vector<Rider*> riders, int port, const Options& o, Shared& shared, ThreadResult& result, int core) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    pthread_setaffinity_np(pthread_self(), sizeof set, &set);
    std::mt19937 rng(uint32_t(core * 7919 + 1));
    std::uniform_real_distribution<double> phase(0, 0.1), drift(-0.005, 0.005);
    ENetAddress addr{};
    enet_address_set_host(&addr, "127.0.0.1");
    addr.port = uint16_t(port);
    for (Rider* r : riders) {
        r->host = enet_host_create(nullptr, 1, kNetChannelCount, 0, 0);
        if (!r->host) continue;
        r->peer = enet_host_connect(r->host, &addr, kNetChannelCount, uint32_t(kNetProtocolVersion));
        // Every rider on its own clock.
        r->period = 0.1 * (1 + drift(rng));
        r->nextSend = phase(rng);
    }
    // Each pass: the sockets with data, then the riders whose own send time has come. Readiness
    // comes from a poll that never sleeps: a socket someone waits on (epoll) makes the kernel
    // wake that waiter for every datagram, work billed to the sender's core, the server's.
    std::vector<pollfd> sockets;
    std::vector<size_t> owners;
    for (size_t i = 0; i < riders.size(); ++i) {
        if (!riders[i]->host) continue;
        sockets.push_back({riders[i]->host->socket, POLLIN, 0});
        owners.push_back(i);
    }
    const auto service = [&](Rider& r) {
        ENetEvent ev;
        while (enet_host_service(r.host, &ev, 0) > 0) {
            if (ev.type == ENET_EVENT_TYPE_CONNECT) {
                send(r, encodeMessage(NetOp::Hello, {kNetProtocolVersion, std::string("load"), std::string("zup-147"),
                                                     std::string("asia"), "rider-" + std::to_string(r.index),
                                                     "R" + std::to_string(r.index)}),
                     0, ENET_PACKET_FLAG_RELIABLE);
            } else if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                onPacket(r, ev.packet->data, ev.packet->dataLength, o, shared, result);
                enet_packet_destroy(ev.packet);
            }
        }
        enet_host_flush(r.host);
    };
    // Riders by their next send time, soonest first.
    using Due = std::pair<double, size_t>;
    std::priority_queue<Due, std::vector<Due>, std::greater<Due>> timers;
    bool started = false;
    double nextHousekeeping = 0;
    while (!shared.stop) {
        double t = now();
        if (shared.riding && !started) {
            started = true;
            for (size_t i = 0; i < riders.size(); ++i) {
                riders[i]->nextSend += t;
                timers.push({riders[i]->nextSend, i});
            }
        }
        // Before riding starts (connects, joins) and now and then after, every host is serviced
        // for its own time-outs and pings.
        if (t >= nextHousekeeping) {
            for (Rider* r : riders)
                if (r->host) service(*r);
            nextHousekeeping = t + (started ? 0.05 : 0.002);
        }
        while (!timers.empty() && timers.top().first <= t) {
            Rider& r = *riders[timers.top().second];
            const size_t i = timers.top().second;
            timers.pop();
            r.nextSend += r.period;
            timers.push({r.nextSend, i});
            if (!r.host || !r.joined) continue;
            ++r.seq;
            NetArray values{Vector3{float(r.seq), 0, 1}, Quaternion{0, 0.1f, 0, 0.99f}, 21.5f, -3.0f, uint8_t(3), t,
                            int32_t(r.index)};
            send(r,
                 encodeMessage(NetOp::Stream, {NetArray{NetArray{int32_t(r.actor * kViewIdsPerActor + 1), r.seq,
                                                                 std::move(values)}}}),
                 1, 0);
            enet_host_flush(r.host);
            if (t >= shared.windowStart && t < shared.windowEnd) ++r.sent;
        }
        // The nap is short against the 50 ms asked.
        if (poll(sockets.data(), nfds_t(sockets.size()), 0) > 0)
            for (size_t k = 0; k < sockets.size(); ++k)
                if (sockets[k].revents & POLLIN) service(*riders[owners[k]]);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    for (Rider* r : riders) {
        result.sent += r->sent;
        if (r->host) enet_host_destroy(r->host);
    }
}

struct Level {
    int riders = 0;
    double loss = 1, p50 = 0, p90 = 0, p99 = 0, worst = 0, serverCpu = 0, driverCpu = 0, coreSoftirq = 0;
    bool joined = false;
    bool held() const { return joined && loss < 0.01 && p99 < 50; }
};

Level run(int count, const Options& o) {
    Level level;
    level.riders = count;
    Server server(o, count);
    if (server.port == 0) {
        std::fprintf(stderr, "the server did not start\n");
        return level;
    }
    std::vector<Rider> riders(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) riders[size_t(i)].index = i;
    Shared shared;
    std::vector<ThreadResult> results(size_t(o.threads));
    std::vector<std::thread> threads;
    const int cores = int(std::thread::hardware_concurrency());
    for (int t = 0; t < o.threads; ++t) {
        std::vector<Rider*> mine;
        for (int i = t; i < count; i += o.threads) mine.push_back(&riders[size_t(i)]);
        threads.emplace_back(ride, std::move(mine), server.port, std::cref(o), std::ref(shared), std::ref(results[size_t(t)]),
                             1 + t % std::max(1, cores - 1));
    }
    const double joinDeadline = now() + 20;
    while (shared.joined < count && now() < joinDeadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    level.joined = shared.joined == count;
    if (!level.joined)
        std::fprintf(stderr, "%d of %d riders joined in time (%d refusals)\n", shared.joined.load(), count, shared.failed.load());
    // A second to settle, then the measured window.
    const double t0 = now() + 1.0;
    shared.windowStart = t0;
    shared.windowEnd = t0 + o.seconds;
    shared.riding = true;
    while (now() < t0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const double cpu0 = server.cpuSeconds(), driver0 = ownCpuSeconds(), softirq0 = serverCoreSoftirqSeconds();
    while (now() < shared.windowEnd) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    level.serverCpu = (server.cpuSeconds() - cpu0) / o.seconds;
    level.driverCpu = (ownCpuSeconds() - driver0) / o.seconds;
    level.coreSoftirq = (serverCoreSoftirqSeconds() - softirq0) / o.seconds;
    // What was sent in the window may still be on its way.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    shared.stop = true;
    for (auto& t : threads) t.join();
    // How the server's datagrams left: several to a system call when they are batched.
    const std::string counters = server.stop();
    const auto counter = [&](const std::string& name) -> long long {
        const auto at = counters.find(name + "=");
        return at == std::string::npos ? -1 : std::atoll(counters.c_str() + at + name.size() + 1);
    };

    uint64_t sent = 0, received = 0;
    std::vector<float> delays;
    for (auto& r : results) {
        sent += r.sent;
        received += r.received;
        delays.insert(delays.end(), r.delaysMs.begin(), r.delaysMs.end());
    }
    // Each update should reach everyone else in its room.
    uint64_t expected = 0;
    for (const auto& r : riders) {
        const int room = r.index / o.roomSize;
        const int inRoom = std::min(o.roomSize, count - room * o.roomSize);
        expected += r.sent * uint64_t(inRoom - 1);
    }
    level.loss = expected ? 1.0 - double(received) / double(expected) : 1;
    if (!delays.empty()) {
        std::sort(delays.begin(), delays.end());
        level.p50 = delays[delays.size() / 2];
        level.p99 = delays[std::min(delays.size() - 1, delays.size() * 99 / 100)];
        level.p90 = delays[delays.size() * 9 / 10];
        level.worst = delays.back();
    }
    // The machine is shared: its load says how much of its core the server could have had.
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    std::printf("riders=%d rooms=%d joined=%s sent=%llu expected=%llu delivered=%llu loss=%.3f%% p50=%.1fms p90=%.1fms p99=%.1fms "
                "worst=%.0fms server_cpu=%.0f%% (%.0f us a second per rider) server_core_softirq=%.0f%% driver_cpu=%.0f%% (%d threads) load=%.1f "
                "server_datagrams_out=%lld in %lld calls %s\n",
                count, (count + o.roomSize - 1) / o.roomSize, level.joined ? "all" : "NOT ALL", (unsigned long long)sent,
                (unsigned long long)expected, (unsigned long long)received, level.loss * 100, level.p50, level.p90, level.p99, level.worst,
                level.serverCpu * 100, level.serverCpu * 1e6 / count, level.coreSoftirq * 100, level.driverCpu * 100, o.threads, load,
                counter("datagrams_out"), counter("send_calls"), level.held() ? "held" : "NOT HELD");
    std::fflush(stdout);
    return level;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--") {
            for (++i; i < argc; ++i) o.serverArgs.push_back(argv[i]);
        } else if (a == "--start") o.start = std::atoi(value().c_str());
        else if (a == "--step") o.step = std::atoi(value().c_str());
        else if (a == "--max") o.max = std::atoi(value().c_str());
        else if (a == "--room-size") o.roomSize = std::atoi(value().c_str());
        else if (a == "--seconds") o.seconds = std::atof(value().c_str());
        else if (a == "--threads") o.threads = std::atoi(value().c_str());
        else if (a == "--server") {
            o.serverPath = value();
            o.ownServer = false;
        }
        else {
            std::fprintf(stderr, "usage: bench_net_load [--start N] [--step N] [--max N] [--room-size N] [--seconds S] "
                                 "[--threads N] [--server PATH] [-- server options]\n");
            return 2;
        }
    }
    if (o.start < 2 || o.step < 1 || o.roomSize < 2 || o.threads < 1 || o.seconds <= 0) return 2;
    // A socket per rider.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    if (enet_initialize() != 0) return 1;

    int held = 0;
    Level best;
    int step = o.step;
    for (int n = o.start; n <= o.max;) {
        const Level level = run(n, o);
        if (level.held()) {
            held = n;
            best = level;
            n += step;
        } else if (step > o.step / 4 && held > 0) {
            // Narrow in on the edge with smaller steps.
            step = std::max(1, step / 4);
            n = held + step;
        } else {
            break;
        }
    }
    std::printf("riders held by one server core: %d (rooms of %d, 10 Hz each, loss < 1%%, p99 < 50 ms): loss=%.3f%% "
                "p50=%.1fms p99=%.1fms server_cpu=%.0f%% server_core_softirq=%.0f%% driver_cpu=%.0f%% (%d threads); machine cores: %u\n",
                held, o.roomSize, best.loss * 100, best.p50, best.p99, best.serverCpu * 100, best.coreSoftirq * 100, best.driverCpu * 100,
                o.threads, std::thread::hardware_concurrency());
    enet_deinitialize();
    return held > 0 ? 0 : 1;
}
