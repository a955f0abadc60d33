/*
 * TLV types of the messages of the SDK process's own services, firmware management (FMS) and
 * device connectivity (DCS, with its QoS map), as the runtime's packers and unpackers and the SDK-process end
 * write and read them. The layout of each value is in modemapi/qmsdksvc.h.
 */
#ifndef MODEMRT_SDKMESSAGES_H
#define MODEMRT_SDKMESSAGES_H

/* FMS requests: set image path, KEX package information, MBN information. */
#define SDKMSG_FMS_PATH 0x01u       /* the path's characters, no terminator */
#define SDKMSG_FMS_IS_MDM9X15 0x02u /* set image path: 4 bytes */
#define SDKMSG_FMS_IMAGE_MASK 0x03u /* set image path: 2 bytes */
#define SDKMSG_FMS_IMAGE_TYPE 0x02u /* KEX and MBN: 1 byte */
#define SDKMSG_FMS_MAX_PATH 511u    /* characters a path may have */

/* FMS responses. */
#define SDKMSG_FMS_KEX_MODEL_ID 0x10u /* KEX texts 0x10 to 0x15 */
#define SDKMSG_FMS_KEX_FW_VERSION 0x11u
#define SDKMSG_FMS_KEX_SKU 0x12u
#define SDKMSG_FMS_KEX_PACKAGE_ID 0x13u
#define SDKMSG_FMS_KEX_CARRIER 0x14u
#define SDKMSG_FMS_KEX_PRI_VERSION 0x15u
#define SDKMSG_FMS_MBN_FIRMWARE_ID 0x10u /* 4 bytes */
#define SDKMSG_FMS_MBN_ID_TEXT 0x11u
#define SDKMSG_FMS_MBN_VERSION_TEXT 0x12u

/* DCS requests. */
#define SDKMSG_DCS_CONNECT_VALUES 0x01u /* connect: the two values, 8 bytes each */
#define SDKMSG_DCS_START_SRV 0x01u      /* start service: action (1), mask (1) */

/* DCS responses. */
#define SDKMSG_DCS_DEVICE_NODE 0x10u /* enumerate, connected device id: texts */
#define SDKMSG_DCS_DEVICE_KEY 0x11u
#define SDKMSG_DCS_AT_PORT 0x10u /* USB port names: texts */
#define SDKMSG_DCS_NMEA_PORT 0x11u
#define SDKMSG_DCS_DM_PORT 0x12u
#define SDKMSG_DCS_DEVICE_STATE 0x10u /* device mode: 1 byte */
#define SDKMSG_DCS_SRV_STATUS 0x10u   /* start service: status (1), mask (1) */

/* DCS QoS map: requests carry the key in 0x01 (map: DSCP, QoS id; unmap: DSCP), answers the entry
 * (map, unmap) or the count and entries (dump) in 0x10. */
#define SDKMSG_DCS_QOS_MAP_KEY 0x01u
#define SDKMSG_DCS_QOS_MAP_ENTRIES 0x10u

#endif
