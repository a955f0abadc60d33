// Radio control unpackers (NAS system selection preference, RF band information, cell location
// info; DMS band capabilities; the SDK process's radio guard), every destination given; the RF
// band lists get exactly 3 entries of room, so that a write past them is caught.
#include "modemapi/qadms.h"
#include "modemapi/qanas.h"
#include "modemapi/qaradio.h"
#include "unpack_targets.hpp"

namespace {

// The same pattern as the other families' resultOnly: a zeroed response with no destinations set.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)> eQCWWANError resultOnly(BYTE *m) {
    Resp r{};
    return Upk(m, &r);
}

const fuzzreg::Register radio{
    {"NasSetSystemSelectionPreference", eQMI_NAS_SET_SYS_SELECT_PREF,
     resultOnly<QmiNasSetSystemSelectionPreferenceResp, UpkQmiNasSetSystemSelectionPreference>},
    {"NasGetSystemSelectionPreference", eQMI_NAS_GET_SYS_SELECT_PREF,
     [](BYTE *m) {
         BYTE b[2] = {};
         WORD w[4] = {};
         ULONGLONG q[3] = {};
         ULONG l[5] = {};
         NasManualNetwork manual{};
         NasAcquisitionOrder order{};
         NasBandMask256 lte{};
         NasBandMask512 sa{}, nsa{};
         // Positional: each pointer binds to the next member in declaration order, so reordering
         // members of matching type in the struct would move destinations silently; every element
         // of b, w, q and l is used exactly once.
         QmiNasGetSystemSelectionPreferenceResp r{{},    &b[0], &w[0],    &q[0], &w[1],   &w[2], &q[1], &b[1], &l[0],
                                                  &l[1], &q[2], &manual, &order, &l[2], &l[3], &l[4], &w[3], &lte,
                                                  &sa,   &nsa};
         return UpkQmiNasGetSystemSelectionPreference(m, &r);
     }},
    {"NasGetRfBandInfo", eQMI_NAS_GET_RF_INFO,
     [](BYTE *m) {
         NasRfBandEntry bands[3], ext[3];
         NasRfBandwidthEntry widths[3];
         // Each count starts at 3, the length of the array it is paired with: n[0] with bands,
         // n[1] with ext, n[2] with widths.
         BYTE n[3] = {3, 3, 3};
         QmiNasGetRfBandInfoResp r{{}, &n[0], bands, &n[1], ext, &n[2], widths};
         return UpkQmiNasGetRfBandInfo(m, &r);
     }},
    {"NasGetCellLocationInfo", eQMI_NAS_GET_CELL_LOCATION_INFO,
     [](BYTE *m) {
         // Static, so these are zeroed once at program start and then keep whatever one run wrote
         // when the next run starts; the unpacker sees that leftover content.
         static NasGeranInfo geran;
         static NasUmtsInfo umts;
         static NasLteIntraFrequency intra;
         static NasLteInterFrequency inter;
         static NasNrCell nr;
         ULONG l[3] = {};
         QmiNasGetCellLocationInfoResp r{{}, &geran, &umts, &intra, &inter, &l[0], &l[1], &l[2], &nr};
         return UpkQmiNasGetCellLocationInfo(m, &r);
     }},
    {"DmsGetBandCapabilities", eQMI_DMS_GET_BAND_CAPS,
     [](BYTE *m) {
         ULONGLONG caps = 0, lte = 0;
         // Static too, with the same carry-over between runs, while caps and lte are fresh zeroed
         // locals on each run.
         static DmsBandList ext, nr;
         QmiDmsGetBandCapabilitiesResp r{{}, &caps, &lte, &ext, &nr};
         return UpkQmiDmsGetBandCapabilities(m, &r);
     }},
    {"RadioArmRollback", eQMI_RADIO_ARM_ROLLBACK, resultOnly<QmiRadioResultResp, UpkQmiRadioArmRollback>},
    {"RadioDisarmRollback", eQMI_RADIO_DISARM_ROLLBACK, resultOnly<QmiRadioResultResp, UpkQmiRadioDisarmRollback>},
    {"RadioRollbackStatus", eQMI_RADIO_ROLLBACK_STATUS,
     [](BYTE *m) {
         BYTE armed = 0, outcome = 0;
         ULONG left = 0;
         CHAR text[QA_RADIO_OUTCOME_ROOM];
         // armed, left, outcome and text fill the four pointers after the result member, in that
         // order.
         QmiRadioRollbackStatusResp r{{}, &armed, &left, &outcome, text};
         return UpkQmiRadioRollbackStatus(m, &r);
     }},
};

} // namespace
