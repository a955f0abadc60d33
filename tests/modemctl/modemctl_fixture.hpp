// What the tests of modemctl share: modemctl run as a program (under the emulator on cross builds)
// against the SDK-process stand-in serving in a thread of the test, and the table of commands: each
// case's words, the request it must send and the scripted answer's TLVs, and what it must print.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child.hpp"
#include "schema_check.hpp"
#include "sdk_fixture.hpp"

namespace modemctltest {

using namespace qmtest;
using namespace rptest;

constexpr BYTE kDms = 0x02;

// modemctl's command line, under the emulator on cross builds ("a|b|c" holds its words).
inline std::vector<std::string> commandLine(const std::vector<std::string> &args) {
    std::vector<std::string> argv = {MODEMCTL_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    return testchild::underEmulator(MODEMCTL_EMULATOR, std::move(argv));
}

// Its --json output is checked against the command's schema on every run.
inline testchild::Result modemctl(const std::vector<std::string> &args, const std::vector<std::string> &env = {}) {
    testchild::Result r = testchild::run(commandLine(args), env);
    const std::string why = schemacheck::checkOutput(args, r.out);
    EXPECT_TRUE(why.empty()) << why;
    return r;
}

// modemctl against the stand-in's socket directory.
inline testchild::Result modemctlAt(const SdkStandin &sdk, std::vector<std::string> args) {
    args.insert(args.begin(), {"--ipc-dir", sdk.dir().path()});
    return modemctl(args);
}

inline Bytes text(const std::string &s) { return Bytes(s.begin(), s.end()); }

// The TLV run of a request message (past the id and length).
inline Bytes requestTlvs(const Request &r) {
    return r.message.size() < 4 ? Bytes{} : Bytes(r.message.begin() + 4, r.message.end());
}

// Answers every request with the given TLVs behind the result TLV, under the request's message id.
inline Responder answering(Bytes resultTlv, Bytes tlvs) {
    return [resultTlv, tlvs](const Request &r) { return answer(message(messageId(r), {resultTlv, tlvs})); };
}

// One command: its words, the request it must send (message id and TLV run), the TLVs of the
// scripted answer, and what it must print, for people and as JSON.
struct CommandCase {
    const char *name;
    std::vector<std::string> args;
    WORD id;
    Bytes request;
    Bytes answer;
    std::string human;
    std::string json;
    BYTE service = kDms;     // the service the request must go to
    WORD packetType = 0xC0;  // 0xC0 a modem's QMI service, 0xC1 the SDK process's own
};

inline void PrintTo(const CommandCase &c, std::ostream *os) { *os << c.name; }

// The table test of commands (in modemctl_test.cpp); each service's file instantiates it with its
// own table: INSTANTIATE_TEST_SUITE_P(Service, CommandTest, ::testing::ValuesIn(kCases), caseName).
class CommandTest : public ::testing::TestWithParam<CommandCase> {};
inline std::string caseName(const ::testing::TestParamInfo<CommandCase> &c) { return c.param.name; }

// A failure the modem reports: its name and code on standard error, exit status 1, nothing on
// standard output but what the answer still tells (a wrong PIN: the retries left). The test is in
// modemctl_test.cpp; a service's file may instantiate it with its own table.
struct QmiErrorCase {
    const char *name;
    std::vector<std::string> args;
    WORD error;
    Bytes answer;
    std::string out;
    std::string err;
};

inline void PrintTo(const QmiErrorCase &c, std::ostream *os) { *os << c.name; }

class QmiErrorTest : public ::testing::TestWithParam<QmiErrorCase> {};
inline std::string qmiErrorCaseName(const ::testing::TestParamInfo<QmiErrorCase> &c) { return c.param.name; }

// Bad arguments: one line and the help to read, exit status 2, nothing sent. The hint is, unless a
// case gives its own, the help of the command named ("modemctl SERVICE COMMAND --help"). The test is
// in modemctl_test.cpp; each service's file instantiates it with its own table.
struct BadArgumentsCase {
    const char *name;
    std::vector<std::string> args;
    std::string line;
    std::string hint = "";
};
inline void PrintTo(const BadArgumentsCase &c, std::ostream *os) { *os << c.name; }
class BadArgumentsTest : public ::testing::TestWithParam<BadArgumentsCase> {};
inline std::string badCaseName(const ::testing::TestParamInfo<BadArgumentsCase> &c) { return c.param.name; }

} // namespace modemctltest
