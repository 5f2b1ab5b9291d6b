// SPDX-License-Identifier: GPL-2.0-or-later
#include "catview/document_output.h"

#include <string>
#include <string_view>

#include "catview/document.h"
#include "catview/viewer.h"
#include "platform/dos/dos.h"

namespace catview {
namespace {

constexpr uint8_t kFormFeed = 12;
constexpr uint8_t kWritingSign = 240;  // "≡"
constexpr uint8_t kArchive = 0x20;

// Records go out in batches of about 32 KB, one DOS write each: a write
// call per line would cost a system call per line.
constexpr size_t kBatchBytes = 32768;
constexpr size_t kMaxWrite = 65535;

// The first `size` bytes of the batch in one DOS write; they leave it.
bool Write(uint16_t handle, std::string& batch, size_t size) {
    uint16_t done = 0;
    const auto count = static_cast<uint16_t>(size);
    const bool written = pc::DosWrite(handle, batch.data(), count, done) == 0 && done == count;
    batch.erase(0, size);
    return written;
}

// Sends each line as one record of its decoded bytes, CR and LF; false at
// the first write that fails or takes fewer bytes (a full disk). A record
// is decoded into the batch at once; one that would take the batch past
// one write waits for the next.
bool SendRecords(uint16_t handle, ExpandMode mode) {
    std::string batch;
    batch.reserve(2 * kMaxWrite);
    size_t position = 0;
    for (uint32_t line = 0; line < Document().lineCount; ++line) {
        const size_t before = batch.size();
        position = AppendExpandedLine(position, mode, batch);
        batch.push_back('\n');
        if (batch.size() > kMaxWrite && !Write(handle, batch, before)) return false;
        if (batch.size() >= kBatchBytes && !Write(handle, batch, batch.size())) return false;
    }
    return batch.empty() || Write(handle, batch, batch.size());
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
