// memtrawl entry point: memtrawl <port> [-s]. Runs the capture on one worker thread;
// everything is reported on standard error and the exit status is 0 unless the thread
// could not be started or joined. --help and --version answer on standard output (no port path
// starts with "--").
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <pthread.h>

#include "memtrawl.h"
#include "mt_version.h"

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("memtrawl %s\n", MT_VERSION);
        exit(0);
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::printf("usage: memtrawl PORT [-s]\n"
                    "Captures a RAM dump from a modem in its boot loader's download mode over the serial\n"
                    "port PORT (e.g. /dev/ttyUSB0), one file per memory region, in the current directory.\n"
                    "  -s         slow mode: unframed reads only (the default is high-speed mode)\n"
                    "  --help     this text\n"
                    "  --version  the version\n");
        exit(0);
    }
    if (argc <= 1) {
        usage(argc > 0 && argv[0] != nullptr ? argv[0] : "memtrawl");
        exit(0);
    }
    if (argc == 3 && std::strcmp(argv[2], "-s") == 0) {
        ConsolePrint("Starting in slow mode\n");
        bForceSlow = 1;
    }
    pthread_t worker;
    int rc = pthread_create(&worker, nullptr, RAMDumpThread, argv[1]);
    if (rc != 0) {
        ConsolePrint("RAM Dump thread creation failed: %d\n", rc);
        exit(1);
    }
    rc = pthread_join(worker, nullptr);
    if (rc != 0) {
        ConsolePrint("failed to join RAM Dump thread: %d\n", rc);
        exit(1);
    }
    ConsolePrint("Exit Application!\n");
    exit(0);
}
