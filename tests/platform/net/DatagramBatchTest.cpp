// The room server's batched socket calls, through ENet's own entry points as ENet calls them.

#include <enet/enet.h>

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "platform/net/EnetConnector.h"
#include "server/DatagramBatch.h"

namespace zup::test {
namespace {

struct LoopbackSocket {
    ENetSocket socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    ENetAddress address{};
    LoopbackSocket() {
        enet_address_set_host(&address, "127.0.0.1");
        address.port = 0;
        enet_socket_bind(socket, &address);
        enet_socket_get_address(socket, &address);
        enet_socket_set_option(socket, ENET_SOCKOPT_NONBLOCK, 1);
        enet_socket_set_option(socket, ENET_SOCKOPT_RCVBUF, 4 << 20);
    }
    ~LoopbackSocket() {
        DatagramBatch::release(socket);
        enet_socket_destroy(socket);
    }
};

/// A datagram in two pieces, as ENet hands them over: its index, then a body of its own length.
int sendNumbered(const LoopbackSocket& from, const LoopbackSocket& to, uint32_t index, size_t bodyBytes) {
    std::vector<uint8_t> body(bodyBytes, uint8_t(index));
    ENetBuffer pieces[2] = {{&index, sizeof index}, {body.data(), body.size()}};
    return enet_socket_send(from.socket, &to.address, pieces, 2);
}

TEST(DatagramBatch, HeldSendsLeaveInOrderInFewCallsAndBatchedReadsGiveBackEachWhole) {
    ASSERT_TRUE(EnetConnector::initialize());
    LoopbackSocket server, client;
    const DatagramBatchStats before = DatagramBatch::stats();
    DatagramBatch::holdSends(server.socket);
    for (uint32_t i = 0; i < 150; ++i) {
        // One past ENet's largest datagram goes at once, after those held before it.
        const size_t body = i == 75 ? 5000 : 100 * (i % 7 + 1);
        EXPECT_EQ(sendNumbered(server, client, i, body), int(sizeof i + body));
    }
    uint8_t buffer[ENET_PROTOCOL_MAXIMUM_MTU];
    ENetBuffer into{buffer, sizeof buffer};
    ENetAddress sender{};
    // Not batched on this side yet: a plain read, and nothing held has left.
    int got = enet_socket_receive(client.socket, &sender, &into, 1);
    ASSERT_GT(got, 0) << "the first 75 left before the large one";
    uint32_t index = 99;
    std::memcpy(&index, buffer, sizeof index);
    EXPECT_EQ(index, 0u);
    DatagramBatch::flush();
    const DatagramBatchStats after = DatagramBatch::stats();
    EXPECT_EQ(after.datagramsSent - before.datagramsSent, 149u);
    EXPECT_LE(after.sendCalls - before.sendCalls, 4u) << "64 to a call";

    DatagramBatch::batchReceives(client.socket);
    std::vector<uint32_t> order{0};
    while ((got = enet_socket_receive(client.socket, &sender, &into, 1)) > 0) {
        std::memcpy(&index, buffer, sizeof index);
        ASSERT_LT(index, 150u);
        EXPECT_EQ(size_t(got), sizeof index + 100 * (index % 7 + 1)) << index;
        EXPECT_EQ(buffer[got - 1], uint8_t(index));
        EXPECT_EQ(sender.port, server.address.port);
        EXPECT_EQ(sender.host, server.address.host);
        order.push_back(index);
    }
    EXPECT_EQ(got, 0) << "an empty socket reads as nothing yet, not an error";
    // The one too large for any ENet read is dropped, as ENet drops it.
    std::vector<uint32_t> expected;
    for (uint32_t i = 0; i < 150; ++i)
        if (i != 75) expected.push_back(i);
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(DatagramBatch::hasReceived(client.socket));
    EXPECT_GT(DatagramBatch::stats().datagramsReceived - after.datagramsReceived, 100u);
    EXPECT_LT(DatagramBatch::stats().receiveCalls - after.receiveCalls, 10u);
}

TEST(DatagramBatch, ReadsSmallerThanADatagramSkipItAndSocketsNotMarkedPassStraightThrough) {
    ASSERT_TRUE(EnetConnector::initialize());
    LoopbackSocket server, client, other;
    DatagramBatch::batchReceives(client.socket);
    sendNumbered(server, client, 1, 3000);
    sendNumbered(server, client, 2, 10);
    // Held only for the server's socket: another socket's send leaves at once.
    DatagramBatch::holdSends(server.socket);
    EXPECT_EQ(sendNumbered(other, client, 3, 20), int(sizeof(uint32_t) + 20));
    uint8_t small[1000];
    ENetBuffer into{small, sizeof small};
    ENetAddress sender{};
    int got = enet_socket_receive(client.socket, &sender, &into, 1);
    ASSERT_EQ(got, int(sizeof(uint32_t) + 10));
    EXPECT_EQ(small[0], 2) << "the one cut short is skipped";
    got = enet_socket_receive(client.socket, &sender, &into, 1);
    ASSERT_EQ(got, int(sizeof(uint32_t) + 20));
    EXPECT_EQ(small[0], 3);
    EXPECT_EQ(sender.port, other.address.port);
    DatagramBatch::flush();
}

}  // namespace
}  // namespace zup::test
