/* A C application: includes the public headers, packs and unpacks through the library, checks bytes
 * and layouts. Compiled as C, so it proves the headers and the exported names link from C. */
#include <stdio.h>
#include <string.h>

/* Every public header of the library, all together. */
#include "all_headers.h"

static int failures;
static int checks;
#define CHECK(cond)                                                                  \
    do {                                                                             \
        ++checks;                                                                    \
        if (!(cond)) {                                                               \
            ++failures;                                                              \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
        }                                                                            \
    } while (0)

int main(void) {
    /* Widths and layouts are the same on every target. */
    CHECK(sizeof(ULONG) == 4 && sizeof(nuv_ulong) == 4 && sizeof(nuv_size_t) == 4);
    CHECK(sizeof(WORD) == 2 && sizeof(ULONGLONG) == 8);
    CHECK(sizeof(qmTlvResult) == 8);
    CHECK(sizeof(eQCWWANError) == 4);
    CHECK(eQCWWAN_ERR_QMI_WIDTH == 0xFFFF && eQCWWAN_ERR_QMI_INVALID_QOS_ID == 1041);

    BYTE *buf = qmgetreqbkp();
    BYTE *body = buf + 18;
    WORD len = 0;
    static const BYTE expected[] = {0x01, 0x00, 0x07, 0x00, 0x01, 0x04, 0x00, 0x05, 0x00, 0x00, 0x00};
    CHECK(PkQmiSarZEKASetRFState(&len, body, 5) == eQCWWAN_ERR_NONE);
    CHECK(len == 7);
    CHECK(memcmp(body, expected, sizeof expected) == 0);
    qmrelreqbkp();

    static BYTE response[] = {0x02, 0x00, 0x0E, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00,
                              0x00, 0x00, 0x10, 0x04, 0x00, 0x78, 0x56, 0x34, 0x12};
    ULONG state = 0;
    QmiSarZEKARFGetStateResp resp;
    memset(&resp, 0, sizeof resp);
    resp.pRFSarState = &state;
    CHECK(qmQmiCheckRxMessage(response, sizeof response) == eQCWWAN_ERR_NONE);
    CHECK(UpkQmiSarZEKARFGetState(response, &resp) == eQCWWAN_ERR_NONE);
    CHECK(state == 0x12345678u);
    CHECK(resp.results.TlvResultCode == 1 && resp.results.DeviceResult == 0);

    BYTE be[4];
    nuv_uint8 *cur = be;
    piput32Be(0x11223344u, &cur);
    CHECK(be[0] == 0x11 && be[3] == 0x44 && cur == be + 4);

    printf("c_abi: %d passed, %d failed\n", checks - failures, failures);
    return failures == 0 ? 0 : 1;
}
