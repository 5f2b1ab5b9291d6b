#pragma once
// When the browser's copy of the working folder is brought up to date, and
// what a page adds to it or hands out. Kept free of emscripten so that the
// rules can be checked natively.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pc::web {

// Write-backs of the working folder into the browser's storage run one at a
// time; changes made while one runs get one more after it, so the last
// change always reaches the storage and no two write-backs overlap.
class WriteBackSchedule {
public:
    // Files changed; true when a write-back is to start now.
    bool Request();
    // The running write-back is done; true when another is to start now.
    bool Finished();
    bool Busy() const { return running_; }

private:
    bool running_ = false;
    bool again_ = false;
};

// The files of a page's default set that the working folder lacks, matched
// by DOS name without regard to case (a player's own kalmo.dat is kept).
std::vector<std::string> FilesToSeed(std::span<const std::string> defaults,
                                     std::span<const std::string> present);

// What a file looked like at some moment, to see whether a program wrote it.
struct FileStamp {
    bool exists = false;
    uint64_t size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// A file that the page hands out as a download is offered each time a
// program has written it anew.
inline bool WrittenSince(const FileStamp& before, const FileStamp& now) {
    return now.exists && !(now == before);
}

}  // namespace pc::web
