// The callback registry of the runtime: one function per index, registered by the application and
// fetched by the dispatch functions on the receiver's thread, hence atomic slots.
#include <atomic>

#include "modemrt/notify.h"

namespace {

std::atomic<qaQmiCallback> g_callbacks[QANOTIFY_MAX_INDEX + 1];
std::atomic<nuv_uint32> g_deviceStateCalls{0};
std::atomic<BYTE> g_lastDeviceState{0};

} // namespace

extern "C" {

void qaQmiSetCallback(ULONG index, qaQmiCallback fn) {
    if (index <= QANOTIFY_MAX_INDEX) g_callbacks[index].store(fn, std::memory_order_release);
}

qaQmiCallback qaQmiGetCallback(ULONG index) {
    return index <= QANOTIFY_MAX_INDEX ? g_callbacks[index].load(std::memory_order_acquire) : nullptr;
}

ULONG qmiInst2DcsNetEvent(BYTE instance) {
    return instance < QANOTIFY_QMI_INSTANCES ? QANOTIFY_DCS_NET_EVENT_BASE + instance : QANOTIFY_NO_INDEX;
}

// The runtime keeps nothing else about the device; it remembers what it was told, for tests.
void qaQmiDeviceStateChangeCbk(BYTE deviceState) {
    g_lastDeviceState.store(deviceState);
    g_deviceStateCalls.fetch_add(1);
}

void qanotify_getdevicestate(qanotify_devicestate *pState) {
    if (!pState) return;
    pState->calls = g_deviceStateCalls.load();
    pState->last = g_lastDeviceState.load();
}

} // extern "C"
