// The emulator's WMS over its pseudo-terminal: the SMS centre set and read back, the message
// protocol, the stores' sizes, the indication registration of each client, and what it refuses;
// then the library's own packers and unpackers against it.
#include <cstring>

#include "conversation.hpp"
#include "modemapi/qawms.h"

namespace {

using namespace conversation;
using qmuxhost::text;
namespace profile = qmuxsim::profile;
namespace err = qmuxsim::profile::error;

// WMS's service number, passed to each Case and to allocate.
constexpr std::uint8_t kWms = 0x05;
// Message ids used by the cases and the library exchange. kSetSmsc is 0x35 while kGetSmsc is 0x34,
// one below it.
constexpr std::uint16_t kProtocol = 0x30, kSetRoutes = 0x32, kGetRoutes = 0x33, kGetSmsc = 0x34, kSetSmsc = 0x35,
                        kStoreSize = 0x36, kMessageWaiting = 0x43, kSetInd = 0x47,
                        kTransport = 0x48, kTransportRegistration = 0x4A, kGetInd = 0x4D;

// The get SMSC address value: 3 type characters, a length, the address.
Bytes smscValue(const std::string &type, const std::string &address) {
    // Built with std::string's size, so the length byte tells the TLV's reader how many address
    // bytes follow. For example, smscValue("129", "0612345678") gives the three type characters,
    // the byte 10 and the ten address characters: 14 bytes.
    return text(type) + Bytes{static_cast<std::uint8_t>(address.size())} + text(address);
}

// A step shared by initial_values and smsc_refused. In smsc_refused it closes the case, proving
// that none of the refused sets changed the centre.
const Step kInitialSmsc = {
    kGetSmsc, {}, err::kNone, {{0x01, smscValue(profile::kInitialSmscType, profile::kInitialSmscAddress)}}};
// All three registration kinds read 0 on a fresh client. indications_refused ends with it to show
// that refusals registered nothing.
const Step kNoIndications = {kGetInd, {}, err::kNone, {{0x10, {0}}, {0x11, {0}}, {0x12, {0}}}};

// A route list as it travels: a 16-bit count, then type, class, storage and action of each route.
Bytes routes(const std::vector<profile::Route> &list) {
    // The count is written low byte first, so two routes start {2, 0} and the list is 2 + 4 × 2 =
    // 10 bytes. An empty list is just {0, 0}, as routes_replaced expects after setting one.
    Bytes v{static_cast<std::uint8_t>(list.size()), static_cast<std::uint8_t>(list.size() >> 8)};
    // Each route adds four bytes in the order type, class, storage, action, matching
    // profile::Route's fields.
    for (const profile::Route &r : list) v.insert(v.end(), {r.type, r.messageClass, r.storage, r.action});
    return v;
}
// The profile's array is copied into a vector so routes() can encode it.
const std::vector<profile::Route> kInitialRouteList(std::begin(profile::kInitialRoutes),
                                                    std::end(profile::kInitialRoutes));
// The closing step of routes_refused also checks TLV 0x10 {0}, so a refused list must not have
// changed the status report setting.
const Step kInitialRoutes = {kGetRoutes, {}, err::kNone, {{0x01, routes(kInitialRouteList)}, {0x10, {0}}}};

// Each Case names the service and its steps in order. Steps in a case share one client, which is
// why refusals can be followed by a read proving nothing changed.
const Case kCases[] = {
    {"initial_values", kWms,
     {kInitialSmsc, {kProtocol, {}, err::kNone, {{0x01, {profile::kMessageProtocolWcdma}}}}, kNoIndications}},
    {"messages_waiting", kWms,
     {{kMessageWaiting, {}, err::kNone,
       {{0x01, Bytes{static_cast<std::uint8_t>(std::size(profile::kMessagesWaiting)), profile::kMessagesWaiting[0].type,
                     profile::kMessagesWaiting[0].active, profile::kMessagesWaiting[0].count,
                     profile::kMessagesWaiting[1].type, profile::kMessagesWaiting[1].active,
                     profile::kMessagesWaiting[1].count}}}}}},
    {"transport", kWms,
     {{kTransport, {}, err::kNone,
       {{0x10, {profile::kTransportRegistered}},
        {0x11, {profile::kTransportTypeIms, profile::kTransportCapabilityGw}}}},
      {kTransportRegistration, {}, err::kNone, {{0x10, {profile::kTransportFullService}}}}}},
    {"store_sizes", kWms,
     {{kStoreSize, {{0x01, {profile::kStorageUim}}}, err::kNone,
       {{0x01, le32(profile::kStores[0].maximum)}, {0x10, le32(profile::kStores[0].freeSlots)}}},
      {kStoreSize, {{0x01, {profile::kStorageNv}}, {0x10, {1}}}, err::kNone,
       {{0x01, le32(profile::kStores[1].maximum)}, {0x10, le32(profile::kStores[1].freeSlots)}}}}},
    {"smsc_set_with_type", kWms,
     {{kSetSmsc, {{0x01, text("0612345678")}, {0x10, text("129")}}, err::kNone, {}},
      {kGetSmsc, {}, err::kNone, {{0x01, smscValue("129", "0612345678")}}}}},
    // Without a type the type stays; the longest address fits.
    {"smsc_set_without_type", kWms,
     {{kSetSmsc, {{0x01, text("+12345678901234567890")}}, err::kNone, {}},
      {kGetSmsc, {}, err::kNone, {{0x01, smscValue(profile::kInitialSmscType, "+12345678901234567890")}}}}},
    {"indications_registered", kWms,
     {{kSetInd, {{0x11, {1}}}, err::kNone, {}},
      {kGetInd, {}, err::kNone, {{0x10, {0}}, {0x11, {1}}, {0x12, {0}}}},
      {kSetInd, {{0x10, {1}}, {0x11, {0}}, {0x12, {1}}}, err::kNone, {}},
      {kGetInd, {}, err::kNone, {{0x10, {1}}, {0x11, {0}}, {0x12, {1}}}}}},
    // Refusals leave everything as it was, also the TLVs of a request that were good.
    {"smsc_refused", kWms,
     {{kSetSmsc, {}, err::kMissingArgument, {}},
      {kSetSmsc, {{0x10, text("145")}}, err::kMissingArgument, {}},
      {kSetSmsc, {{0x01, {}}}, err::kInvalidArgument, {}},
      {kSetSmsc, {{0x01, text("+")}}, err::kInvalidArgument, {}},
      {kSetSmsc, {{0x01, text("+1234567890123456789012")}}, err::kInvalidArgument, {}},
      {kSetSmsc, {{0x01, text("12a4")}}, err::kInvalidArgument, {}},
      {kSetSmsc, {{0x01, text("1234")}, {0x10, text("14")}}, err::kInvalidArgument, {}},
      {kSetSmsc, {{0x01, text("1234")}, {0x10, text("1451")}}, err::kInvalidArgument, {}},
      {kSetSmsc, {{0x01, text("1234")}, {0x10, text("1x5")}}, err::kInvalidArgument, {}},
      kInitialSmsc}},
    {"store_size_refused", kWms,
     {{kStoreSize, {}, err::kMissingArgument, {}},
      {kStoreSize, {{0x01, {0, 0}}}, err::kMalformedMessage, {}},
      {kStoreSize, {{0x01, {2}}}, err::kInvalidArgument, {}},
      {kStoreSize, {{0x01, {0}}, {0x10, {0, 0}}}, err::kMalformedMessage, {}},
      {kStoreSize, {{0x01, {0}}, {0x10, {2}}}, err::kInvalidArgument, {}}}},
    {"indications_refused", kWms,
     {{kSetInd, {}, err::kMissingArgument, {}},
      {kSetInd, {{0x13, {1}}}, err::kMissingArgument, {}},
      {kSetInd, {{0x10, {1}}, {0x11, {1, 0}}}, err::kMalformedMessage, {}},
      {kSetInd, {{0x10, {1}}, {0x12, {2}}}, err::kInvalidArgument, {}},
      kNoIndications}},
    {"routes_replaced", kWms,
     {kInitialRoutes,
      {kSetRoutes, {{0x01, routes({{0, 2, profile::kStorageUim, 2}, {0, 5, profile::kStorageNone, 0}})}, {0x10, {1}}},
       err::kNone, {}},
      {kGetRoutes, {}, err::kNone,
       {{0x01, routes({{0, 2, profile::kStorageUim, 2}, {0, 5, profile::kStorageNone, 0}})}, {0x10, {1}}}},
      // An empty list, and the status report setting kept when not given.
      {kSetRoutes, {{0x01, routes({})}}, err::kNone, {}},
      {kGetRoutes, {}, err::kNone, {{0x01, {0, 0}}, {0x10, {1}}}}}},
    {"routes_refused", kWms,
     {{kSetRoutes, {}, err::kMissingArgument, {}},
      {kSetRoutes, {{0x01, {1}}}, err::kMalformedMessage, {}},
      // A count of 2 with one route; a count of 1 with a route and a half.
      {kSetRoutes, {{0x01, {2, 0, 0, 0, 1, 1}}}, err::kMalformedMessage, {}},
      {kSetRoutes, {{0x01, {1, 0, 0, 0, 1, 1, 0, 0}}}, err::kMalformedMessage, {}},
      {kSetRoutes, {{0x01, routes({{0, 0, 1, 1}})}, {0x10, {0, 0}}}, err::kMalformedMessage, {}},
      {kSetRoutes, {{0x01, routes({{0, 0, 1, 1}})}, {0x10, {2}}}, err::kInvalidArgument, {}},
      {kSetRoutes, {{0x01, routes(std::vector<profile::Route>(profile::kLargestRouteList + 1, {0, 0, 1, 1}))}},
       err::kInvalidArgument, {}},
      // One bad route refuses the whole list: type, class, storage, action.
      {kSetRoutes, {{0x01, routes({{0, 0, 1, 1}, {1, 0, 1, 1}})}}, err::kInvalidArgument, {}},
      {kSetRoutes, {{0x01, routes({{0, 0, 1, 1}, {0, 6, 1, 1}})}}, err::kInvalidArgument, {}},
      {kSetRoutes, {{0x01, routes({{0, 0, 1, 1}, {0, 0, 2, 1}})}}, err::kInvalidArgument, {}},
      {kSetRoutes, {{0x01, routes({{0, 0, 1, 1}, {0, 0, 1, 4}})}}, err::kInvalidArgument, {}},
      kInitialRoutes}},
    {"unknown_message", kWms, {{0x0037, {}, err::kInvalidQmiCommand, {}}}},
};

// conversationName turns each Case into the test name, so case names stay unique.
INSTANTIATE_TEST_SUITE_P(Wms, Conversation, ::testing::ValuesIn(kCases), conversationName);

// Each client has its own registration: one client's setting is not another's.
TEST(WmsEmulator, IndicationRegistrationIsPerClient) {
    // Two clients on one line show that registration is kept per client.
    Line line;
    ASSERT_TRUE(line.start());
    const std::uint8_t a = line.allocate(kWms), b = line.allocate(kWms);
    // Only TLV 0x12 is registered on client a.
    EXPECT_EQ(line.send(kWms, a, qmuxhost::message(kSetInd, {{0x12, {1}}})).error(), 0);
    EXPECT_EQ(line.send(kWms, a, qmuxhost::message(kGetInd)).tlv(0x12), Bytes{1});
    // Client b, never set, still reads 0 for the same kind.
    EXPECT_EQ(line.send(kWms, b, qmuxhost::message(kGetInd)).tlv(0x12), Bytes{0});
}

// Wraps qmtest::unpack so each call can pass an unpacker and its response struct, rather than a
// lambda each time.
template <class Resp, class Upk>
eQCWWANError unpackInto(const Bytes &answer, Upk upk, Resp *resp) {
    return qmtest::unpack(answer, [&](BYTE *m) { return upk(m, resp); });
}

// The library's packers and unpackers against one WMS client. The routes and indication
// registration set here are read back on the same client.
TEST(WmsLibraryExchange, SettingsWrittenAndReadBack) {
    Line line;
    ASSERT_TRUE(line.start());
    const std::uint8_t c = line.allocate(kWms);

    QmiSmsSetSMSCAddressResp set{};
    EXPECT_EQ(unpackInto(exchange(line, kWms, c, qmtest::pack([](WORD *n, BYTE *b) {
                             // The same type "129" as in smsc_set_with_type, with an address the
                             // unpacker must return unchanged.
                             return PkQmiSmsSetSMSCAddress(n, b, qmtest::cstr("+4930123456"), qmtest::cstr("129"));
                         })),
                         UpkQmiSmsSetSMSCAddress, &set),
              eQCWWAN_ERR_NONE);
    // The buffer is filled with 'x' and addressSize is one less than its size. EXPECT_STREQ can
    // then only pass if the unpacker writes a terminator after the address; no zero is there by
    // chance.
    CHAR address[32], type[4];
    std::memset(address, 'x', sizeof address);
    QmiSmsGetSMSCAddressResp get{};
    get.addressSize = sizeof address - 1;
    get.pSMSCAddress = address;
    // Four characters: the three of the type and a terminator.
    get.pSMSCType = type;
    EXPECT_EQ(unpackInto(exchange(line, kWms, c, qmtest::pack(PkQmiSmsGetSMSCAddress)), UpkQmiSmsGetSMSCAddress, &get),
              eQCWWAN_ERR_NONE);
    EXPECT_STREQ(address, "+4930123456");
    EXPECT_STREQ(type, "129");

    BYTE protocol = 99;
    QmiSmsZEKAGetMessageProtocolResp proto{};
    proto.pMessageProtocol = &protocol;
    EXPECT_EQ(unpackInto(exchange(line, kWms, c, qmtest::pack(PkQmiSmsZEKAGetMessageProtocol)),
                         UpkQmiSmsZEKAMessageProtocol, &proto),
              eQCWWAN_ERR_NONE);
    // The initial protocol, as the initial_values case reads it on the wire.
    EXPECT_EQ(protocol, profile::kMessageProtocolWcdma);

    // One read per store in profile::kStores. Each must match that store's maximum and free slots.
    for (const profile::Store &s : profile::kStores) {
        // Mode 1 is sent along, as the store_sizes case sends TLV 0x10 {1}.
        BYTE mode = 1;
        smsMaxStorageSizeReq req{s.storage, &mode};
        // Zeroed so sizes left unwritten fail against the profile's values.
        smsMaxStorageSizeResp sizes{0, 0};
        QmiSmsZEKAGetMaxStorageSizeResp resp{};
        resp.pMaxStorageSizeResp = &sizes;
        EXPECT_EQ(unpackInto(exchange(line, kWms, c, qmtest::pack([&](WORD *n, BYTE *b) {
                                 return PkQmiSmsZEKAGetMaxStorageSize(n, b, &req);
                             })),
                             UpkQmiSmsZEKAGetmaxStorageSize, &resp),
                  eQCWWAN_ERR_NONE);
        EXPECT_EQ(sizes.maxStorageSize, s.maximum);
        EXPECT_EQ(sizes.freeSlots, s.freeSlots);
    }

    getMsgWaitingInfo waiting{};
    QmiSmsZEKAGetMessageWaitingResp waitingResp{};
    waitingResp.pGetMsgWaitingResp = &waiting;
    EXPECT_EQ(unpackInto(exchange(line, kWms, c, qmtest::pack(PkQmiSmsZEKAGetMessageWaiting)),
                         UpkQmiSmsZEKAGetMessageWaiting, &waitingResp),
              eQCWWAN_ERR_NONE);
    // ASSERT so the loop below never reads past the entries that came back.
    ASSERT_EQ(waiting.numInstances, std::size(profile::kMessagesWaiting));
    for (std::size_t i = 0; i < std::size(profile::kMessagesWaiting); ++i) {
        EXPECT_EQ(waiting.msgWaitInfo[i].msgType, profile::kMessagesWaiting[i].type);
        EXPECT_EQ(waiting.msgWaitInfo[i].activeInd, profile::kMessagesWaiting[i].active);
        EXPECT_EQ(waiting.msgWaitInfo[i].msgCount, profile::kMessagesWaiting[i].count);
    }

    // Preset to 9 so the checks show the unpackers wrote both.
    BYTE onIp = 9, status = 9;
    smsTransLayerInfo transport{9, 9};
    // The response struct only holds pointers to onIp and transport. The unpacker writes through
    // them.
    smsTransLayerInfoResp layerInfo{&onIp, &transport};
    QmiSmsZEKAGetTransLayerInfoResp layerResp{};
    layerResp.pTransLayerInfoResp = &layerInfo;
    EXPECT_EQ(unpackInto(exchange(line, kWms, c, qmtest::pack(PkQmiSmsZEKAGetTransLayerInfo)),
                         UpkQmiSmsZEKAGetTransLayerInfo, &layerResp),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(onIp, profile::kTransportRegistered);
    EXPECT_EQ(transport.transType, profile::kTransportTypeIms);
    EXPECT_EQ(transport.transCap, profile::kTransportCapabilityGw);
    // The registration status is returned through the same pointer pattern, into status.
    smsTransNWRegInfoResp regInfo{&status};
    QmiSmsZEKAGetTransNWRegInfoResp regResp{};
    regResp.pTransNWRegInfoResp = &regInfo;
    EXPECT_EQ(unpackInto(exchange(line, kWms, c, qmtest::pack(PkQmiSmsZEKAGetTransNWRegInfo)),
                         UpkQmiSmsZEKAGetTransNWRegInfo, &regResp),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(status, profile::kTransportFullService);

    // The library's route list, read back as it was set.
    smsSetRoutesReq routeReq{};
    // The status report transfer setting, sent as TLV 0x10 next to the two routes.
    BYTE transfer = 1;
    routeReq.numOfRoutes = 2;
    // Entries built from type, class, storage and action, in the order routes() encodes them.
    routeReq.routeList[0] = smsRouteEntry{0, 3, profile::kStorageUim, 3};
    routeReq.routeList[1] = smsRouteEntry{0, 4, profile::kStorageNone, 0};
    routeReq.pTransferStatusReport = &transfer;
    QmiSmsZEKASetRoutesResp routeResp{};
    EXPECT_EQ(unpackInto(exchange(line, kWms, c, qmtest::pack([&](WORD *n, BYTE *b) {
                             return PkQmiSmsZEKASetRoutes(n, b, &routeReq);
                         })),
                         UpkQmiSmsZEKASetRoutes, &routeResp),
              eQCWWAN_ERR_NONE);
    // Read back with a raw request rather than a library getter, so the library's set is checked
    // against routes()' own encoding.
    const qmuxhost::Got got = line.send(kWms, c, qmuxhost::message(kGetRoutes));
    EXPECT_EQ(got.tlv(0x01), routes({{0, 3, profile::kStorageUim, 3}, {0, 4, profile::kStorageNone, 0}}));
    EXPECT_EQ(got.tlv(0x10), Bytes{1});

    // Only the kinds given are sent and changed.
    BYTE layer = 1, call = 1;
    // The middle kind is null, so only the first and third are sent.
    smsIndicationRegInfo setInd{&layer, nullptr, &call};
    QmiSmsZEKASetIndicationRegResp setResp{};
    EXPECT_EQ(unpackInto(exchange(line, kWms, c, qmtest::pack([&](WORD *n, BYTE *b) {
                             return PkQmiSmsZEKASetIndicationReg(n, b, &setInd);
                         })),
                         UpkQmiSmsZEKASetIndicationReg, &setResp),
              eQCWWAN_ERR_NONE);
    // Preset to 9 so a field the unpacker skips shows up.
    BYTE registered[3] = {9, 9, 9};
    smsIndicationRegInfo getInd{&registered[0], &registered[1], &registered[2]};
    QmiSmsZEKAGetIndicationRegResp getResp{};
    getResp.pIndicationRegInfo = &getInd;
    EXPECT_EQ(unpackInto(exchange(line, kWms, c, qmtest::pack(PkQmiSmsZEKAGetIndicationReg)),
                         UpkQmiSmsZEKAGetIndicationReg, &getResp),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(registered[0], 1);
    // Never set on this client, so it stays at the 0 a fresh client starts with.
    EXPECT_EQ(registered[1], 0);
    EXPECT_EQ(registered[2], 1);
}

} // namespace
