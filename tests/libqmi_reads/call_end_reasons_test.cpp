// The library's call end reason names are libqmi's (the names qmicli prints), for every reason the
// library knows; and it knows every reason a connection manager acts on.
#include <gtest/gtest.h>
#include <libqmi-glib.h>

#include <string>

#include "modemapi/qawds.h"

// libqmi's header declares this one without C linkage: bind its C symbol by name.
const gchar *libqmiVerboseName(QmiWdsVerboseCallEndReasonType type, gint16 reason) __asm__(
    "qmi_wds_verbose_call_end_reason_get_string");

namespace {

TEST(CallEndReasons, NamesAreLibqmis) {
    int generic = 0, verbose = 0;
    for (int reason = 0; reason <= 0xFFFF; ++reason) {
        const QaWdsCallEndReason *ours = QaWdsGenericCallEndReason(static_cast<WORD>(reason));
        if (!ours) continue;
        ++generic;
        const char *theirs = qmi_wds_call_end_reason_get_string(static_cast<QmiWdsCallEndReason>(reason));
        ASSERT_NE(theirs, nullptr) << reason;
        EXPECT_STREQ(ours->pName, theirs) << reason;
    }
    for (WORD type = 1; type <= 9; ++type) {
        const char *typeName = qmi_wds_verbose_call_end_reason_type_get_string(static_cast<QmiWdsVerboseCallEndReasonType>(type));
        if (QaWdsVerboseCallEndTypeName(type) || typeName) {
            EXPECT_STREQ(QaWdsVerboseCallEndTypeName(type), typeName) << type;
        }
        for (int reason = -32768; reason <= 32767; ++reason) {
            const QaWdsCallEndReason *ours = QaWdsVerboseCallEndReason(type, static_cast<int16_t>(reason));
            if (!ours) continue;
            ++verbose;
            const char *theirs =
                libqmiVerboseName(static_cast<QmiWdsVerboseCallEndReasonType>(type), static_cast<gint16>(reason));
            ASSERT_NE(theirs, nullptr) << type << "," << reason;
            EXPECT_STREQ(ours->pName, theirs) << type << "," << reason;
        }
    }
    // Every reason of the protocol notes' table of call end reasons: 24 generic, 48 verbose.
    EXPECT_EQ(generic, 24);
    EXPECT_EQ(verbose, 48);
}

} // namespace
