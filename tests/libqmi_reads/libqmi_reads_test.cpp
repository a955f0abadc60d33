// The library's WMS and UIM requests read back by libqmi-glib's parser (qmi_message_new_from_raw,
// qmi_message_get_printable_full): every argument must appear in libqmi's reading, with no error
// and no bytes libqmi could not place. (libqmi 1.32 prints byte arrays as "[i] = ''###' '", one
// entry per byte: the last index shows the count.)
#include <gtest/gtest.h>

#include <libqmi-glib.h>

#include <string>
#include <vector>

#include "modemapi/qacbkwms.h"
#include "modemapi/qauim.h"
#include "modemapi/qawms.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {

// Service bytes for the frame header; both nonzero, so the frame carries a two-byte transaction
// id.
constexpr std::uint8_t kWms = 0x05, kUim = 0x0B;

// libqmi's reading of a packed request, sent to `service` by client 1 in transaction 1.
std::string libqmiReading(std::uint8_t service, const Packed &p) {
    // Marker 0x01, two length bytes filled in below, a flags byte, the service, client 1, the
    // service header's flag byte, then transaction id 1 as two little-endian bytes.
    Bytes frame{0x01, 0, 0, 0x00, service, 0x01, 0x00, 0x01, 0x00};
    frame.insert(frame.end(), p.message.begin(), p.message.end());
    // The length counts every byte after the marker: a 10-byte body makes a 19-byte frame, so 18
    // goes into bytes 1 and 2.
    frame[1] = static_cast<std::uint8_t>(frame.size() - 1);
    frame[2] = static_cast<std::uint8_t>((frame.size() - 1) >> 8);
    GByteArray *raw = g_byte_array_new();
    g_byte_array_append(raw, frame.data(), static_cast<guint>(frame.size()));
    GError *error = nullptr;
    QmiMessage *message = qmi_message_new_from_raw(raw, &error);
    std::string out;
    // A refused frame becomes text starting "ERROR", so the test's search for "ERROR" fails and
    // prints libqmi's message.
    if (!message) {
        out = std::string("ERROR: ") + (error ? error->message : "no message");
    } else {
        gchar *printable = qmi_message_get_printable_full(message, nullptr, "");
        out = printable;
        g_free(printable);
        qmi_message_unref(message);
        // On success libqmi takes the frame it read out of raw; anything still there means the
        // length and the bytes disagree, and it is reported as an error.
        if (raw->len != 0) out += "ERROR: bytes left over";
    }
    if (error) g_error_free(error);
    g_byte_array_unref(raw);
    return out;
}

// Expected entries are substrings searched anywhere in the reading, in no set order; an empty list
// checks only that libqmi reads the request with no error and nothing it could not place.
struct Case {
    const char *name;
    std::uint8_t service;
    std::function<eQCWWANError(WORD *, BYTE *)> packer;
    std::vector<std::string> expected; // each must appear in libqmi's reading
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class LibqmiReads : public ::testing::TestWithParam<Case> {};

// Three checks: the helper's reading has no ERROR, libqmi reports no TLV it could not place
// ("Additional unexpected"), and every expected substring appears.
TEST_P(LibqmiReads, EveryArgumentAndNothingElse) {
    const Case &c = GetParam();
    const Packed p = pack(c.packer);
    ASSERT_EQ(p.rc, eQCWWAN_ERR_NONE);
    const std::string reading = libqmiReading(c.service, p);
    EXPECT_EQ(reading.find("ERROR"), std::string::npos) << reading;
    EXPECT_EQ(reading.find("Additional unexpected"), std::string::npos) << reading;
    for (const std::string &e : c.expected) EXPECT_NE(reading.find(e), std::string::npos) << e << "\n" << reading;
}

// 24 bytes, so libqmi's byte list for it must end at index 23, which is the "[23]" entry the raw
// send case expects.
const Bytes kSubmit{0x00, 0x11, 0x00, 0x0c, 0x91, 0x44, 0x77, 0x00, 0x09, 0x10, 0x32, 0x00,
                    0x00, 0xa7, 0x0a, 0xe8, 0x32, 0x9b, 0xfd, 0x46, 0x97, 0xd9, 0xec, 0x37};
BYTE kFive = 5, kOne = 1, kZero = 0;
// Tag 1 is read as mt-not-read, as the delete-by-tag case expects.
ULONG kIndex7 = 7, kTagUnread = 1;

// All other session fields stay zero; type 0 is read as primary-gw-provisioning and type 6 as
// card-slot-1.
UIMSessionInformation session(BYTE type) {
    UIMSessionInformation s{};
    s.sessionType = type;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Requests, LibqmiReads,
    ::testing::Values(
        Case{"WmsRawSend", kWms,
             [](WORD *l, BYTE *b) {
                 // Format 6 is read as gsm-wcdma-point-to-point; the pointer to 5 adds the
                 // optional link timer TLV (0x12) with value 5.
                 QmiSmsRawSendReq r{6, static_cast<WORD>(kSubmit.size()), kSubmit.data(), &kFive};
                 return PkQmiSmsRawSend(l, b, &r);
             },
             {"format = 'gsm-wcdma-point-to-point'", "[23] = '55 '}", "\"GSM WCDMA Link Timer\" (0x12)", "translated = 5"}},
        Case{"WmsListMessages", kWms,
             [](WORD *l, BYTE *b) {
                 // Storage 0 is read as uim; the two pointers to 1 add the tag (mt-not-read) and
                 // the mode (gsm-wcdma).
                 QmiSmsListMessagesReq r{0, &kOne, &kOne};
                 return PkQmiSmsListMessages(l, b, &r);
             },
             {"translated = uim", "translated = mt-not-read", "translated = gsm-wcdma"}},
        Case{"WmsRawRead", kWms,
             [](WORD *l, BYTE *b) {
                 // Storage 0 (uim) and index 7 are read as one TLV; the pointer to 1 adds the mode
                 // TLV, gsm-wcdma.
                 QmiSmsRawReadReq r{0, 7, &kOne};
                 return PkQmiSmsRawRead(l, b, &r);
             },
             {"storage_type = 'uim' memory_index = '7'", "translated = gsm-wcdma"}},
        Case{"WmsSetEventReport", kWms,
             [](WORD *l, BYTE *b) { return PkQmiCbkWmsSetEventReport(l, QMI_CBK_PARAM_SET, b); }, {"report = 'yes'"}},
        Case{"WmsDelete", kWms,
             [](WORD *l, BYTE *b) { return PkQmiSmsDelete(l, b, 1, &kIndex7, nullptr, &kOne); },
             {"translated = nv", "\"Memory Index\" (0x10)", "translated = 7", "translated = gsm-wcdma"}},
        Case{"WmsDeleteByTag", kWms,
             [](WORD *l, BYTE *b) { return PkQmiSmsDelete(l, b, 0, nullptr, &kTagUnread, nullptr); },
             {"translated = uim", "translated = mt-not-read"}},
        Case{"WmsModifyTag", kWms,
             [](WORD *l, BYTE *b) { return PkQmiSmsModifyTag(l, b, 1, 7, 0, &kOne); },
             {"storage_type = 'nv'", "memory_index = '7'", "message_tag = 'mt-read'"}},
        Case{"UimGetCardStatus", kUim, [](WORD *l, BYTE *b) { return PkQmiUimGetCardStatus(l, b); }, {}},
        Case{"UimVerifyPin", kUim,
             [](WORD *l, BYTE *b) {
                 // Pin id 1 is read as pin1; the last field is null, so no TLV is written for it.
                 UIMVerifyPinReq r{session(0), 1, "1234", nullptr};
                 return PkQmiUimVerifyPin(l, b, &r);
             },
             {"session_type = 'primary-gw-provisioning'", "pin_id = 'pin1'", "pin_value = '1234'"}},
        Case{"UimUnblockPin", kUim,
             [](WORD *l, BYTE *b) {
                 UIMUnblockPinReq r{session(0), 1, "12345678", "4321", nullptr};
                 return PkQmiUimUnblockPin(l, b, &r);
             },
             {"pin_id = 'pin1'", "puk = '12345678'", "new_pin = '4321'"}},
        Case{"UimChangePin", kUim,
             [](WORD *l, BYTE *b) {
                 UIMChangePinReq r{session(0), 2, "1111", "2222", nullptr};
                 return PkQmiUimChangePin(l, b, &r);
             },
             {"pin_id = 'pin2'", "old_pin = '1111'", "new_pin = '2222'"}},
        Case{"UimReadTransparentIccid", kUim,
             [](WORD *l, BYTE *b) {
                 // fileId 0x2FE2 is read as 12258; path[0] 0x3F00 is written low byte first, so
                 // libqmi shows the bytes 0 and 63; offset stays 0 from r{}.
                 UIMReadTransparentReq r{};
                 r.session = session(6);
                 r.fileId = 0x2FE2;
                 r.pathLevels = 1;
                 r.path[0] = 0x3F00;
                 r.length = 10;
                 return PkQmiUimReadTransparent(l, b, &r);
             },
             {"session_type = 'card-slot-1'", "file_id = '12258' file_path = '{ [0] = '0 ' [1] = '63 '}'",
              "offset = '0' length = '10'"}},
        Case{"UimReadTransparentWithTokenAndEncryption", kUim,
             [](WORD *l, BYTE *b) {
                 // A non-null pEncrypt adds the Encrypt Data TLV (0x11) even though it points to
                 // 0: the pointer, not the value, decides whether the TLV is written.
                 static ULONG token = 9;
                 UIMReadTransparentReq r{};
                 r.session = session(6);
                 r.fileId = 0x2FE2;
                 r.pathLevels = 1;
                 r.path[0] = 0x3F00;
                 r.pToken = &token;
                 r.pEncrypt = &kZero;
                 return PkQmiUimReadTransparent(l, b, &r);
             },
             {"\"Response In Indication Token\" (0x10)", "translated = 9", "\"Encrypt Data\" (0x11)"}}));

} // namespace
