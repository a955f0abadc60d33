// Library initialisation, once. The flag is neither locked nor atomic: the application calls
// qaInit before it starts the threads that use the library.
#include "modemapi/qaapi.h"

namespace {
BYTE g_initialised = 0;
}

extern "C" void qaInit(void) {
    if (g_initialised) return;
    qaWdsInit();
    qaNotifyInit();
    g_initialised = 1;
}
