// The serial ports modemd reports for its device, found through a sysfs tree built here the way
// the kernel lays out a USB modem with a QMUX control interface and option serial ports.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <vector>
#include <string>

#include "device.hpp"

namespace {

class FakeSysfs {
public:
    FakeSysfs() {
        char tmpl[] = "/tmp/modemd-sysfs-XXXXXX";
        root_ = mkdtemp(tmpl);
    }
    ~FakeSysfs() { (void)!system(("rm -rf " + root_).c_str()); }
    void dir(const std::string &path) { (void)!system(("mkdir -p " + root_ + "/" + path).c_str()); }
    void link(const std::string &target, const std::string &path) {
        EXPECT_EQ(symlink((root_ + "/" + target).c_str(), (root_ + "/" + path).c_str()), 0);
    }
    void file(const std::string &path) { std::ofstream(root_ + "/" + path) << ""; }
    const std::string &root() const { return root_; }

private:
    std::string root_;
};

TEST(SerialPorts, AreTheTtysOfTheModemsInterfacesInInterfaceOrder) {
    FakeSysfs fs;
    const std::string usb = "devices/pci0000:00/usb1/1-1";
    fs.dir(usb + "/1-1:1.8");                  // the QMUX control interface
    fs.dir(usb + "/1-1:1.0/ttyUSB4");
    fs.dir(usb + "/1-1:1.2/ttyUSB5");
    fs.dir(usb + "/1-1:1.10/ttyUSB3");         // numbered after 2, whatever the names sort as
    fs.dir(usb + "/1-1:1.9");                  // an interface without a port
    fs.dir("class/usbmisc/cdc-wdm0");
    fs.link(usb + "/1-1:1.8", "class/usbmisc/cdc-wdm0/device");
    fs.dir("dev");
    fs.file("dev/cdc-wdm0");
    const modemd::SerialPorts ports = modemd::findSerialPorts(fs.root() + "/dev/cdc-wdm0", fs.root());
    EXPECT_EQ(ports.dm, "/dev/ttyUSB4");
    EXPECT_EQ(ports.nmea, "/dev/ttyUSB5");
    EXPECT_EQ(ports.at, "/dev/ttyUSB3");
}

TEST(SerialPorts, AreEmptyWhereNoneIsFound) {
    FakeSysfs fs;
    fs.dir("dev");
    fs.file("dev/cdc-wdm1");
    for (const std::string &path : {fs.root() + "/dev/cdc-wdm1", fs.root() + "/dev/missing", std::string("/dev/null")}) {
        const modemd::SerialPorts ports = modemd::findSerialPorts(path, fs.root());
        EXPECT_EQ(ports.dm + ports.nmea + ports.at, "") << path;
    }
}

// A device that always takes a little less than it is given: the queue is never empty, yet what the
// device took is let go, so the queue never holds more than twice its room (before, it held every
// byte ever queued). Nothing is lost or reordered on the way.
TEST(DeviceQueue, ADeviceAlwaysBehindNeverGrowsTheQueuePastTwiceItsRoom) {
    char tmpl[] = "/tmp/modemd-device-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string fifo = std::string(tmpl) + "/line";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    modemd::Device device(fifo);
    std::string why;
    ASSERT_TRUE(device.open(&why)) << why;

    std::vector<std::uint8_t> frame(4096);
    std::uint8_t in[4000];
    std::uint32_t nextOut = 0, nextIn = 0;
    std::size_t most = 0;
    for (int i = 0; i < 3000; ++i) {
        for (std::uint8_t &b : frame) b = static_cast<std::uint8_t>(nextOut++ * 7 >> 3);
        if (!device.write(frame.data(), frame.size())) nextOut -= static_cast<std::uint32_t>(frame.size()); // full
        ASSERT_TRUE(device.flush());
        most = std::max(most, device.held());
        const ssize_t n = read(reader, in, sizeof in);
        for (ssize_t k = 0; k < n; ++k) ASSERT_EQ(in[k], static_cast<std::uint8_t>(nextIn++ * 7 >> 3)) << "byte " << nextIn;
    }
    EXPECT_TRUE(device.wantsWrite()); // the device was behind to the end
    EXPECT_GT(nextIn, 8u * modemd::Device::kQueueRoom); // far more went through than the queue holds
    EXPECT_LE(most, 2 * modemd::Device::kQueueRoom + frame.size());
    device.close();
    close(reader);
    unlink(fifo.c_str());
    rmdir(tmpl);
}

// Writers that keep room free for others (modemd's proxy clients, for modemd's own requests) are
// refused once only that room is left; the others still get in.
TEST(DeviceQueue, RoomKeptFreeForOthersStaysFree) {
    char tmpl[] = "/tmp/modemd-device-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string fifo = std::string(tmpl) + "/line";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK); // never read: the device takes no more
    ASSERT_GE(reader, 0);
    modemd::Device device(fifo);
    std::string why;
    ASSERT_TRUE(device.open(&why)) << why;
    const std::vector<std::uint8_t> frame(4096, 0x01);
    constexpr std::size_t kKeep = modemd::Device::kQueueRoom / 2;
    int flooded = 0;
    while (device.write(frame.data(), frame.size(), kKeep)) ++flooded;
    ASSERT_GT(flooded, 0);
    int own = 0;
    while (device.write(frame.data(), frame.size())) ++own;
    EXPECT_GE(static_cast<std::size_t>(own) * frame.size() + frame.size(), kKeep);
    device.close();
    close(reader);
    unlink(fifo.c_str());
    rmdir(tmpl);
}

} // namespace
