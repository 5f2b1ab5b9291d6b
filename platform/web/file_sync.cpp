#include "platform/web/file_sync.h"

#include <algorithm>

#include "platform/dos/dos_names.h"

namespace pc::web {

bool WriteBackSchedule::Request() {
    if (running_) {
        again_ = true;
        return false;
    }
    running_ = true;
    return true;
}

bool WriteBackSchedule::Finished() {
    if (again_) {
        again_ = false;
        return true;
    }
    running_ = false;
    return false;
}

std::vector<std::string> FilesToSeed(std::span<const std::string> defaults,
                                     std::span<const std::string> present) {
    std::vector<std::string> missing;
    for (const std::string& name : defaults) {
        const bool found = std::any_of(present.begin(), present.end(), [&name](const std::string& p) {
            return SameDosName(p, name);
        });
        if (!found) missing.push_back(name);
    }
    return missing;
}

}  // namespace pc::web
