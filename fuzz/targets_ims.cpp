// IMS settings unpackers, every destination given and every text buffer sized.
#include "modemapi/qaims.h"
#include "unpack_targets.hpp"

namespace {

const fuzzreg::Register ims{
    {"ImsZEKAGetRegMgrConfig", eQMI_IMS_SETTINGS_GET_REG_MGR_CONFIG,
     [](BYTE *m) {
         // nameSize starts at 32, the length of name, and is passed by pointer alongside it.
         BYTE setting = 0, testMode = 0, nameSize = 32, name[32];
         WORD port = 0;
         // Positional: the pointer order must follow the fields of GetRegMgrConfigParams.
         GetRegMgrConfigParams params{&setting, &port, &nameSize, name, &testMode};
         QmiImsZEKAGetRegMgrConfigResp resp{};
         resp.pGetRegMgrConfigParams = &params;
         return UpkQmiImsZEKAGetRegMgrConfig(m, &resp);
     }},
    {"ImsZEKAGetIMSSMSConfig", eQMI_IMS_SETTINGS_GET_IMS_SMS_CONFIG,
     [](BYTE *m) {
         // uriSize starts at 255, both the length of uri and the largest value a BYTE size can
         // hold.
         BYTE setting = 0, format = 0, overIp = 0, uriSize = 255, uri[255];
         GetIMSSMSConfigParams params{&setting, &format, &overIp, &uriSize, uri};
         QmiImsZEKAGetIMSSMSConfigResp resp{};
         resp.pGetIMSSMSConfigParams = &params;
         return UpkQmiImsZEKAGetIMSSMSConfig(m, &resp);
     }},
    {"ImsZEKAGetIMSUserConfig", eQMI_IMS_SETTINGS_GET_IMS_USR_CONFIG,
     [](BYTE *m) {
         // domainSize starts at 16, the length of domain.
         BYTE setting = 0, domainSize = 16, domain[16];
         GetIMSUserConfigParams params{&setting, &domainSize, domain};
         QmiImsZEKAGetIMSUserConfigResp resp{};
         resp.pGetIMSUserConfigParams = &params;
         return UpkQmiImsZEKAGetIMSUserConfig(m, &resp);
     }},
    {"ImsZEKASetIMSUserConfig", eQMI_IMS_SETTINGS_SET_IMS_USER_CFG,
     [](BYTE *m) {
         BYTE setting = 0;
         // The set response has a single destination, the setting byte, wrapped in its own struct.
         SetIMSUserConfigResp dest{&setting};
         QmiImsZEKASetIMSUserConfigResp resp{};
         resp.pSetIMSUserConfigResp = &dest;
         return UpkQmiImsZEKASetIMSUserConfig(m, &resp);
     }},
    {"ImsZEKAImsCfgIndRegister", eQMI_IMS_CONFIG_INDICATION_REGISTER,
     [](BYTE *m) {
         // Indication registration gives no destination; the response is only value-initialized.
         QmiImsZEKAImsCfgIndRegisterResp resp{};
         return UpkQmiImsZEKAImsCfgIndRegister(m, &resp);
     }},
};

} // namespace
