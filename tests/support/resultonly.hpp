// Responses that carry the result only: a table row names the message and an unpacker that hands
// back the result it recorded.
#pragma once

#include <ostream>

#include "modemapi/qmcore.h"

namespace resultonly {

struct Case {
    const char *name;
    WORD id;
    eQCWWANError (*run)(BYTE *, qmTlvResult *);
};

inline void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

// Unpacks into a fresh response structure and copies out its result.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError unpackInto(BYTE *m, qmTlvResult *out) {
    Resp r{};
    eQCWWANError rc = Upk(m, &r);
    *out = r.results;
    return rc;
}

} // namespace resultonly
