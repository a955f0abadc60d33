// memtrawl entry point: memtrawl <port> [-s]. Runs the capture on one worker thread;
// everything is reported on standard error and the exit status is 0 unless the thread
// could not be started or joined.
#include <cstdlib>
#include <cstring>

#include <pthread.h>

#include "memtrawl.h"

int main(int argc, char **argv)
{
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
