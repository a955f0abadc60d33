// Wireless data and notification state of the runtime: the runtime has none to prepare and only
// counts the calls, so that the library's once-only initialisation can be checked.
#include <atomic>

#include "modemapi/qaapi.h"
#include "modemrt/runtime.h"

namespace {
std::atomic<nuv_uint32> g_wds{0}, g_notify{0}, g_order{0}, g_wdsFirst{0}, g_notifyFirst{0};

void count(std::atomic<nuv_uint32> &calls, std::atomic<nuv_uint32> &first) {
    if (calls.fetch_add(1) == 0) first = g_order.fetch_add(1) + 1;
}
} // namespace

extern "C" {

void qaWdsInit(void) { count(g_wds, g_wdsFirst); }
void qaNotifyInit(void) { count(g_notify, g_notifyFirst); }

void qagetinitcalls(qainitcalls *pCalls) {
    pCalls->wdsinit = g_wds;
    pCalls->notifyinit = g_notify;
    pCalls->wdsfirst = g_wdsFirst;
    pCalls->notifyfirst = g_notifyFirst;
}

} // extern "C"
