// A request body of the library, framed as a host sends it on the device, read by libqmi-glib's
// own parser: its printable form names every TLV libqmi knows.
#pragma once

#include <libqmi-glib.h>

#include <string>
#include <vector>

#include "qmtest.hpp"

namespace libqmireads {

// The whole message (id, length, TLVs) that a packer wrote, as libqmi prints it; "" when libqmi
// refused the frame (its error in *pError).
inline std::string libqmiReading(std::uint8_t service, const qmtest::Bytes &message, std::string *pError) {
    qmtest::Bytes frame;
    const std::size_t serviceHeader = service == 0 ? 2 : 3;
    const std::size_t length = 5 + serviceHeader + message.size();
    frame = {0x01, static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8), 0x00, service, 0x01, 0x00};
    frame.push_back(0x01); // transaction id, little-endian (one byte for the control service)
    if (serviceHeader == 3) frame.push_back(0x00);
    frame.insert(frame.end(), message.begin(), message.end());
    qmi_utils_set_show_personal_info(TRUE); // user names and passwords in clear, to compare them
    GByteArray *raw = g_byte_array_new();
    g_byte_array_append(raw, frame.data(), static_cast<guint>(frame.size()));
    GError *error = nullptr;
    QmiMessage *m = qmi_message_new_from_raw(raw, &error);
    g_byte_array_unref(raw);
    if (!m) {
        *pError = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        return "";
    }
    gchar *text = qmi_message_get_printable_full(m, nullptr, "");
    std::string out = text ? text : "";
    g_free(text);
    qmi_message_unref(m);
    return out;
}

// Checks libqmi's reading of a message: exactly the TLVs of `read` (TLV name, libqmi's reading of
// its value: pairs), each named and read as meant.
inline void expectReading(std::uint8_t service, const qmtest::Bytes &message, const std::vector<std::string> &read) {
    std::string error;
    const std::string text = libqmiReading(service, message, &error);
    ASSERT_FALSE(text.empty()) << error;
    std::size_t tlvs = 0;
    for (std::size_t at = 0; (at = text.find("\nTLV:\n", at)) != std::string::npos; ++at) ++tlvs;
    EXPECT_EQ(tlvs, read.size() / 2) << text;
    for (std::size_t i = 0; i + 1 < read.size(); i += 2) {
        const std::string named = "type       = \"" + read[i] + "\"";
        const std::size_t at = text.find(named);
        ASSERT_NE(at, std::string::npos) << read[i] << " not named in\n" << text;
        const std::size_t translated = text.find("translated = ", at);
        ASSERT_NE(translated, std::string::npos) << text;
        const std::size_t end = text.find('\n', translated);
        EXPECT_EQ(text.substr(translated + 13, end - translated - 13), read[i + 1]) << read[i] << " in\n" << text;
    }
}

} // namespace libqmireads
