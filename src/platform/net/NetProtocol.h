#pragma once
// The room service's wire protocol, shared by the client, the loopback service
// and the room server (docs/protocol.md). A packet is one op byte followed by
// one encoded array value holding the op's parameters by position.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/NetCodec.h"
#include "platform/net/NetValue.h"

namespace zup {

/// Bumped on any incompatible change; the server refuses other versions.
constexpr int32_t kNetProtocolVersion = 1;

/// View ids: each actor allocates from its own block; ids below the first
/// block belong to the room (scene views).
constexpr int32_t kViewIdsPerActor = 1000;

/// Transport channels.
enum class NetChannel : uint8_t {
    Reliable = 0,    ///< ordered, reliable: every op but streams
    Unreliable = 1,  ///< sequenced, may be lost: streams and unreliable events
};
constexpr int kNetChannelCount = 2;

enum class NetOp : uint8_t {
    // client to server
    Hello = 1,
    Ping = 2,
    JoinLobby = 3,
    LeaveLobby = 4,
    CreateRoom = 5,
    JoinRoom = 6,
    JoinOrCreateRoom = 7,
    LeaveRoom = 8,
    SetRoomProperties = 9,
    SetPlayerProperties = 10,
    SetNickname = 11,
    Rpc = 12,
    RemoveBufferedRpcs = 13,
    RaiseEvent = 14,
    Instantiate = 15,
    Destroy = 16,
    Stream = 17,
    TransferOwnership = 18,
    SetMasterClient = 19,
    ChatHello = 30,
    ChatAddFriends = 31,
    ChatRemoveFriends = 32,
    ChatSetStatus = 33,
    ChatPrivateMessage = 34,
    // server to client
    Welcome = 101,
    Disconnect = 102,
    Pong = 103,
    LobbyJoined = 104,
    LobbyLeft = 105,
    RoomList = 106,
    OpFailed = 107,
    RoomJoined = 108,
    RoomLeft = 109,
    PlayerJoined = 110,
    PlayerLeft = 111,
    RoomPropertiesChanged = 112,
    PlayerPropertiesChanged = 113,
    MasterChanged = 114,
    RpcDelivered = 115,
    EventDelivered = 116,
    Instantiated = 117,
    Destroyed = 118,
    StreamDelivered = 119,
    OwnershipChanged = 120,
    NicknameChanged = 121,
    StreamBatch = 122,
    ChatWelcome = 130,
    ChatStatusUpdate = 131,
    ChatPrivateMessageDelivered = 132,
};

/// Why a connection ended, as the client reports it.
enum class DisconnectCause : int32_t {
    None = 0,
    DisconnectByClientLogic = 1,
    ExceptionOnConnect = 2,
    DnsExceptionOnConnect = 3,
    ServerAddressInvalid = 4,
    Exception = 5,
    ServerTimeout = 6,
    ClientTimeout = 7,
    DisconnectByServerLogic = 8,
    DisconnectByServerReasonUnknown = 9,
    InvalidAuthentication = 10,
    MaxCcuReached = 11,
    InvalidRegion = 12,
    ProtocolMismatch = 13,
};
const char* disconnectCauseName(DisconnectCause cause);

/// Return codes of failed operations (the numbers the game's texts expect).
enum class NetErrorCode : int32_t {
    Ok = 0,
    InvalidOperation = -2,
    OperationNotAllowedInCurrentState = -3,
    InvalidArguments = -4,
    TooLarge = 32700,
    BufferFull = 32701,
    GameIdAlreadyExists = 32766,
    JoinFailedFoundActiveJoiner = 32746,
    GameFull = 32765,
    GameClosed = 32764,
    GameDoesNotExist = 32758,
};

/// Who receives a remote call.
enum class RpcTarget : uint8_t {
    All = 0,             ///< everyone; the sender runs its own copy at once
    Others = 1,
    MasterClient = 2,
    AllBuffered = 3,     ///< as All, and kept for later joiners
    OthersBuffered = 4,  ///< as Others, and kept for later joiners
    Player = 5,          ///< one actor
};

/// Who receives a raised event.
enum class EventReceivers : uint8_t {
    Others = 0,
    All = 1,
    MasterClient = 2,
    Actors = 3,  ///< the target list
};

/// Raised event codes from here up are the service's own.
constexpr int kFirstReservedEventCode = 200;

struct NetMessage {
    NetOp op{};
    NetArray params;
};

/// The packet for an op and its parameters.
Bytes encodeMessage(NetOp op, NetArray params);
/// The message, or none when the packet is not one well-formed op.
std::optional<NetMessage> decodeMessage(const uint8_t* data, size_t size);

/// Typed parameter reads: none when absent or of another type.
struct NetParams {
    const NetArray& p;
    size_t size() const { return p.size(); }
    const NetValue* at(size_t i) const { return i < p.size() ? &p[i] : nullptr; }
    std::optional<int32_t> integer(size_t i) const;
    std::optional<bool> boolean(size_t i) const;
    std::optional<double> real(size_t i) const;
    const std::string* string(size_t i) const;
    const NetTable* table(size_t i) const;
    const NetArray* array(size_t i) const;
    const std::vector<std::string>* strings(size_t i) const;
};

}  // namespace zup
