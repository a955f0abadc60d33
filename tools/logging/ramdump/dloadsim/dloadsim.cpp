// dloadsim: a modem whose boot loader waits in download mode, on a pseudo-terminal.
//
// It creates a pseudo-terminal, prints the slave path on standard output and serves the
// memory-debug commands of the DLOAD protocol from the regions it is given: NOOP is
// acknowledged, the parameter request answered, the region table sent, framed reads (0x12)
// answered with escaped, checksummed 0x13 frames and unframed reads (0x14) with raw 0x15
// responses. Each response goes out promptly in one write. Fault knobs make it misbehave
// in the ways a capture tool must survive.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <getopt.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "mt_version.h"
#include "pattern.h"

namespace {

typedef std::vector<std::uint8_t> Bytes;

// One served memory area, announced in the region table as pref, base, size, desc and name; its
// bytes are either a file's contents or generated from seed and address.
struct Region {
    std::string name;
    std::string desc;
    std::uint32_t base = 0;
    std::uint32_t size = 0;
    std::uint32_t seed = 1;
    std::uint8_t pref = 1;
    bool fromFile = false;
    Bytes content;  // for regions read from a file

    // Expects an address inside the region: for file regions the offset from base indexes content,
    // which ParseRegion has resized to exactly size bytes.
    std::uint8_t At(std::uint32_t address) const
    {
        return fromFile ? content[address - base] : DloadPatternByte(seed, address);
    }
};

// Request numbers (counted from 1 over the requests answered or refused) given as "1,3-12".
struct NumberSet {
    // Inclusive ranges, checked in order; a single number is stored as a range with equal ends,
    // and an empty set matches nothing.
    std::vector<std::pair<long, long>> ranges;
    bool Has(long k) const
    {
        for (const auto &r : ranges)
            if (k >= r.first && k <= r.second)
                return true;
        return false;
    }
};

// A value of -1 in the long knobs marks the knob as not given.
struct Options {
    std::vector<Region> regions;
    NumberSet nak, badCrc, lateDup, split;
    bool nakUnframed = false;
    bool nakAll = false;
    bool chatter = false;
    bool noiseReads = false;
    bool noiseUnframed = false;
    bool pastEnd = false;
    bool leadFlag = true;
    long silentAfter = -1;
    long hangupAfter = -1;
    long tableN = -1;
    long tableCut = -1;
    std::string logPath;
    std::string exportDir;
};

// Set only by OnSignal; volatile sig_atomic_t lets the handler's write be seen by the main loop
// and by Send's retry loop.
volatile sig_atomic_t stopRequested = 0;

void OnSignal(int) { stopRequested = 1; }

// Exits with 2, the same status main returns for a bad command line.
[[noreturn]] void Die(const char *what)
{
    std::fprintf(stderr, "dloadsim: %s\n", what);
    std::exit(2);
}

// The help: on standard output when asked for (--help), on standard error after a bad option.
void Usage(std::FILE *to = stderr)
{
    std::fprintf(to,
                 "usage: dloadsim [options]\n"
                 "Creates a pseudo-terminal, prints its slave path and serves the DLOAD memory-debug\n"
                 "protocol from the given regions until SIGTERM or SIGINT.\n"
                 "  -r, --region DEF     a region: name=FILE,base=ADDR,size=N,seed=S,pref=P,file=PATH,desc=TEXT\n"
                 "                       (desc comes last and may hold commas; file= takes the contents and,\n"
                 "                       without size=, the size from PATH; otherwise bytes are generated\n"
                 "                       from seed and address). Without -r three sample regions are served.\n"
                 "  --log FILE           log every answered request: number, code, address, count, action\n"
                 "  --export DIR         write each region's contents to DIR/<name> (plain names only)\n"
                 "  --no-lead-flag       send framed responses without their leading 0x7E\n"
                 "fault knobs (LIST: request numbers counted from 1, e.g. 1,3-12):\n"
                 "  --nak LIST           answer these requests with a NAK\n"
                 "  --nak-unframed       answer every unframed read request with a NAK\n"
                 "  --nak-all            answer every request with a NAK\n"
                 "  --bad-crc LIST       corrupt the CRC of these answers (unframed reads get a corrupt frame)\n"
                 "  --silent-after K     answer K requests, then stay silent (a request repeating the one\n"
                 "                       before it is answered but not counted)\n"
                 "  --hangup-after K     likewise, then close the pseudo-terminal and exit\n"
                 "  --chatter            send text garbage every millisecond and answer nothing\n"
                 "  --late-dup LIST      from each of these requests on, answer the first read of a new address\n"
                 "                       with the previous read response again (a late duplicate)\n"
                 "  --split LIST         send these unframed read responses in two writes, 3 ms apart\n"
                 "  --noise-reads        send a line of text garbage in front of every read answer, in the\n"
                 "                       same write (no read answer ever arrives clean)\n"
                 "  --noise-unframed     likewise for unframed read answers only\n"
                 "  --past-end           accept regions that run past the end of the 32-bit address space\n"
                 "                       and announce them as they are (a hostile table)\n"
                 "  --table-n N          announce N bytes of region entries, whatever the table holds\n"
                 "  --table-cut BYTES    cut the region entries after BYTES bytes\n"
                 "  -h, --help           this text\n"
                 "  --version            the version\n");
}

// Base 0 lets strtoul take decimal, 0x-prefixed hex or 0-prefixed octal; an empty string, trailing
// characters or an out-of-range value (ERANGE) all end the program.
unsigned long ParseNumber(const std::string &text)
{
    char *end = nullptr;
    errno = 0;
    unsigned long v = std::strtoul(text.c_str(), &end, 0);
    if (text.empty() || *end != '\0' || errno != 0)
        Die(("bad number: " + text).c_str());
    return v;
}

// Splits on commas, each item a number or lo-hi; "1,3-12" gives ranges {1,1} and {3,12}. An empty
// item, as in "1,,3" or after a trailing comma, reaches ParseNumber empty and ends the program.
NumberSet ParseList(const std::string &text)
{
    NumberSet set;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t comma = text.find(',', pos);
        std::string item = text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        size_t dash = item.find('-');
        long lo = static_cast<long>(ParseNumber(item.substr(0, dash)));
        long hi = dash == std::string::npos ? lo : static_cast<long>(ParseNumber(item.substr(dash + 1)));
        set.ranges.push_back({lo, hi});
        if (comma == std::string::npos)
            break;
        pos = comma + 1;
    }
    return set;
}

// Reads in 64 KiB blocks until fread returns 0, so end of file and a read error both end the loop.
Bytes ReadWholeFile(const std::string &path)
{
    Bytes data;
    FILE *f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        Die(("cannot read " + path).c_str());
    std::uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        data.insert(data.end(), buf, buf + n);
    std::fclose(f);
    return data;
}

// Pairs are key=value separated by commas, in any order, a later key overriding an earlier one; a
// piece without '=' or with an unknown key ends the program. With file=, the contents are resized
// to size, zero-padded or truncated; without size= the file's length is taken.
Region ParseRegion(const std::string &arg)
{
    Region r;
    bool haveSize = false;
    std::string file;
    size_t pos = 0;
    while (pos < arg.size()) {
        size_t eq = arg.find('=', pos);
        if (eq == std::string::npos)
            Die(("bad region: " + arg).c_str());
        std::string key = arg.substr(pos, eq - pos);
        if (key == "desc") {  // takes the rest, commas included
            r.desc = arg.substr(eq + 1);
            break;
        }
        size_t comma = arg.find(',', eq + 1);
        std::string value = arg.substr(eq + 1, comma == std::string::npos ? std::string::npos : comma - eq - 1);
        if (key == "name")
            r.name = value;
        else if (key == "base")
            r.base = static_cast<std::uint32_t>(ParseNumber(value));
        else if (key == "size") {
            r.size = static_cast<std::uint32_t>(ParseNumber(value));
            haveSize = true;
        } else if (key == "seed")
            r.seed = static_cast<std::uint32_t>(ParseNumber(value));
        else if (key == "pref")
            r.pref = static_cast<std::uint8_t>(ParseNumber(value));
        else if (key == "file")
            file = value;
        else
            Die(("unknown region key: " + key).c_str());
        if (comma == std::string::npos)
            break;
        pos = comma + 1;
    }
    if (!file.empty()) {
        r.fromFile = true;
        r.content = ReadWholeFile(file);
        if (!haveSize)
            r.size = static_cast<std::uint32_t>(r.content.size());
        r.content.resize(r.size, 0);
    }
    return r;
}

// Reflected CRC-16 with polynomial 0x8408, initial value 0xFFFF and final inversion; frames carry
// it low byte first.
std::uint16_t Crc16X25(const std::uint8_t *p, size_t n)
{
    // Bitwise on purpose: independent of the table-driven routines of the tool under test.
    std::uint16_t reg = 0xFFFF;
    for (size_t i = 0; i < n; i++) {
        reg ^= p[i];
        for (int b = 0; b < 8; b++)
            reg = static_cast<std::uint16_t>((reg & 1) ? (reg >> 1) ^ 0x8408 : reg >> 1);
    }
    return static_cast<std::uint16_t>(reg ^ 0xFFFF);
}

// Most significant byte first: 0x7e7d0000 appends 7E 7D 00 00.
void PutBe32(Bytes &b, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        b.push_back(static_cast<std::uint8_t>(v >> s));
}

std::uint32_t GetBe32(const std::uint8_t *p)
{
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

// One decoded host request; read and unframed stay false for any request that is not a well-formed
// read, whatever its code.
struct Request {
    std::uint8_t code = 0;
    std::uint32_t address = 0;
    std::uint32_t count = 0;
    bool read = false;
    bool unframed = false;
};

// Holds the input buffer and fault bookkeeping for one pseudo-terminal master; it keeps a
// reference to the Options, which must outlive it.
class Modem {
  public:
    Modem(const Options &opt, int master, FILE *log) : opt_(opt), master_(master), log_(log) {}

    // Bytes from the host arrive as a stream, often holding the same request several times;
    // only the latest complete request of a batch is answered.
    void Feed(const std::uint8_t *p, size_t n)
    {
        // Each 0x7E ends a candidate frame, so the empty piece before a leading flag is rejected
        // by Decode; bytes after the last flag wait in pending_ for the next call.
        pending_.insert(pending_.end(), p, p + n);
        Request latest;
        bool have = false;
        size_t start = 0;
        for (size_t i = 0; i < pending_.size(); i++) {
            if (pending_[i] != 0x7E)
                continue;
            Request req;
            if (Decode(pending_.data() + start, i - start, &req)) {
                latest = req;
                have = true;
            }
            start = i + 1;
        }
        // Only the unterminated tail is kept; past 4096 bytes without a flag it is dropped, so
        // flagless garbage cannot pile up.
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(start));
        if (pending_.size() > 4096)
            pending_.clear();
        if (have)
            Answer(latest);
    }

    void Chatter()
    {
        static const char *const kLines[] = {
            "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n",
            "AT\r\r\nOK\r\n",
            "\r\nRING\r\n",
            "$GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45*75\r\n",
        };
        // Cycles through the four lines in turn, one per call.
        const char *line = kLines[chatterIndex_++ % 4];
        ssize_t ignored = write(master_, line, std::strlen(line));  // dropped when the line is full
        (void)ignored;
    }

  private:
    // Undoes 0x7D escaping (next byte XOR 0x20), then needs at least a code byte plus two CRC
    // bytes, low byte first, matching the CRC of everything before them. A frame with a good CRC
    // but an unknown code or wrong length still returns true as a non-read request, so Answer can
    // NAK it.
    bool Decode(const std::uint8_t *p, size_t n, Request *req)
    {
        Bytes body;
        for (size_t i = 0; i < n; i++) {
            if (p[i] == 0x7D && i + 1 < n)
                body.push_back(p[++i] ^ 0x20);
            else
                body.push_back(p[i]);
        }
        if (body.size() < 3)
            return false;
        size_t len = body.size() - 2;
        std::uint16_t crc = static_cast<std::uint16_t>(body[len] | (body[len + 1] << 8));
        if (crc != Crc16X25(body.data(), len))
            return false;
        req->code = body[0];
        // A framed read is the code, a 32-bit big-endian address and a 16-bit count: 7 bytes
        // before the CRC.
        if (req->code == 0x12 && len == 7) {
            req->read = true;
            req->address = GetBe32(&body[1]);
            req->count = static_cast<std::uint32_t>((body[5] << 8) | body[6]);
        } else if (req->code == 0x14 && len == 12 && body[1] == 0x12 && body[2] == 0x56 && body[3] == 0x34) {
            req->read = true;
            req->unframed = true;
            req->address = GetBe32(&body[4]);
            req->count = GetBe32(&body[8]);
        }
        return true;
    }

    // Appends the CRC low byte first, escapes each 0x7E or 0x7D as 0x7D plus the byte XOR 0x20
    // (0x7E goes out as 7D 5E) and closes with 0x7E. badCrc flips CRC bits only, so the frame is
    // otherwise well formed.
    Bytes Framed(const Bytes &payload, bool badCrc) const
    {
        Bytes raw = payload;
        std::uint16_t crc = Crc16X25(payload.data(), payload.size());
        if (badCrc)
            crc ^= 0x5A5A;
        raw.push_back(static_cast<std::uint8_t>(crc));
        raw.push_back(static_cast<std::uint8_t>(crc >> 8));
        Bytes out;
        if (opt_.leadFlag)
            out.push_back(0x7E);
        for (std::uint8_t b : raw) {
            if (b == 0x7E || b == 0x7D) {
                out.push_back(0x7D);
                out.push_back(b ^ 0x20);
            } else {
                out.push_back(b);
            }
        }
        out.push_back(0x7E);
        return out;
    }

    // Each entry is pref, base, size, desc, a zero, name, a zero: the sample ram_main.bin with
    // desc Main RAM takes 1 + 4 + 4 + 9 + 13 = 31 bytes. The announced length n is fixed before
    // any cut, so --table-cut sends fewer bytes than announced, and --table-n can announce any
    // length.
    Bytes Table() const
    {
        Bytes entries;
        for (const Region &r : opt_.regions) {
            entries.push_back(r.pref);
            PutBe32(entries, r.base);
            PutBe32(entries, r.size);
            entries.insert(entries.end(), r.desc.begin(), r.desc.end());
            entries.push_back(0);
            entries.insert(entries.end(), r.name.begin(), r.name.end());
            entries.push_back(0);
        }
        size_t n = opt_.tableN >= 0 ? static_cast<size_t>(opt_.tableN) : entries.size();
        if (opt_.tableCut >= 0 && static_cast<size_t>(opt_.tableCut) < entries.size())
            entries.resize(static_cast<size_t>(opt_.tableCut));
        Bytes payload(3 + entries.size());
        payload[0] = 0x11;
        // The length goes out as 16 bits, big-endian; a larger n keeps only its low 16 bits.
        payload[1] = static_cast<std::uint8_t>(n >> 8);
        payload[2] = static_cast<std::uint8_t>(n);
        std::copy(entries.begin(), entries.end(), payload.begin() + 3);
        return payload;
    }

    // The first matching region wins. The subtraction form never computes base + size, which can
    // pass 2^32 under --past-end; a zero-size region matches only its base, so a read there
    // succeeds with no data.
    const Region *Find(std::uint32_t address) const
    {
        for (const Region &r : opt_.regions)
            if ((address >= r.base && address - r.base < r.size) || (r.size == 0 && address == r.base))
                return &r;
        return nullptr;
    }

    // The data answering a read request, or false when the address lies in no region.
    bool ReadData(const Request &req, size_t maxCount, Bytes *data) const
    {
        const Region *r = Find(req.address);
        if (r == nullptr)
            return false;
        // Computed in 64 bits: for base 0xfffff000, size 4096 and a read at 0xffffff00, left is
        // 0x100 although base + size does not fit in 32 bits. The count is then capped by the
        // region's end and by maxCount.
        std::uint64_t left = static_cast<std::uint64_t>(r->base) + r->size - req.address;
        std::uint64_t n = req.count;
        if (n > left)
            n = left;
        if (n > maxCount)
            n = maxCount;
        data->clear();
        for (std::uint64_t i = 0; i < n; i++)
            data->push_back(r->At(static_cast<std::uint32_t>(req.address + i)));
        return true;
    }

    // Writes until all bytes are out; the master is non-blocking, so a full buffer waits up to 100
    // ms per try, while any other error or a stop request abandons the rest.
    void Send(const Bytes &out)
    {
        size_t done = 0;
        while (done < out.size()) {
            ssize_t n = write(master_, out.data() + done, out.size() - done);
            if (n > 0) {
                done += static_cast<size_t>(n);
            } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                struct pollfd pfd = {master_, POLLOUT, 0};
                (void)poll(&pfd, 1, 100);
                if (stopRequested)
                    return;
            } else {
                return;
            }
        }
    }

    // One line per request: number, code, address, count and the action taken.
    void Log(long k, const Request &req, const char *action)
    {
        if (log_ != nullptr)
            std::fprintf(log_, "%ld 0x%02x 0x%08lx %lu %s\n", k, req.code, static_cast<unsigned long>(req.address),
                         static_cast<unsigned long>(req.count), action);
    }

    // Order matters: hang-up and silence are decided first, then NAKs, then the late duplicate,
    // then the normal answer, so an earlier knob hides later ones for the same request.
    void Answer(const Request &req)
    {
        // k counts every request that reaches here, repeats included, and is the number the LIST
        // knobs match.
        long k = ++answered_;
        // A request repeating the previous one (the host polls until an answer arrives) does
        // not count towards falling silent or hanging up, so those knobs cut in after a fixed
        // amount of progress.
        bool repeat = haveLast_ && req.code == last_.code && req.address == last_.address && req.count == last_.count;
        last_ = req;
        haveLast_ = true;
        if (!repeat)
            progress_++;
        // With --hangup-after 2, the third distinct request is logged and the process exits with
        // status 0.
        if (opt_.hangupAfter >= 0 && progress_ > opt_.hangupAfter) {
            Log(k, req, "hangup");
            if (log_ != nullptr)
                std::fflush(log_);
            std::exit(0);
        }
        // Silent requests are still logged and numbered, so k keeps rising while nothing is sent.
        if (opt_.silentAfter >= 0 && progress_ > opt_.silentAfter) {
            Log(k, req, "silent");
            return;
        }
        static const Bytes kNak = {0x03};
        if (opt_.nakAll || opt_.nak.Has(k) || (opt_.nakUnframed && req.code == 0x14)) {
            Log(k, req, "nak");
            Send(Framed(kNak, false));
            return;
        }
        // A late duplicate: the previous read answer again, once the host has moved on to
        // another address.
        if (opt_.lateDup.Has(k))
            dupArmed_ = true;
        // Stays armed until a read of an address other than that of the last read answer arrives;
        // the resent copy never carries a bad CRC.
        if (req.read && dupArmed_ && !lastReadResponse_.empty() && req.address != lastReadAddress_) {
            dupArmed_ = false;
            Log(k, req, "late-duplicate");
            Send(lastReadResponse_);
            return;
        }
        bool badCrc = opt_.badCrc.Has(k);
        Bytes out;
        Bytes data;
        const char *action = "answer";
        switch (req.code) {
        // 0x06 and 0x07 get fixed short answers; 0x10 gets the region table.
        case 0x06:
            out = Framed({0x02}, badCrc);
            break;
        case 0x07:
            out = Framed({0x08, 0x01, 0x01, 0xFF}, badCrc);
            break;
        case 0x10:
            out = Framed(Table(), badCrc);
            break;
        case 0x12:
            // A 0x12 that did not decode as a framed read, or whose address lies in no region, is
            // NAKed; the 16-bit length field caps a framed answer at 0xFFFF bytes.
            if (!req.read || !ReadData(req, 0xFFFF, &data)) {
                out = Framed(kNak, badCrc);
                action = "nak";
                break;
            } else {
                Bytes payload = {0x13};
                PutBe32(payload, req.address);
                payload.push_back(static_cast<std::uint8_t>(data.size() >> 8));
                payload.push_back(static_cast<std::uint8_t>(data.size()));
                payload.insert(payload.end(), data.begin(), data.end());
                out = Framed(payload, badCrc);
                // The kept copy is built with a good CRC even when this answer's CRC is corrupted.
                lastReadResponse_ = Framed(payload, false);
                lastReadAddress_ = req.address;
            }
            break;
        case 0x14:
            // Unframed answers carry at most 4084 data bytes.
            if (!req.read || !ReadData(req, 4084, &data)) {
                out = Framed(kNak, badCrc);
                action = "nak";
            } else if (badCrc) {
                Bytes payload = {0x13};
                PutBe32(payload, req.address);
                payload.push_back(0);
                payload.push_back(0);
                out = Framed(payload, true);
            } else {
                // Raw unframed response: 0x15, three zero bytes, big-endian address and length,
                // then the data, with no escaping and no flags.
                out = {0x15, 0x00, 0x00, 0x00};
                PutBe32(out, req.address);
                PutBe32(out, static_cast<std::uint32_t>(data.size()));
                out.insert(out.end(), data.begin(), data.end());
                lastReadResponse_ = out;
                lastReadAddress_ = req.address;
            }
            break;
        default:
            out = Framed(kNak, badCrc);
            action = "nak";
            break;
        }
        if (badCrc)
            action = "bad-crc";
        Log(k, req, action);
        // Only raw unframed answers longer than 24 bytes are split; a split answer returns here
        // and so never gets noise.
        if (req.code == 0x14 && out[0] == 0x15 && opt_.split.Has(k) && out.size() > 24) {
            // The tail must not look like the start of an unframed response.
            size_t cut = out.size() / 2;
            // The cut moves forward past any 0x15 or 0x7E bytes; for a 1000-byte answer it starts
            // at byte 500.
            while (cut + 1 < out.size() && (out[cut] == 0x15 || out[cut] == 0x7E))
                cut++;
            Send(Bytes(out.begin(), out.begin() + static_cast<long>(cut)));
            (void)usleep(3000);
            Send(Bytes(out.begin() + static_cast<long>(cut), out.end()));
            return;
        }
        // The noise is prepended to the same buffer, so it reaches the host in the same write as
        // the answer.
        if (req.read && (opt_.noiseReads || (opt_.noiseUnframed && req.unframed))) {
            static const char kNoise[] = "AT\r\r\nOK\r\n";
            out.insert(out.begin(), kNoise, kNoise + sizeof kNoise - 1);
        }
        Send(out);
    }

    const Options &opt_;
    int master_;
    FILE *log_;
    Bytes pending_;
    Bytes lastReadResponse_;
    std::uint32_t lastReadAddress_ = 0;
    bool dupArmed_ = false;
    long answered_ = 0;
    long progress_ = 0;  // answered requests, repeats not counted
    Request last_;
    bool haveLast_ = false;
    unsigned chatterIndex_ = 0;
};

// Rejects empty names, "." and "..", and anything with a slash, so exports land directly inside
// the export directory.
bool PlainName(const std::string &name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Regions without a plain name are skipped. Bytes come from At and are written in 64 KiB chunks;
// the 64-bit loop counter lets a region ending at 2^32 stop.
void Export(const Options &opt)
{
    for (const Region &r : opt.regions) {
        if (!PlainName(r.name))
            continue;
        std::string path = opt.exportDir + "/" + r.name;
        FILE *f = std::fopen(path.c_str(), "wb");
        if (f == nullptr)
            Die(("cannot write " + path).c_str());
        Bytes chunk;
        for (std::uint64_t a = r.base; a < static_cast<std::uint64_t>(r.base) + r.size; a++) {
            chunk.push_back(r.At(static_cast<std::uint32_t>(a)));
            if (chunk.size() == 65536) {
                std::fwrite(chunk.data(), 1, chunk.size(), f);
                chunk.clear();
            }
        }
        std::fwrite(chunk.data(), 1, chunk.size(), f);
        if (std::fclose(f) != 0)
            Die(("cannot write " + path).c_str());
    }
}

// Monotonic, so the chatter schedule ignores changes to the wall clock.
long NowMicros()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000L + ts.tv_nsec / 1000;
}

}  // namespace

int main(int argc, char **argv)
{
    Options opt;
    // Long-only options get codes from 1000 up, clear of any short option character.
    enum {
        O_LOG = 1000, O_EXPORT, O_NO_LEAD, O_NAK, O_NAK_UNFRAMED, O_NAK_ALL, O_BAD_CRC, O_SILENT, O_HANGUP,
        O_CHATTER, O_LATE_DUP, O_SPLIT, O_TABLE_N, O_TABLE_CUT, O_NOISE_READS, O_NOISE_UNFRAMED, O_PAST_END
    };
    static const struct option longOptions[] = {
        {"region", required_argument, nullptr, 'r'},
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, 'V'},
        {"log", required_argument, nullptr, O_LOG},
        {"export", required_argument, nullptr, O_EXPORT},
        {"no-lead-flag", no_argument, nullptr, O_NO_LEAD},
        {"nak", required_argument, nullptr, O_NAK},
        {"nak-unframed", no_argument, nullptr, O_NAK_UNFRAMED},
        {"nak-all", no_argument, nullptr, O_NAK_ALL},
        {"bad-crc", required_argument, nullptr, O_BAD_CRC},
        {"silent-after", required_argument, nullptr, O_SILENT},
        {"hangup-after", required_argument, nullptr, O_HANGUP},
        {"chatter", no_argument, nullptr, O_CHATTER},
        {"late-dup", required_argument, nullptr, O_LATE_DUP},
        {"split", required_argument, nullptr, O_SPLIT},
        {"table-n", required_argument, nullptr, O_TABLE_N},
        {"table-cut", required_argument, nullptr, O_TABLE_CUT},
        {"noise-reads", no_argument, nullptr, O_NOISE_READS},
        {"noise-unframed", no_argument, nullptr, O_NOISE_UNFRAMED},
        {"past-end", no_argument, nullptr, O_PAST_END},
        {nullptr, 0, nullptr, 0},
    };
    int c;
    // Only -r and -h are short options; --version maps to 'V', which the short string does not
    // list.
    while ((c = getopt_long(argc, argv, "r:h", longOptions, nullptr)) != -1) {
        std::string arg = optarg != nullptr ? optarg : "";
        switch (c) {
        case 'r': opt.regions.push_back(ParseRegion(arg)); break;
        case 'h': Usage(stdout); return 0;
        case 'V': std::printf("dloadsim %s\n", MT_VERSION); return 0;
        case O_LOG: opt.logPath = arg; break;
        case O_EXPORT: opt.exportDir = arg; break;
        case O_NO_LEAD: opt.leadFlag = false; break;
        case O_NAK: opt.nak = ParseList(arg); break;
        case O_NAK_UNFRAMED: opt.nakUnframed = true; break;
        case O_NAK_ALL: opt.nakAll = true; break;
        case O_BAD_CRC: opt.badCrc = ParseList(arg); break;
        case O_SILENT: opt.silentAfter = static_cast<long>(ParseNumber(arg)); break;
        case O_HANGUP: opt.hangupAfter = static_cast<long>(ParseNumber(arg)); break;
        case O_CHATTER: opt.chatter = true; break;
        case O_LATE_DUP: opt.lateDup = ParseList(arg); break;
        case O_SPLIT: opt.split = ParseList(arg); break;
        case O_TABLE_N: opt.tableN = static_cast<long>(ParseNumber(arg)); break;
        case O_TABLE_CUT: opt.tableCut = static_cast<long>(ParseNumber(arg)); break;
        case O_NOISE_READS: opt.noiseReads = true; break;
        case O_NOISE_UNFRAMED: opt.noiseUnframed = true; break;
        case O_PAST_END: opt.pastEnd = true; break;
        default: Usage(); return 2;
        }
    }
    if (optind != argc) {
        Usage();
        return 2;
    }
    // The samples cover a base whose bytes include the flag and escape values, an empty region,
    // and one ending exactly at 2^32.
    if (opt.regions.empty()) {
        opt.regions.push_back(ParseRegion("name=ram_main.bin,base=0x7e7d0000,size=70000,seed=1,desc=Main RAM"));
        opt.regions.push_back(ParseRegion("name=ram_empty.bin,base=0x00200000,size=0,desc=Empty region"));
        opt.regions.push_back(ParseRegion("name=ram_boot.bin,base=0xfffff000,size=4096,seed=2,desc=Boot stack"));
    }
    // Without --past-end a region may end at 2^32 but not beyond; the 64-bit sum keeps base + size
    // from wrapping.
    for (const Region &r : opt.regions)
        if (!opt.pastEnd && static_cast<std::uint64_t>(r.base) + r.size > 0x100000000ull)
            Die(("region past the end of the address space: " + r.name).c_str());
    if (!opt.exportDir.empty())
        Export(opt);

    // This process keeps the master; the host opens the slave path printed below.
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        Die("cannot create a pseudo-terminal");
    char slavePath[256];
    if (ptsname_r(master, slavePath, sizeof slavePath) != 0)
        Die("cannot name the pseudo-terminal");
    // Keeping a slave descriptor open means the host may close and reopen the port at will
    // without the master seeing a hang-up; raw mode keeps the line from echoing.
    int holder = open(slavePath, O_RDWR | O_NOCTTY);
    if (holder < 0)
        Die("cannot open the pseudo-terminal slave");
    struct termios tio;
    if (tcgetattr(holder, &tio) == 0) {
        cfmakeraw(&tio);
        (void)tcsetattr(holder, TCSANOW, &tio);
    }
    (void)fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

    FILE *log = nullptr;
    if (!opt.logPath.empty()) {
        log = std::fopen(opt.logPath.c_str(), "w");
        if (log == nullptr)
            Die("cannot open the log");
        // Line-buffered, so each logged request is in the file as soon as its line is written.
        setvbuf(log, nullptr, _IOLBF, 0);
    }

    // The handler only sets stopRequested; the main loop and Send check it.
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = OnSignal;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    // Ignoring SIGPIPE makes a failed write return an error instead of killing the process.
    signal(SIGPIPE, SIG_IGN);

    // The slave path is the only line on standard output and is flushed at once, so a parent
    // reading it can open the port right away.
    std::printf("%s\n", slavePath);
    std::fflush(stdout);

    Modem modem(opt, master, log);
    long nextChatter = NowMicros();
    std::uint8_t buf[8192];
    while (!stopRequested) {
        struct pollfd pfd = {master, POLLIN, 0};
        // A 1 ms timeout in chatter mode keeps garbage flowing about every millisecond without
        // input; otherwise 200 ms bounds how late a stop request is noticed.
        int rc = poll(&pfd, 1, opt.chatter ? 1 : 200);
        if (opt.chatter && NowMicros() >= nextChatter) {
            modem.Chatter();
            nextChatter = NowMicros() + 1000;
        }
        if (rc <= 0)
            continue;
        if (pfd.revents & POLLIN) {
            ssize_t n = read(master, buf, sizeof buf);
            if (n > 0) {
                // In chatter mode input is read and discarded, so nothing is ever answered.
                if (!opt.chatter)
                    modem.Feed(buf, static_cast<size_t>(n));
                continue;
            }
        }
        (void)usleep(1000);  // hang-up or read error: the host may open the port again
    }
    // The slave holder and master close only after a stop request; --hangup-after leaves through
    // exit instead.
    if (log != nullptr)
        std::fclose(log);
    close(holder);
    close(master);
    return 0;
}
