// Registry of response and indication unpackers for the unpacker fuzz target. Each codec family
// adds a targets_<service>.cpp that registers its unpackers with every destination given and sized.
#pragma once

#include <cstddef>
#include <vector>

#include "modemapi/qmcore.h"

namespace fuzzreg {

struct UnpackTarget {
    const char *name;
    WORD messageId;
    // Unpacks the message (already accepted by qmQmiCheckRxMessage) into destinations it owns.
    eQCWWANError (*run)(BYTE *message);
};

inline std::vector<UnpackTarget> &targets() {
    static std::vector<UnpackTarget> all;
    return all;
}

struct Register {
    Register(std::initializer_list<UnpackTarget> list) { targets().insert(targets().end(), list); }
};

} // namespace fuzzreg
