#pragma once
// Batches the room server's UDP sends and receives. ENet makes one system call per
// datagram; with thousands of peers the kernel's per-call cost is most of the server's
// core. This file provides ENet's two socket calls (enet_socket_send and
// enet_socket_receive) for the process that links it: on a socket marked here, sends
// wait and leave with one sendmmsg per 64 datagrams when the batch is flushed, and reads
// are taken from one recvmmsg per 64 datagrams. Any other socket (a client's) goes
// straight to sendmsg/recvmsg as before. State is per thread.

#include <cstddef>
#include <cstdint>

namespace zup {

struct DatagramBatchStats {
    uint64_t datagramsSent = 0;
    uint64_t sendCalls = 0;      ///< system calls that sent them
    uint64_t datagramsReceived = 0;
    uint64_t receiveCalls = 0;   ///< system calls that took them in (empty ones included)
    uint64_t sendFailures = 0;   ///< datagrams the kernel would not take (lost, as UDP may lose them)
};

class DatagramBatch {
public:
    /// ENet's sends on this socket wait until flush(); -1 stops that.
    static void holdSends(int socket);
    /// Sends what waits, in the order ENet gave it, and stops holding.
    static void flush();
    /// ENet's reads on this socket come from batched reads (any number of sockets).
    static void batchReceives(int socket);
    /// Datagrams already read from the socket that ENet has not taken yet: the socket may look
    /// empty while these wait.
    static bool hasReceived(int socket);
    /// Forgets a socket about to close (its number may come back for another one).
    static void release(int socket);
    static const DatagramBatchStats& stats();
};

}  // namespace zup
