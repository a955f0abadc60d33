// DCS USB port names (0x05): no request TLV; the runtime unpacks the AT command, NMEA and DM port
// names into portnames.usbportnames.
#include "modemapi/qadcs.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiDcsZEKAGetUsbPortNames(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_DCS_GET_USB_PORT_NAMES, pMlength);
}

eQCWWANError UpkQmiDcsZEKAGetUsbPortNames(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp) {
    return qm_dcs_get_usb_port_names_response_unpack(pMdmResp, pApiResp);
}

} // extern "C"
