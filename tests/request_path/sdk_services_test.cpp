// The SDK process's own services end to end: an FMS or DCS request packed by its codec module,
// sent as an SDK-internal request over the socket, answered by the SDK-process stand-in's FMS and
// DCS services, and its answer unpacked into the shared response record.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "modemapi/amapi.h"
#include "modemapi/imimage.h"
#include "modemapi/qaapi.h"
#include "modemapi/qadcs.h"
#include "modemapi/qafms.h"
#include "modemrt/imfiles.h"
#include "sdk_fixture.hpp"

using namespace qmtest;
using namespace rptest;

namespace {

// The stand-in's own answer to each request, and the requests as it saw them.
class SdkServices {
public:
    SdkServices()
        : sdk_([](const Request &r) {
              // The pointers lead into `r`, which lives through this call, so the service reads
              // the recorded message and sender in place.
              sdkserver_request req{r.packetType, r.tag,          r.service, r.value, r.instance,
                                     r.message.data(), static_cast<nuv_uint32>(r.message.size()),
                                     &r.sender,        r.senderLen};
              Bytes out(4096);
              nuv_uint32 len = 0;
              // A zero return means the request is not one for these services, such as a QMI
              // request or another service number, as the end of AnswerWhatTheyKnow checks.
              if (!sdkserver_answer_sdk_service(&req, out.data(), static_cast<nuv_uint32>(out.size()), &len))
                  return silence();
              // Trimmed to the message alone, since answer() adds both headers.
              out.resize(len);
              return answer(out);
          }) {}

    // Packs with `packer` into a lent buffer, sends it to `service` and unpacks the answer.
    template <class Packer, class Unpacker>
    eQCWWANError request(WORD service, Packer packer, Unpacker unpacker) {
        // The packer writes the message where amgetparamp places it in the lent buffer for an
        // SDK-internal request, and the whole buffer then goes to NuvSdkSendnWait.
        LentBuffer buf;
        WORD len = 0;
        eQCWWANError rc = packer(&len, amgetparamp(AMTYPESDKREQ, buf.base()));
        if (rc != eQCWWAN_ERR_NONE) return rc;
        BYTE *resp = nullptr;
        WORD respLen = 0;
        // The 2000 ms time-out travels in the transaction header's value field: each recorded
        // request shows value 2000.
        rc = NuvSdkSendnWait(buf.base(), service, len, 2000, &resp, &respLen);
        if (rc != eQCWWAN_ERR_NONE) return rc;
        // The unpacker's code is the result, so a QMI error in the answer reaches the caller as an
        // error code, as with the missing MBN file.
        return unpacker(resp);
    }

    std::vector<Request> requests() const { return sdk_.requests(); }

private:
    SdkStandin sdk_;
};

// Every byte starts as 0x5A, so a field the unpacker leaves alone reads 0x5A5A5A5A and a check can
// tell written from untouched.
qm_qmi_response_tlvs_values fresh() {
    qm_qmi_response_tlvs_values r;
    std::memset(&r, 0x5A, sizeof r);
    return r;
}

TEST(SdkServices, DcsDeviceModeAndUsbPortNames) {
    SdkServices sdk;
    qm_qmi_response_tlvs_values mode = fresh();
    ASSERT_EQ(sdk.request(eQMI_SDK_SVC_DCS, PkQmiDcsZEKAGetDeviceMode,
                          [&](BYTE *m) { return UpkQmiDcsZEKAGetDeviceMode(m, &mode); }),
              eQCWWAN_ERR_NONE);
    // A valid response with result 0: the answer carried a success result.
    EXPECT_EQ(mode.qmiresult.validresponse, 1u);
    EXPECT_EQ(mode.qmiresult.result, 0);
    EXPECT_EQ(mode.tlvvalues.qmdcstlvs.devicestate.devstate, SDKSERVER_DEVICE_STATE);

    qm_qmi_response_tlvs_values ports = fresh();
    ASSERT_EQ(sdk.request(eQMI_SDK_SVC_DCS, PkQmiDcsZEKAGetUsbPortNames,
                          [&](BYTE *m) { return UpkQmiDcsZEKAGetUsbPortNames(m, &ports); }),
              eQCWWAN_ERR_NONE);
    const qm_dcs_usb_port_names &names = ports.tlvvalues.qmdcstlvs.portnames.usbportnames;
    EXPECT_STREQ(names.AtCmdPort, SDKSERVER_AT_PORT);
    EXPECT_STREQ(names.NmeaPort, SDKSERVER_NMEA_PORT);
    EXPECT_STREQ(names.DmPort, SDKSERVER_DM_PORT);

    const std::vector<Request> seen = sdk.requests();
    ASSERT_EQ(seen.size(), 2u);
    for (const Request &r : seen) {
        EXPECT_EQ(r.packetType, AMTYPESDKREQ);
        EXPECT_EQ(r.service, eQMI_SDK_SVC_DCS);
        EXPECT_EQ(r.value, 2000u);
    }
    EXPECT_EQ(seen[0].message, message(0x0006, {}));
    EXPECT_EQ(seen[1].message, message(0x0005, {}));
}

TEST(SdkServices, DcsStartServiceConnectAndConnectedDevice) {
    SdkServices sdk;
    qm_qmi_response_tlvs_values started = fresh();
    // The status 1 and mask 0x06 packed here come back unchanged in the answer's record.
    ASSERT_EQ(sdk.request(
                  eQMI_SDK_SVC_DCS, [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiDcsZEKAStartSrv(l, b, 1, 0x06); },
                  [&](BYTE *m) { return NUVSDKLITE_UpkQmiDcsZEKAStartSrv(m, &started); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(started.tlvvalues.qmdcstlvs.StartSrv.srvStatus, 1);
    EXPECT_EQ(started.tlvvalues.qmdcstlvs.StartSrv.mask, 0x06);

    QmiDcsQCWWAN2kConnectResp connected{};
    int self = 0;
    ASSERT_EQ(sdk.request(
                  eQMI_SDK_SVC_DCS,
                  [&](WORD *l, BYTE *b) {
                      return PkQmiDcsQCWWAN2kConnect(l, b, reinterpret_cast<uintptr_t>(&self), UINTPTR_MAX);
                  },
                  [&](BYTE *m) { return UpkQmiDcsQCWWAN2kConnect(m, &connected); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(connected.results.TlvResultCode, 1u);

    qm_dcs_deviceinfo device;
    // The device record lies outside the response record; the unpacker writes into it through
    // pdevice, and its 0x5A fill shows any field left untouched.
    std::memset(&device, 0x5A, sizeof device);
    qm_qmi_response_tlvs_values id = fresh();
    id.tlvvalues.qmdcstlvs.connecteddevid.pdevice = &device;
    ASSERT_EQ(sdk.request(eQMI_SDK_SVC_DCS, PkQmiDcsQCWWAN2kGetConnectedDeviceID,
                          [&](BYTE *m) { return UpkQmiDcsQCWWAN2kGetConnectedDeviceID(m, &id); }),
              eQCWWAN_ERR_NONE);
    EXPECT_STREQ(device.devnode, "/dev/qcqmi0");
    EXPECT_EQ(device.devnodestrsize, std::strlen("/dev/qcqmi0"));
    // The key itself is not fixed, only that its stated size matches its NUL-terminated length.
    EXPECT_EQ(device.devkeystrsize, std::strlen(device.devkey));
}

// An image file of the kind the runtime's image inspection reads, removed at the end.
class ImageFile {
public:
    // mkstemp makes and opens a file of a unique name and writes that name back into tmpl; the
    // content goes in with one write and the descriptor is closed, so the service reads the file
    // by its path.
    explicit ImageFile(const Bytes &content) {
        char tmpl[] = "/tmp/mapi-image-XXXXXX";
        const int fd = mkstemp(tmpl);
        EXPECT_GE(fd, 0);
        path_ = tmpl;
        EXPECT_EQ(write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
        close(fd);
    }
    ~ImageFile() { unlink(path_.c_str()); }
    const char *path() const { return path_.c_str(); }

private:
    std::string path_;
};

// A field of `size` bytes holding text, padded with NULs.
Bytes field(const std::string &text, std::size_t size) {
    // A text longer than size is cut to it.
    Bytes b(text.begin(), text.end());
    b.resize(size, 0);
    return b;
}


TEST(SdkServices, FmsKexPackageInformationOfAnImageFile) {
    // A package known by its 400-byte header alone (type, product, image size, version, date), then
    // its image; the record comes from the header's fields.
    Bytes header = Bytes(268, 0) + field("SPKG", 4) + field("9X15", 4) + Bytes{0, 0, 0, 16} + Bytes(4, 0) +
                   field("SWI9X15C_05.05.58.00 r27038", 84) + field("20140501", 8) + Bytes(24, 0);
    // The header adds up to 268+4+4+4+4+84+8+24 = 400 bytes, and its size field {0,0,0,16} agrees
    // with the 16 bytes of 0x5A after it.
    const ImageFile kex(header + Bytes(16, 0x5A));
    SdkServices sdk;
    qm_qmi_response_tlvs_values info = fresh();
    ASSERT_EQ(sdk.request(
                  eQMI_SDK_SVC_FMS,
                  [&](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiGetKexSpkgsInfo(l, b, kex.path(), 2); },
                  [&](BYTE *m) { return NUVSDKLITE_UpkQmiGetKexSpkgsInfo(m, &info); }),
              eQCWWAN_ERR_NONE);
    const qm_fms_kex_spkgs_rsp_values &k = info.tlvvalues.qmfmstlvs.kex_spkgs_rsp;
    EXPECT_STREQ(k.modelid_str, "9X15");
    EXPECT_STREQ(k.fwversion_str, "05.05.58.00");
    // The header holds no SKU, carrier or PRI version, so these come back as empty strings.
    EXPECT_STREQ(k.sku_str, "");
    EXPECT_STREQ(k.packageid_str, "SPKG");
    EXPECT_STREQ(k.carrier_str, "");
    EXPECT_STREQ(k.priversion_str, "");
    ASSERT_EQ(sdk.requests().size(), 1u);
    EXPECT_EQ(sdk.requests()[0].service, eQMI_SDK_SVC_FMS);
}

TEST(SdkServices, FmsMbnInformationAndAFileThatIsNotThere) {
    // The MBN is laid out as its magic, one image-type byte, the firmware id packed by le32, a
    // 16-byte id string and a 100-byte version string.
    Bytes gobi = Bytes(IMFILE_MAGIC_GOBI_MBN, IMFILE_MAGIC_GOBI_MBN + IMFILE_MAGIC_SIZE) + Bytes{static_cast<BYTE>(MBN_IMG_TYPE_AMSS)} +
                 le32(0x02000105) + field("AMSS-IMAGE-ID", 16) + field("M9615A-SCAQMAZM-3.1.00097", 100);
    const ImageFile mbn(gobi);
    SdkServices sdk;
    qm_qmi_response_tlvs_values info = fresh();
    ASSERT_EQ(sdk.request(
                  eQMI_SDK_SVC_FMS, [&](WORD *l, BYTE *b) { return PkQmiGetMbnInfo(l, b, mbn.path(), 5); },
                  [&](BYTE *m) { return UpkQmiGetMbnInfo(m, &info); }),
              eQCWWAN_ERR_NONE);
    // The id comes back as the number packed, and both strings without their NUL padding.
    EXPECT_EQ(info.tlvvalues.qmfmstlvs.mbn_rsp.firmwareid, 0x02000105u);
    EXPECT_STREQ(info.tlvvalues.qmfmstlvs.mbn_rsp.fwidstr, "AMSS-IMAGE-ID");
    EXPECT_STREQ(info.tlvvalues.qmfmstlvs.mbn_rsp.fwversionstr, "M9615A-SCAQMAZM-3.1.00097");

    qm_qmi_response_tlvs_values missing = fresh();
    EXPECT_EQ(sdk.request(
                  eQMI_SDK_SVC_FMS, [](WORD *l, BYTE *b) { return PkQmiGetMbnInfo(l, b, "/nonexistent/x.mbn", 5); },
                  [&](BYTE *m) { return UpkQmiGetMbnInfo(m, &missing); }),
              eQCWWAN_ERR_QMI_INVALID_ARG);
    // The answer's result 1 with error 0x30 is what the call turns into
    // eQCWWAN_ERR_QMI_INVALID_ARG; the firmware id keeping its 0x5A fill shows the failed answer
    // wrote no MBN fields.
    EXPECT_EQ(missing.qmiresult.result, 1);
    EXPECT_EQ(missing.qmiresult.error, 0x30);
    EXPECT_EQ(missing.tlvvalues.qmfmstlvs.mbn_rsp.firmwareid, 0x5A5A5A5Au);
}

// A path that is not a regular file is refused at once: a FIFO without a writer must not hold the
// SDK process's serving thread.
TEST(SdkServices, FmsRefusesAnImagePathThatIsNotARegularFile) {
    // A directory of its own holds the FIFO, so both can be removed by name at the end.
    char tmpl[] = "/tmp/mapi-fifo-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl, fifo = dir + "/image.mbn";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    {
        SdkServices sdk;
        // The FIFO is asked for again after the directory: had the first request left the serving
        // thread blocked in it, the later ones would time out instead of being refused.
        for (const std::string &path : {fifo, dir, fifo}) {
            SCOPED_TRACE(path);
            qm_qmi_response_tlvs_values info = fresh();
            EXPECT_EQ(sdk.request(
                          eQMI_SDK_SVC_FMS, [&](WORD *l, BYTE *b) { return PkQmiGetMbnInfo(l, b, path.c_str(), 5); },
                          [&](BYTE *m) { return UpkQmiGetMbnInfo(m, &info); }),
                      eQCWWAN_ERR_QMI_INVALID_ARG);
            // The FIFO and the directory draw the same QMI error as a missing file.
            EXPECT_EQ(info.qmiresult.error, 0x30);
        }
        // Should the serving thread wait in the FIFO after all, a writer lets it go.
        const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        // Opening a FIFO for writing with O_NONBLOCK fails while no reader has it open, so this
        // succeeds only if the serving thread is reading, and closing it then ends that read.
        if (writer >= 0) close(writer);
    }
    unlink(fifo.c_str());
    rmdir(dir.c_str());
}

TEST(SdkServices, FmsSetImagePath) {
    SdkServices sdk;
    qm_qmi_response_tlvs_values set = fresh();
    EXPECT_EQ(sdk.request(
                  eQMI_SDK_SVC_FMS,
                  [](WORD *l, BYTE *b) { return PkQmiFmsSetImagePath(l, b, const_cast<CHAR *>("/fw/"), 1, 3); },
                  [&](BYTE *m) { return UpkQmiFmsSetImagePath(m, &set); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(set.qmiresult.validresponse, 1u);
    // An empty path goes without its TLV, which the SDK process misses.
    EXPECT_EQ(sdk.request(
                  eQMI_SDK_SVC_FMS,
                  [](WORD *l, BYTE *b) { return PkQmiFmsSetImagePath(l, b, const_cast<CHAR *>(""), 1, 3); },
                  [&](BYTE *m) { return UpkQmiFmsSetImagePath(m, &set); }),
              eQCWWAN_ERR_QMI_MISSING_ARG);
}

// A message the services do not know, and a request to a service number that is neither.
TEST(SdkServices, AnswerWhatTheyKnow) {
    SdkServices sdk;
    qm_qmi_response_tlvs_values r = fresh();
    EXPECT_EQ(sdk.request(
                  eQMI_SDK_SVC_DCS, [](WORD *l, BYTE *b) { return PkQmiDcsQCWWAN2kEnumerateDevices(l, b); },
                  [&](BYTE *m) { return UpkQmiDcsQCWWAN2kEnumerateDevices(m, &r); }),
              eQCWWAN_ERR_NONE);
    // Enumeration names the same device node as GetConnectedDeviceID.
    EXPECT_STREQ(r.tlvvalues.qmdcstlvs.enumerate.dev.devnode, "/dev/qcqmi0");
    EXPECT_EQ(sdk.request(
                  eQMI_SDK_SVC_FMS, [](WORD *l, BYTE *b) { return PkQmiDcsZEKAGetDeviceMode(l, b); },
                  [&](BYTE *m) { return UpkQmiDcsZEKAGetDeviceMode(m, &r); }),
              eQCWWAN_ERR_QMI_INVALID_QMI_CMD)
        << "FMS has no message 0x06: answered under its id with QMI error 0x47";

    // Neither a QMI request nor another service number is theirs to answer.
    const Bytes msg = message(0x0006, {});
    // len starts at 0xEEEE so that a declined request can be seen to write no length.
    BYTE out[64];
    nuv_uint32 len = 0xEEEE;
    // 4 is the size of msg: two bytes of message id and two of TLV-run length, with no TLVs; no
    // sender address is given.
    sdkserver_request qmi{AMTYPEQMIREQ, 1, eQMI_SDK_SVC_DCS, 0, 0, msg.data(), 4, nullptr, 0};
    // The right service, but a QMI request rather than an SDK-internal one, is declined with 0.
    EXPECT_EQ(sdkserver_answer_sdk_service(&qmi, out, sizeof out, &len), 0);
    sdkserver_request other{AMTYPESDKREQ, 1, 0x05, 0, 0, msg.data(), 4, nullptr, 0};
    // An SDK-internal request to service 0x05, not one of theirs, is declined too, and len keeps
    // 0xEEEE.
    EXPECT_EQ(sdkserver_answer_sdk_service(&other, out, sizeof out, &len), 0);
    EXPECT_EQ(len, 0xEEEEu);
    // An answer that does not fit the room is not given.
    sdkserver_request ports{AMTYPESDKREQ, 1, eQMI_SDK_SVC_DCS, 0, 0, msg.data(), 4, nullptr, 0};
    const Bytes portsMsg = message(0x0005, {});
    // The port-names message is as short as msg, so the length 4 still holds.
    ports.message = portsMsg.data();
    // The port names do not fit 20 bytes: the request is taken as theirs, returning 1, but no
    // answer is given and its length is set to 0.
    EXPECT_EQ(sdkserver_answer_sdk_service(&ports, out, 20, &len), 1);
    EXPECT_EQ(len, 0u);
}

} // namespace
