/*
 * Replaces ENet's two socket calls with versions that group datagrams into sendmmsg and recvmmsg
 * system calls. A send on the held socket is copied into a slot and leaves when the slots fill up,
 * when flush() runs or when something must go out after it. A receive on a registered socket is
 * served from slots filled by an earlier batched read, and goes to the kernel only when those run
 * out. Other sockets pass through to the next definition of the same ENet function. All of this
 * works on a per-thread state, so marking, sending and flushing a socket belong on one thread.
 */
#include "server/DatagramBatch.h"

#include <dlfcn.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace zup {
namespace {

constexpr size_t kSlots = 64;
constexpr size_t kSlotBytes = ENET_PROTOCOL_MAXIMUM_MTU;  // ENet's largest datagram

/// Datagrams with their addresses, laid out for sendmmsg/recvmmsg.
struct Slots {
    // Allocated on the first slot() call, so a thread that never batches doesn't pay for the
    // buffer. The size is fixed afterwards, which keeps the pointers stored in iov valid.
    std::vector<uint8_t> bytes;
    sockaddr_in addresses[kSlots]{};
    iovec iov[kSlots]{};
    mmsghdr msgs[kSlots]{};
    uint8_t* slot(size_t i) {
        if (bytes.empty()) bytes.resize(kSlots * kSlotBytes);
        return bytes.data() + i * kSlotBytes;
    }
    // Rebuilds the whole header because recvmmsg writes into it: address length, flags and message
    // length would otherwise carry over from the previous read.
    void point(size_t i, size_t length) {
        iov[i] = {slot(i), length};
        msgs[i].msg_hdr = {};
        msgs[i].msg_hdr.msg_name = &addresses[i];
        msgs[i].msg_hdr.msg_namelen = sizeof addresses[i];
        msgs[i].msg_hdr.msg_iov = &iov[i];
        msgs[i].msg_hdr.msg_iovlen = 1;
        msgs[i].msg_len = 0;
    }
};

// Slots from taken up to received hold datagrams still to be handed out; when the two are equal,
// the next receive reads a new batch.
struct Receiver {
    int socket = -1;
    size_t received = 0, taken = 0;
    Slots in;
};

// sendSocket is -1 when no socket is being held, and held counts the filled slots at the front of
// out. Receivers sit behind unique_ptr so that pointers to them survive growth of the vector.
struct State {
    int sendSocket = -1;
    size_t held = 0;
    Slots out;
    std::vector<std::unique_ptr<Receiver>> receivers;
    DatagramBatchStats stats;
    Receiver* receiver(int socket) {
        for (auto& r : receivers)
            if (r->socket == socket) return r.get();
        return nullptr;
    }
};

thread_local State batch;

using SendFn = int (*)(ENetSocket, const ENetAddress*, const ENetBuffer*, size_t);
using ReceiveFn = int (*)(ENetSocket, ENetAddress*, ENetBuffer*, size_t);

// ENet's own calls, for every socket not marked here.
SendFn enetSend() {
    // RTLD_NEXT skips the definition in this program and finds the next one in library search
    // order. The result is null when there is none, which callers must check.
    static const SendFn fn = reinterpret_cast<SendFn>(dlsym(RTLD_NEXT, "enet_socket_send"));
    return fn;
}
ReceiveFn enetReceive() {
    static const ReceiveFn fn = reinterpret_cast<ReceiveFn>(dlsym(RTLD_NEXT, "enet_socket_receive"));
    return fn;
}

size_t totalLength(const ENetBuffer* buffers, size_t count) {
    size_t n = 0;
    for (size_t i = 0; i < count; ++i) n += buffers[i].dataLength;
    return n;
}

/// One datagram now, as ENet sends it: bytes sent, 0 when the socket would block, -1 on error.
int sendNow(ENetSocket socket, const ENetAddress* address, const ENetBuffer* buffers, size_t count) {
    if (SendFn fn = enetSend()) return fn(socket, address, buffers, count);
    std::vector<iovec> iov(count);
    for (size_t i = 0; i < count; ++i) iov[i] = {buffers[i].data, buffers[i].dataLength};
    sockaddr_in to{};
    msghdr msg{};
    if (address) {
        to.sin_family = AF_INET;
        // ENet keeps the port in host byte order but the host address already in network order, so
        // only the port is converted.
        to.sin_port = htons(address->port);
        to.sin_addr.s_addr = address->host;
        msg.msg_name = &to;
        msg.msg_namelen = sizeof to;
    }
    msg.msg_iov = iov.data();
    msg.msg_iovlen = count;
    const ssize_t sent = sendmsg(socket, &msg, MSG_NOSIGNAL);
    if (sent < 0) return errno == EWOULDBLOCK || errno == EAGAIN ? 0 : -1;
    return int(sent);
}

// sendmmsg may accept only part of the batch. If 64 are held and it takes 40, the next call starts
// at slot 40; if that one is refused, it is counted as failed and sending resumes at 41. One bad
// datagram therefore can't block those behind it.
void sendHeld() {
    size_t at = 0;
    while (at < batch.held) {
        const int n = sendmmsg(batch.sendSocket, batch.out.msgs + at, unsigned(batch.held - at), MSG_NOSIGNAL);
        ++batch.stats.sendCalls;
        if (n > 0) {
            at += size_t(n);
            batch.stats.datagramsSent += uint64_t(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // The kernel refused the first (a full buffer): it is lost, as any datagram may be.
            ++batch.stats.sendFailures;
            ++at;
        }
    }
    batch.held = 0;
}

/// Reads up to a batch of datagrams; false when none came (*error set on a failure).
bool readBatch(Receiver& r, bool* error) {
    // Overwrites the slots, so it may only run once the previous batch has been fully taken.
    r.received = r.taken = 0;
    for (size_t i = 0; i < kSlots; ++i) r.in.point(i, kSlotBytes);
    for (;;) {
        // MSG_DONTWAIT makes an empty socket return at once, even if the socket itself is in
        // blocking mode.
        const int n = recvmmsg(r.socket, r.in.msgs, unsigned(kSlots), MSG_DONTWAIT, nullptr);
        ++batch.stats.receiveCalls;
        if (n > 0) {
            r.received = size_t(n);
            batch.stats.datagramsReceived += uint64_t(n);
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        *error = n < 0 && errno != EWOULDBLOCK && errno != EAGAIN;
        return false;
    }
}

}  // namespace

void DatagramBatch::holdSends(int socket) {
    // Held slots don't record their socket; they go out on whatever sendSocket says. They must
    // leave before it changes, including when -1 turns holding off.
    if (batch.held > 0 && socket != batch.sendSocket) sendHeld();
    batch.sendSocket = socket;
}

void DatagramBatch::flush() {
    if (batch.held > 0) sendHeld();
    batch.sendSocket = -1;
}

void DatagramBatch::batchReceives(int socket) {
    // Registering a socket twice changes nothing, so datagrams waiting in its receiver are kept.
    if (socket < 0 || batch.receiver(socket)) return;
    batch.receivers.push_back(std::make_unique<Receiver>());
    batch.receivers.back()->socket = socket;
}

bool DatagramBatch::hasReceived(int socket) {
    const Receiver* r = batch.receiver(socket);
    return r && r->taken < r->received;
}

void DatagramBatch::release(int socket) {
    // Held datagrams need the descriptor, so call this before closing the socket. Datagrams read
    // but not yet taken are discarded with the receiver.
    if (socket == batch.sendSocket) flush();
    std::erase_if(batch.receivers, [&](const auto& r) { return r->socket == socket; });
}

const DatagramBatchStats& DatagramBatch::stats() { return batch.stats; }

}  // namespace zup

using zup::batch;

// ENet calls these for every datagram; defined here they take the place of ENet's own in
// this process (which they call for any socket not marked above).
extern "C" int enet_socket_send(ENetSocket socket, const ENetAddress* address, const ENetBuffer* buffers, size_t count) {
    // The negative check matters because an idle sendSocket is -1 and would match an invalid
    // socket. A send without an address also goes out directly, since a slot needs a destination.
    if (socket < 0 || socket != batch.sendSocket || !address) return zup::sendNow(socket, address, buffers, count);
    const size_t length = zup::totalLength(buffers, count);
    if (length > zup::kSlotBytes) {
        zup::sendHeld();  // keeps the order
        return zup::sendNow(socket, address, buffers, count);
    }
    // With 64 slots filled, the 65th send first pushes those out, then uses slot 0.
    if (batch.held == zup::kSlots) zup::sendHeld();
    const size_t i = batch.held++;
    uint8_t* at = batch.out.slot(i);
    for (size_t b = 0; b < count; ++b) {
        // The bytes are copied because the caller may reuse its buffers as soon as this returns.
        if (buffers[b].dataLength > 0) std::memcpy(at, buffers[b].data, buffers[b].dataLength);
        at += buffers[b].dataLength;
    }
    batch.out.point(i, length);
    sockaddr_in& to = batch.out.addresses[i];
    to = {};
    to.sin_family = AF_INET;
    to.sin_port = htons(address->port);
    to.sin_addr.s_addr = address->host;
    // Reports the full length although nothing may have left yet. A later refusal by the kernel
    // shows up only in the sendFailures statistic.
    return int(length);
}

extern "C" int enet_socket_receive(ENetSocket socket, ENetAddress* address, ENetBuffer* buffers, size_t count) {
    zup::Receiver* r = socket < 0 ? nullptr : batch.receiver(socket);
    if (!r) {
        if (zup::ReceiveFn fn = zup::enetReceive()) return fn(socket, address, buffers, count);
        return -1;
    }
    const size_t capacity = zup::totalLength(buffers, count);
    for (;;) {
        if (r->taken == r->received) {
            bool error = false;
            if (!zup::readBatch(*r, &error)) return error ? -1 : 0;
        }
        // Advanced before the size check, so a dropped datagram isn't looked at again and the loop
        // moves on to the next instead of reporting an empty socket.
        const size_t i = r->taken++;
        const mmsghdr& m = r->in.msgs[i];
        const size_t length = m.msg_len;
        // Larger than any datagram ENet reads: dropped, as ENet drops one cut short.
        if ((m.msg_hdr.msg_flags & MSG_TRUNC) != 0 || length > capacity) continue;
        const uint8_t* from = r->in.slot(i);
        // Spreads the datagram over the caller's buffers in order: 1000 bytes into two buffers of
        // 600 fill the first and put 400 in the second.
        size_t left = length;
        for (size_t b = 0; b < count && left > 0; ++b) {
            const size_t n = std::min(left, buffers[b].dataLength);
            std::memcpy(buffers[b].data, from, n);
            from += n;
            left -= n;
        }
        if (address) {
            address->host = r->in.addresses[i].sin_addr.s_addr;
            address->port = ntohs(r->in.addresses[i].sin_port);
        }
        return int(length);
    }
}
