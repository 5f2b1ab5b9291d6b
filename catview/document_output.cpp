// SPDX-License-Identifier: GPL-2.0-or-later
#include "catview/document_output.h"

#include <array>
#include <cstring>
#include <string_view>

#include "catview/document.h"
#include "catview/viewer.h"
#include "platform/dos/dos.h"

namespace catview {
namespace {

constexpr uint8_t kFormFeed = 12;
constexpr uint8_t kWritingSign = 240;  // "≡"
constexpr uint8_t kArchive = 0x20;

// Records go out in batches of 32 KB, one DOS write each: a write call per
// line would cost a system call per line, and a batch that starts and ends
// where the file's pages do is put into whole pages of its own, which costs
// the system less than batches of whole records. A record may so be split
// between two writes; the file holds the same bytes either way.
constexpr size_t kBatchBytes = 32768;

// A batch and, after it, the room for the record that fills it.
std::array<uint8_t, kBatchBytes + kExpandedLineRoom> batch;

bool Write(uint16_t handle, const uint8_t* bytes, size_t size) {
    uint16_t done = 0;
    const auto count = static_cast<uint16_t>(size);
    return pc::DosWrite(handle, bytes, count, done) == 0 && done == count;
}

// Sends each line as one record of its decoded bytes, CR and LF; false at
// the first write that fails or takes fewer bytes (a full disk).
bool SendRecords(uint16_t handle, ExpandMode mode) {
    size_t filled = 0;
    size_t position = 0;
    for (uint32_t line = 0; line < Document().lineCount; ++line) {
        size_t size = 0;
        position = ExpandLineInto(position, mode, batch.data() + filled, size);
        filled += size;
        batch[filled++] = '\n';
        size_t sent = 0;
        for (; filled - sent >= kBatchBytes; sent += kBatchBytes) {
            if (!Write(handle, batch.data() + sent, kBatchBytes)) return false;
        }
        if (sent > 0) {
            std::memmove(batch.data(), batch.data() + sent, filled - sent);
            filled -= sent;
        }
    }
    return filled == 0 || Write(handle, batch.data(), filled);
}

std::string_view OutputName() {
    const auto& name = Document().outputName;
    const std::string_view all(reinterpret_cast<const char*>(name.data()), name.size());
    return all.substr(0, all.find('\0'));
}

}  // namespace

void PrintDocument() {
    // The form feed ends the job, and a spooler that refuses the job may
    // say so only then, after it has taken every line.
    if (!SendRecords(pc::kStdPrn, ExpandMode::raw) || !pc::DosPrinterOutput(kFormFeed)) Beep();
    FullRedraw();
}

void WriteDocument(ExpandMode mode) {
    MarkStatusRow(kWritingSign);
    uint16_t handle = 0;
    if (pc::DosCreate(OutputName(), kArchive, handle) != 0) {
        Beep();
        FullRedraw();
        return;
    }
    if (!SendRecords(handle, mode)) {
        Beep();
        pc::DosClose(handle);
    } else if (pc::DosClose(handle) != 0) {
        Beep();
    }
    FullRedraw();
}

}  // namespace catview
