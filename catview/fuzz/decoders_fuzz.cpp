// SPDX-License-Identifier: GPL-2.0-or-later
// libFuzzer target: any bytes as the document block. The decoders and the
// viewer's page, list and search paths must stay inside their buffers, end,
// and never crash, however malformed the document is, and a line decodes to
// the same text wherever it stands.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "catview/document.h"
#include "catview/expand_line.h"
#include "catview/render_line.h"
#include "catview/viewer.h"
#include "platform/headless/headless.h"

namespace {

// Every line decoded in every way, then the viewer driven over the document.
void DecodeAll() {
    using namespace catview;
    BuildIndex();
    const uint32_t lines = Document().lineCount;
    LineBuffer cells{};
    std::string text;
    size_t position = 0;
    for (uint32_t line = 0; line < lines && line < 4096; ++line) {
        // Every decoder ends a line where the index does.
        if (line % 61 == 0 && position != SeekLine(static_cast<uint16_t>(line))) __builtin_trap();
        const size_t next = NextLine(position);
        if (RenderLine(line, position, cells) != next) __builtin_trap();
        ExpandLine(position, ExpandMode::raw, text);
        ExpandLine(position, ExpandMode::plain, text);
        if (ExpandLine(position, ExpandMode::search, text) != next) __builtin_trap();
        position = next;
    }
}

// Each line decodes alike where more text follows it, which the decoder
// takes many bytes at a time, and alone at the end of a text, which it
// takes piece by piece at its end.
void DecodeAloneAlike(std::span<const uint8_t> block) {
    using namespace catview;
    if (block.size() <= kHeaderSize) return;
    const ExpandMode modes[] = {ExpandMode::raw, ExpandMode::plain, ExpandMode::search};
    std::string inPlace, alone;
    std::vector<uint8_t> lineBlock;
    size_t position = 0;
    for (uint32_t line = 0; line < 256 && position < Document().text.size(); ++line) {
        const size_t next = NextLine(position);
        lineBlock.assign(block.begin(), block.begin() + kHeaderSize);
        lineBlock.insert(lineBlock.end(), Document().text.begin() + position,
                         Document().text.begin() + next);
        for (ExpandMode mode : modes) {
            ExpandLine(position, mode, inPlace);
            LoadDocument(lineBlock);
            ExpandLine(0, mode, alone);
            LoadDocument(block);
            if (alone != inPlace) __builtin_trap();
        }
        position = next;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static pc::headless::Machine* machine = new pc::headless::Machine();
    catview::LoadDocument(std::span<const uint8_t>(data, size));
    catview::SetContentsMode(false);
    DecodeAloneAlike(std::span<const uint8_t>(data, size));
    DecodeAll();

    // The viewer over at most 600 lines, so that a search of an empty
    // document of 65535 lines does not take most of the time.
    static std::vector<uint8_t> block;
    block.assign(data, data + size);
    if (block.size() >= catview::kHeaderSize && (block[96] | block[97] << 8) > 600) {
        block[96] = 600 & 0xFF;
        block[97] = 600 >> 8;
    }
    catview::LoadDocument(block);
    machine->Press(pc::keys::End)
        .Press(pc::keys::Right, 23)
        .Press(pc::FunctionKey(1))
        .Press(pc::FunctionKey(10));
    machine->Type("i").Press(pc::keys::End).Press(pc::keys::PgDn).Press(pc::keys::Enter);
    machine->Type("s")
        .Type("~A")
        .Type("\r")
        .Press(pc::keys::Space)
        .Press(pc::keys::PgUp)
        .Press(pc::keys::Up);
    machine->Run(catview::RunCatview);
    return 0;
}
