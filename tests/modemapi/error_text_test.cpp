// The names of the results: every enumerator of qmerrno.h by its own name, a QMI error also by the
// modem's name for it, and nothing for what names no result.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "modemapi/qaapi.h"

namespace {

TEST(ErrorText, NamesResultsAndQmiErrors) {
    const struct {
        long value;
        const char *text, *qmi;
    } cases[] = {
        {eQCWWAN_ERR_NONE, "eQCWWAN_ERR_NONE", ""},
        {eQCWWAN_ERR_NO_CONNECTION, "eQCWWAN_ERR_NO_CONNECTION", ""},
        {eQCWWAN_ERR_QMI_RSP_TO, "eQCWWAN_ERR_QMI_RSP_TO", ""}, // the library's, not the modem's
        {eQCWWAN_ERR_QMI_MALFORMED_MSG, "eQCWWAN_ERR_QMI_MALFORMED_MSG", "MALFORMED_MSG"},
        {eQCWWAN_ERR_QMI_INCORRECT_PIN, "eQCWWAN_ERR_QMI_INCORRECT_PIN", "INCORRECT_PIN"},
        {eQCWWAN_ERR_QMI_DEVICE_NOT_READY, "eQCWWAN_ERR_QMI_DEVICE_NOT_READY", "DEVICE_NOT_READY"},
        {eQCWWAN_ERR_QMI_UNKNOWN, "eQCWWAN_ERR_QMI_UNKNOWN", "UNKNOWN"},
        {eQCWWAN_ERR_QMI_MSG_BLOCKED, "eQCWWAN_ERR_QMI_MSG_BLOCKED", "MSG_BLOCKED"},
        // Two names for 41: the first.
        {eQCWWAN_ERR_QMI_INVALID_QOS_ID, "eQCWWAN_ERR_QMI_INVALID_ID", "INVALID_ID"},
        {eQCWWAN_ERR_NUVCM_TIMEOUT, "eQCWWAN_ERR_NUVCM_TIMEOUT", ""},
        // Of the card toolkit's range, which starts and ends on results.
        {eQCWWAN_ERR_QMI_EVENT_REG_FAILED, "eQCWWAN_ERR_QMI_EVENT_REG_FAILED", ""},
        {eQCWWAN_ERR_QMI_ENVELOPE_CMD_FAILURE, "eQCWWAN_ERR_QMI_ENVELOPE_CMD_FAILURE", ""},
        {eQCWWAN_ERR_NULL_TLV, "eQCWWAN_ERR_NULL_TLV", ""},
        // Range markers and numbers that name no result.
        {eQCWWAN_ERR_ENUM_BEGIN, "", ""},
        {eQCWWAN_ERR_ENUM_END, "", ""},
        {eQCWWAN_ERR_QMI_OFFSET, "", ""},
        {eQCWWAN_ERR_QMI_OFFSET + 18, "", ""},
        {eQCWWAN_ERR_QMI_OFFSET + 4660, "", ""},
        {eQCWWAN_ERR_QMI_MAX, "", ""},
        {eQCWWAN_ERR_NUVCM_START, "", ""},
        {eQCWWAN_ERR_QMI_WIDTH, "", ""},
        {-2, "", ""},
        {0x7FFFFFFF, "", ""},
    };
    for (const auto &c : cases) {
        const auto rc = static_cast<eQCWWANError>(c.value);
        EXPECT_STREQ(qaErrorText(rc), c.text) << c.value;
        EXPECT_STREQ(qaQmiErrorText(rc), c.qmi) << c.value;
    }
}

// Every enumerator of the header, read as the header stands: a result added to it without a name
// fails here.
TEST(ErrorText, EveryEnumeratorOfTheHeaderHasItsName) {
    std::ifstream header(MODEMAPI_INCLUDE_DIR "/modemapi/qmerrno.h");
    ASSERT_TRUE(header) << MODEMAPI_INCLUDE_DIR;
    const std::regex line(R"(^\s*(eQCWWAN_ERR_\w+) = (0x[0-9A-Fa-f]+|-?\d+),?\s*$)");
    const std::regex marker(R"(_START$|_END$|_BEGIN$|_QMI_OFFSET$|_QMI_MAX$|_QMI_WIDTH$)");
    std::string text;
    int named = 0;
    std::set<long> seen;
    while (std::getline(header, text)) {
        std::smatch m;
        if (!std::regex_match(text, m, line)) continue;
        const std::string name = m[1];
        const long value = std::stol(m[2], nullptr, 0);
        const auto rc = static_cast<eQCWWANError>(value);
        if (std::regex_search(name, marker)) {
            // A marker on a value of its own names nothing; one on a result's value names the result.
            EXPECT_NE(qaErrorText(rc), name);
            continue;
        }
        if (!seen.insert(value).second) continue; // an alias
        EXPECT_EQ(qaErrorText(rc), name);
        ++named;
    }
    EXPECT_GT(named, 150);
}

} // namespace
