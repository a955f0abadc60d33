// Shared by the voice tests: responses that carry the result only.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "qmtest.hpp"

// One message whose response carries the result only: further TLVs are skipped and a QMI error
// comes back as the message's result. The test body is in voice_call_test.cpp; each test file
// instantiates it with its messages.
struct ResultOnlyCase {
    const char *name;
    eQCWWANError (*run)(BYTE *);
    WORD id;
};

inline void PrintTo(const ResultOnlyCase &c, std::ostream *os) { *os << c.name; }

template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError resultOnly(BYTE *m) {
    Resp r{};
    eQCWWANError rc = Upk(m, &r);
    // The result is recorded in the structure, whatever the outcome.
    if (r.results.TlvResultCode != 1) ADD_FAILURE() << "result TLV not recorded";
    return rc;
}

class VoiceResultOnly : public ::testing::TestWithParam<ResultOnlyCase> {};
