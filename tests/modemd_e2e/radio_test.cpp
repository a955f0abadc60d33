// Radio control through the whole chain (modemctl -> library -> modemd -> qmuxsim): modes and bands
// set and read back, unsupported ones refused before anything is sent, band locks rolled back by
// modemd when the modem loses service (and kept when it does not), the emulator's cells and RF
// bands; qmicli, on the same emulator, agrees.
#include "e2e_fixture.hpp"

namespace {

using namespace e2e;

// How often `text` occurs in `all`.
std::size_t count(const std::string &all, const std::string &text) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = all.find(text, at)) != std::string::npos; at += text.size()) ++n;
    return n;
}

class RadioEndToEnd : public ModemdEndToEnd {
protected:
    // Runs modemctl and expects its exit status, and each part in its standard output (or error).
    testchild::Result expect(const std::vector<std::string> &args, int exitCode, const std::vector<std::string> &parts) {
        const testchild::Result r = ctl(args);
        std::string what;
        for (const std::string &a : args) what += a + " ";
        EXPECT_EQ(r.exitCode, exitCode) << what << "\n" << r.out << r.err;
        for (const std::string &p : parts) EXPECT_TRUE(contains(r.out + r.err, p)) << what << ": no '" << p << "' in\n" << r.out << r.err;
        return r;
    }
    // The set requests (NAS 0x0033) the emulator has logged, once it logged the get request that the
    // next `nas modes` sends (so that everything before it is in).
    std::size_t setsSoFar() {
        const std::size_t gets = count(sim.output(), "NAS 0x0034 client");
        expect({"nas", "modes"}, 0, {"Modes:"});
        while (count(sim.output(), "NAS 0x0034 client") <= gets && sim.waitFor("NAS 0x0034 client")) {
        }
        return count(sim.output(), "NAS 0x0033 client");
    }
};

TEST_F(RadioEndToEnd, ModesAndBandsSetReadBackAndUnsupportedOnesRefused) {
    startBoth();
    expect({"nas", "modes"}, 0, {"Modes: gsm,umts,lte,nr5g\n", "Network selection: automatic\n"});
    expect({"nas", "bands"}, 0,
           {"Supported LTE bands: 1,3,7,8,20,28,38,66\n", "Supported NR5G bands: 1,3,28,78\n",
            "Allowed LTE bands: 1,3,7,8,20,28,38,66\n", "Allowed NR5G NSA bands: 1,3,28,78\n"});
    expect({"nas", "set-modes", "lte,nr5g"}, 0, {"Modes: lte,nr5g\n"});
    expect({"nas", "modes"}, 0, {"Modes: lte,nr5g\n"});

    const std::size_t before = setsSoFar();
    expect({"nas", "set-modes", "lte,cdma-1x"}, 2, {"does not support mode cdma-1x", "nothing changed"});
    expect({"nas", "lock-bands", "--lte", "3,41"}, 2, {"does not support LTE band 41", "nothing changed"});
    expect({"nas", "lock-bands", "--lte", "3", "--nr5g", "79"}, 2, {"does not support NR5G band n79"});
    expect({"nas", "lock-bands", "--lte", "3,x"}, 2, {"bad LTE band 'x'"});
    EXPECT_EQ(setsSoFar(), before) << "a refused change reached the modem:\n" << sim.output();
    expect({"nas", "lock-status"}, 0, {"Rollback: none (0)\n"});

    expect({"nas", "lock-bands", "--lte", "3,7,20", "--nr5g", "78", "--rollback-after", "0"}, 0,
           {"Locked LTE bands: 3,7,20\n", "Locked NR5G bands: 78\n", "Rollback: none\n"});
    expect({"--json", "nas", "bands"}, 0, {R"("allowed_lte":"3,7,20")", R"("allowed_nr5g_sa":"78")"});
    expect({"nas", "unlock-bands"}, 0, {"Allowed LTE bands: 1,3,7,8,20,28,38,66\n", "Pending rollback cancelled: no\n"});
    expect({"nas", "set-modes", "auto"}, 0, {"Modes: gsm,umts,lte,nr5g\n"});
    expect({"nas", "bands"}, 0, {"Allowed LTE bands: 1,3,7,8,20,28,38,66\n", "Allowed NR5G SA bands: 1,3,28,78\n"});
}

// A lock that leaves out the serving cell's band: the emulator loses service after 300 ms, modemd
// finds no service when the 2 s run out and restores the previous bands, by itself (modemctl is
// long gone), and says why.
TEST_F(RadioEndToEnd, LockThatLosesServiceIsRolledBackByModemd) {
    startBoth({"--lock-loss-ms", "300"});
    expect({"nas", "lock-bands", "--lte", "7,20", "--rollback-after", "2"}, 0,
           {"Locked LTE bands: 7,20\n", "Rollback unless in service after: 2 s\n"});
    const testchild::Result status = ctl({"nas", "lock-status"});
    EXPECT_EQ(status.exitCode, 0) << status.err;
    // Either still armed (time left shown) or, on a very slow machine, already checked.
    EXPECT_TRUE(contains(status.out, "Rollback: armed (1)\nTime left: ") || contains(status.out, "Last check")) << status.out;
    ASSERT_TRUE(sim.waitFor("NAS: service lost", 30000)) << sim.output();
    ASSERT_TRUE(daemon.waitFor("previous preference was restored", 60000)) << daemon.output();
    EXPECT_TRUE(contains(daemon.output(), "no service when the time ran out")) << daemon.output();
    expect({"nas", "bands"}, 0, {"Allowed LTE bands: 1,3,7,8,20,28,38,66\n"});
    expect({"nas", "serving-system"}, 0, {"Registration: registered (1)\n"});
    expect({"nas", "lock-status"}, 0, {"Rollback: none (0)\n", "Last check: restored (2)\n"});
}

TEST_F(RadioEndToEnd, LockThatKeepsServiceIsKept) {
    startBoth({"--lock-loss-ms", "300"});
    expect({"nas", "lock-bands", "--lte", "3,7", "--rollback-after", "2"}, 0, {"Locked LTE bands: 3,7\n"});
    ASSERT_TRUE(daemon.waitFor("the new preference is kept", 60000)) << daemon.output();
    expect({"nas", "bands"}, 0, {"Allowed LTE bands: 3,7\n"});
    expect({"nas", "serving-system"}, 0, {"Registration: registered (1)\n"});
    expect({"nas", "lock-status"}, 0, {"Rollback: none (0)\n", "Last check: kept (1)\n"});
    EXPECT_FALSE(contains(sim.output(), "service lost")) << sim.output();
}

// A second lock while one is pending keeps the first one's previous preference; unlocking calls the
// rollback off.
TEST_F(RadioEndToEnd, UnlockCallsOffAPendingRollback) {
    startBoth({"--lock-loss-ms", "300"});
    expect({"nas", "lock-bands", "--lte", "7", "--rollback-after", "600"}, 0, {"Locked LTE bands: 7\n"});
    expect({"nas", "lock-bands", "--lte", "20", "--rollback-after", "600"}, 0, {"Locked LTE bands: 20\n"});
    expect({"nas", "lock-status"}, 0, {"Rollback: armed (1)\n", "Time left: ", "Allowed LTE bands: 20\n"});
    ASSERT_TRUE(sim.waitFor("NAS: service lost", 30000)) << sim.output();
    expect({"nas", "serving-system"}, 0, {"Registration: searching (2)\n"});
    expect({"nas", "unlock-bands"}, 0, {"Pending rollback cancelled: yes\n"});
    expect({"nas", "serving-system"}, 0, {"Registration: registered (1)\n"});
    expect({"nas", "lock-status"}, 0, {"Rollback: none (0)\n"});
}

TEST_F(RadioEndToEnd, CellsAndRfBandsFollowTheAllowedBands) {
    startBoth();
    expect({"nas", "cells"}, 0,
           {"Cells: 6\n",
            "Role: serving, Technology: lte, PCI: 101, EARFCN: 1300, Band: 3, RSRP: -98.0 dBm, RSRQ: -9.0 dB, "
            "RSSI: -71.0 dBm, PLMN: 234-15, TAC: 13124, Cell id: 27440068",
            "Role: neighbour, Technology: lte, PCI: 102, EARFCN: 1300, Band: 3, RSRP: -105.0 dBm",
            "PCI: 210, EARFCN: 3100, Band: 7", "PCI: 300, EARFCN: 6300, Band: 20", "PCI: 410, EARFCN: 9260, Band: 28",
            "Role: serving, Technology: nr5g, Cell id: 4886718345, PCI: 500, NR-ARFCN: 636666, Band: 78, RSRP: -90.0 dBm",
            "LTE timing advance: 2 us\n"});
    expect({"--json", "nas", "cells"}, 0,
                                          {R"("cells":[{"role":"serving","technology":"lte","pci":101,"earfcn":1300,"band":3,)",
                                           R"("rsrp_dbm":-98.0,"rsrq_db":-9.0,"rssi_dbm":-71.0,"plmn":"234-15")"});
    expect({"nas", "rf-bands"}, 0,
           {"Radio: lte, Band: 3, Band class: 122, Channel: 1300, Bandwidth: 20 MHz (5)",
            "Radio: nr5g, Band: 78, Band class: 269, Channel: 636666"});
    expect({"nas", "lock-bands", "--lte", "3,20", "--nr5g", "1", "--rollback-after", "0"}, 0, {});
    const testchild::Result locked = expect({"nas", "cells"}, 0, {"PCI: 101", "PCI: 300, EARFCN: 6300"});
    EXPECT_FALSE(contains(locked.out, "PCI: 210")) << locked.out;
    EXPECT_FALSE(contains(locked.out, "PCI: 410")) << locked.out;
    EXPECT_FALSE(contains(locked.out, "nr5g")) << locked.out;
    const testchild::Result rf = expect({"nas", "rf-bands"}, 0, {"Radio: lte, Band: 3"});
    EXPECT_FALSE(contains(rf.out, "nr5g")) << rf.out;
}

// qmicli reads and sets the same emulator, on its pseudo-terminal with modemd stopped (qmicli opens
// the device itself), and agrees with what modemctl set and read.
TEST_F(RadioEndToEnd, QmicliAgreesWithModemctl) {
    if (kQmicli.empty()) GTEST_SKIP() << "qmicli (libqmi-utils) is not installed";
    startBoth();
    expect({"nas", "set-modes", "lte,nr5g"}, 0, {});
    expect({"nas", "lock-bands", "--lte", "3,7,20", "--nr5g", "78", "--rollback-after", "0"}, 0, {});
    expect({"nas", "cells"}, 0, {"PCI: 101"});
    stopDaemon();
    const auto qmicli = [&](const std::string &option, const std::vector<std::string> &parts) {
        const testchild::Result r = testchild::run({kQmicli, "-d", pty, "--device-open-qmi", option}, {}, 30000);
        EXPECT_EQ(r.exitCode, 0) << option << "\n" << r.out << r.err;
        for (const std::string &p : parts) EXPECT_TRUE(contains(r.out, p)) << option << ": no '" << p << "' in\n" << r.out;
        return r;
    };
    qmicli("--nas-get-system-selection-preference",
           {"Mode preference: 'lte, 5gnr'", "LTE band preference: '3, 7, 20'", "Network selection preference: 'automatic'"});
    qmicli("--dms-get-band-capabilities", {"LTE bands: '1, 3, 7, 8, 20, 28, 38'", "LTE bands (extended): '1, 3, 7, 8, 20, 28, 38, 66'",
                                           "NR5G bands: '1, 3, 28, 78'"});
    qmicli("--nas-get-rf-band-info", {"Radio Interface:   'lte'", "Active Band Class: 'eutran-3'", "Active Channel:    '1300'",
                                      "Active Band Class: 'nr5g-78'", "Active Channel:    '636666'"});
    qmicli("--nas-get-cell-location-info", {"PLMN: '23415'", "Global Cell ID: '27440068'",
                                            "EUTRA Absolute RF Channel Number: '1300'", "Physical Cell ID: '101'",
                                            "RSRP: '-98.0' dBm", "Physical Cell ID: '102'"});
    qmicli("--nas-set-system-selection-preference=lte", {"System selection preference set successfully"});
    ASSERT_TRUE(daemon.start(target({kModemd, "--device", dir.link(), "--ipc-dir", dir.ipc(), "--no-qmi-proxy"})));
    ASSERT_TRUE(daemon.waitFor("open")) << daemon.output();
    expect({"nas", "modes"}, 0, {"Modes: lte\n"});
    expect({"nas", "bands"}, 0, {"Allowed LTE bands: 3,7,20\n"});
}

} // namespace
