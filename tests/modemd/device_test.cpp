// The serial ports modemd reports for its device, found through a sysfs tree built here the way
// the kernel lays out a USB modem with a QMUX control interface and option serial ports.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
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

} // namespace
