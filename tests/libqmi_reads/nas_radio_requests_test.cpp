// libqmi reads the radio control requests (system selection preference, RF band information, cell
// location info, band capabilities) as the library writes them: each TLV named and read as meant.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "libqmi_reading.hpp"
#include "modemapi/qadms.h"
#include "modemapi/qanas.h"

namespace {

// Unlike the LOC table, each row carries its own service, because GetBandCapabilities is a DMS
// request while the others are NAS.
struct Case {
    const char *name;
    std::uint8_t service;
    std::function<eQCWWANError(WORD *, BYTE *)> packer;
    std::vector<std::string> read;
};
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

// Service numbers passed to expectReading so that libqmi reads each message under the right
// service.
constexpr std::uint8_t kDms = 0x02, kNas = 0x03;
// Change duration values: 1 is expected back as "permanent" and 0 as "power-cycle".
BYTE kPermanent = 1, kPowerCycle = 0;
// Mode masks built from the library's QA_NAS_MODE_ bits. The three-bit mask is read as "gsm, umts,
// lte", and LTE with NR5G as "lte, 5gnr".
WORD kLteNr = QA_NAS_MODE_LTE | QA_NAS_MODE_NR5G, kGsmUmtsLte = QA_NAS_MODE_GSM | QA_NAS_MODE_UMTS | QA_NAS_MODE_LTE;
// 0x80045 has bits 0, 2, 6 and 19 set and is read as LTE bands 1, 3, 7 and 20, one more than each
// bit. 0x400080 has two bits set and yields two band names.
ULONGLONG kGsm1800Wcdma2100 = 0x400080, kLte13720 = 0x80045;
// Members are mode, MCC and MNC in that order. The manual set is read back as mode 'manual', mcc
// '262', mnc '1', and the automatic set sends zeros for both codes.
NasNetworkSelection kManual26201{1, 262, 1}, kAutomatic{0, 0, 0};
// A count of 2 followed by the entries 8 and 5, which libqmi lists as lte then umts.
NasAcquisitionOrder kLteThenUmts{2, {8, 5}};
// The 256-bit extended LTE mask as four words. libqmi prints each word in decimal, so 0x80045
// comes back as 524357.
NasBandMask256 kExtLte{{0x80045, 2, 0, 0}};
// Eight-word NR masks: 0x2000 in the second word reads as 8192. The NSA mask differs from the SA
// mask only in its first word, 5.
NasBandMask512 kNrSa{{0, 0x2000, 0, 0, 0, 0, 0, 0}}, kNrNsa{{5, 0x2000, 0, 0, 0, 0, 0, 0}};

// The Get rows pass the Pk function itself, since its signature already matches the packer type,
// and expect no TLVs.
std::vector<Case> cases() {
    return {
        {"SetModesBandsAndManualNetwork", kNas,
         [](WORD *l, BYTE *b) {
             // Value-initialising the request leaves every optional pointer null, so only the
             // members set below should produce TLVs, and the expected list names just those.
             QmiNasSetSystemSelectionPreferenceReq r{};
             r.pModePreference = &kGsmUmtsLte;
             r.pBandPreference = &kGsm1800Wcdma2100;
             r.pLteBandPreference = &kLte13720;
             r.pNetworkSelection = &kManual26201;
             r.pChangeDuration = &kPermanent;
             r.pAcquisitionOrder = &kLteThenUmts;
             return PkQmiNasSetSystemSelectionPreference(l, b, &r);
         },
         {"Mode Preference", "gsm, umts, lte", "Band Preference", "gsm-dcs-1800, wcdma-2100", "LTE Band Preference",
          "1, 3, 7, 20", "Network Selection Preference", "[ mode = 'manual' mcc = '262' mnc = '1' ]", "Change Duration",
          "permanent", "Acquisition Order Preference", "{ [0] = 'lte ' [1] = 'umts '}"}},
        {"SetLteNrBandsUntilPowerCycle", kNas,
         [](WORD *l, BYTE *b) {
             // This row sets the extended LTE and NR5G masks instead of the 32-bit band fields,
             // which stay null and must not appear.
             QmiNasSetSystemSelectionPreferenceReq r{};
             r.pModePreference = &kLteNr;
             r.pNetworkSelection = &kAutomatic;
             r.pChangeDuration = &kPowerCycle;
             r.pExtLteBandPreference = &kExtLte;
             r.pNr5gSaBandPreference = &kNrSa;
             r.pNr5gNsaBandPreference = &kNrNsa;
             return PkQmiNasSetSystemSelectionPreference(l, b, &r);
         },
         {"Mode Preference", "lte, 5gnr", "Network Selection Preference", "[ mode = 'automatic' mcc = '0' mnc = '0' ]",
          "Change Duration", "power-cycle", "Extended LTE Band Preference",
          "[ mask_low = '524357' mask_mid_low = '2' mask_mid_high = '0' mask_high = '0' ]", "NR5G SA Band Preference",
          "[ mask_0 = '0' mask_1 = '8192' mask_2 = '0' mask_3 = '0' mask_4 = '0' mask_5 = '0' mask_6 = '0' mask_7 = '0' ]",
          "NR5G NSA Band Preference",
          "[ mask_0 = '5' mask_1 = '8192' mask_2 = '0' mask_3 = '0' mask_4 = '0' mask_5 = '0' mask_6 = '0' mask_7 = '0' ]"}},
        {"GetSystemSelectionPreference", kNas, PkQmiNasGetSystemSelectionPreference, {}},
        {"GetRfBandInfo", kNas, PkQmiNasGetRfBandInfo, {}},
        {"GetCellLocationInfo", kNas, PkQmiNasGetCellLocationInfo, {}},
        {"GetBandCapabilities", kDms, PkQmiDmsGetBandCapabilities, {}},
    };
}

class RadioRequestsLibqmiReads : public ::testing::TestWithParam<Case> {};

// Packs one row and lets expectReading do both the libqmi read and the comparison with the row's
// pairs under the row's service.
TEST_P(RadioRequestsLibqmiReads, EveryTlvNamedAndReadAsMeant) {
    const Case &c = GetParam();
    const qmtest::Packed p = qmtest::pack(c.packer);
    // A packing failure leaves no message worth reading, so the row stops before libqmi is asked.
    ASSERT_EQ(p.rc, eQCWWAN_ERR_NONE);
    libqmireads::expectReading(c.service, p.message, c.read);
}

INSTANTIATE_TEST_SUITE_P(Requests, RadioRequestsLibqmiReads, ::testing::ValuesIn(cases()),
                         [](const auto &p) { return std::string(p.param.name); });

} // namespace
