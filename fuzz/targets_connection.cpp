// The unpackers a connection manager reads with: WDA data format, WDS current settings and default
// profile number, every destination given; the lists get small arrays so that a write past them is
// caught.
#include "modemapi/qawda.h"
#include "modemapi/qawds.h"
#include "unpack_targets.hpp"

namespace {

// Set and get data format share QmiWdaDataFormatResp, so one template gives both unpackers the
// same eleven destinations: qos and flow as BYTEs, and nine ULONGs from v[0] to v[8].
template <eQCWWANError (*Upk)(BYTE *, QmiWdaDataFormatResp *)> eQCWWANError dataFormat(BYTE *m) {
    BYTE qos = 0, flow = 0;
    ULONG v[10] = {};
    // Positional aggregate initialization: the pointers must follow the struct's field order,
    // after the leading result slot left as {}.
    QmiWdaDataFormatResp r{{}, &qos, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &flow};
    return Upk(m, &r);
}

const fuzzreg::Register connection{
    {"WdaSetDataFormat", eQMI_WDA_SET_DATA_FORMAT, dataFormat<UpkQmiWdaSetDataFormat>},
    {"WdaGetDataFormat", eQMI_WDA_GET_DATA_FORMAT, dataFormat<UpkQmiWdaGetDataFormat>},
    {"WdsGetCurrentSettings", eQMI_WDS_GET_CURRENT_SETTINGS,
     [](BYTE *m) {
         CHAR name[8], apn[8], user[8];
         BYTE b[8] = {};
         // Each count starts at the length of the array it goes with: two pcscf addresses, one
         // pcscf name, two domains.
         BYTE pcscfCount = 2, pcscfNameCount = 1, domainCount = 2, dns6a[16], dns6b[16];
         ULONG v[6] = {}, pcscf[2];
         WORD tech = 0;
         WdsUmtsQos umts{};
         WdsGprsQos gprs{};
         WdsIpv6Prefix address6{}, gateway6{};
         WdsName pcscfNames[1], domains[2];
         WdsOperatorPco pco{};
         // Positional, as in dataFormat: every pointer lands in the field at its place in
         // QmiWdsGetCurrentSettingsResp, and each text buffer is followed by its sizeof, here 8.
         QmiWdsGetCurrentSettingsResp r{{},     name,      sizeof name,     &b[0],      apn,         sizeof apn, &v[0],
                                        &v[1],  &umts,     &gprs,           user,       sizeof user, &b[1],      &v[2],
                                        &b[2],  &b[3],     &v[3],           &v[4],      &b[4],       &pcscfCount, pcscf,
                                        &pcscfNameCount,   pcscfNames,      &address6,  &gateway6,   dns6a,      dns6b,
                                        &v[5],  &domainCount, domains,      &b[5],      &b[6],       &tech,      &pco};
         return UpkQmiWdsGetCurrentSettings(m, &r);
     }},
    {"WdsGetDefaultProfileNumber", eQMI_WDS_GET_DEFAULT_PROFILE_NUM,
     [](BYTE *m) {
         BYTE index = 0;
         WORD extended = 0;
         QmiWdsGetDefaultProfileNumberResp r{{}, &index, &extended};
         return UpkQmiWdsGetDefaultProfileNumber(m, &r);
     }},
};

} // namespace
