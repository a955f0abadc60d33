#!/bin/sh
# Runs qmi-firmware-update against a pseudo-terminal as if it were the download port of a USB modem.
# To be run alone in a private mount namespace (unshare --mount --propagation private), as root:
# /sys there becomes a tmpfs describing one USB device with one interface bound to qcserial, whose
# tty is named "pts!N" (libudev reads "!" as "/", so the peer opens /dev/pts/N), and a "ttyQDL" tty
# outside the interface to name on the command line. Nothing outside the namespace changes.
# usage: peer_namespace.sh PTS_NUMBER QMI_FIRMWARE_UPDATE [ARG...]   (the peer gets --tty /dev/ttyQDL)
set -eu
pts=$1
shift
peer=$1
shift
mount -t tmpfs sysfs-standin /sys
usb=/sys/devices/platform/flash-test/usb1/1-1
intf=$usb/1-1:1.0
mkdir -p "$intf/pts!$pts" "$usb/ttyQDL" /sys/class/tty /sys/bus/usb/drivers/qcserial
printf 'DEVTYPE=usb_device\n' >"$usb/uevent"
printf '1\n' >"$usb/bNumInterfaces"
printf 'DEVTYPE=usb_interface\n' >"$intf/uevent"
ln -s /sys/bus/usb/drivers/qcserial "$intf/driver"
for tty in "$intf/pts!$pts" "$usb/ttyQDL"; do
    : >"$tty/uevent"
    ln -s /sys/class/tty "$tty/subsystem"
    ln -s "$tty" "/sys/class/tty/$(basename "$tty")"
done
SYSTEMD_DEVICE_VERIFY_SYSFS=0 exec "$peer" --ignore-mm-runtime-check --update-download --tty /dev/ttyQDL "$@"
