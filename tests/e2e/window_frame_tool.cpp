// SPDX-License-Identifier: GPL-2.0-or-later
// What a window front end presented last, read from the file PC_WINDOW_DUMP
// named, for the end-to-end tests:
//   window_frame_tool render DUMP FONT OUT.ppm [WIDTHxHEIGHT ASPECT]
//       the renderer's pixels for it; with a size, as the window draws them
//       into a window of that size with that aspect (4:3 or square)
//   window_frame_tool text DUMP                  its 25 rows as UTF-8
//   window_frame_tool attributes DUMP            its 25 rows of attributes, hex
//   window_frame_tool frames DUMP                the frames presented so far
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/cp437.h"
#include "platform/pixels/picture_layout.h"
#include "platform/pixels/picture_scaler.h"
#include "platform/pixels/pixel_renderer.h"
#include "platform/window/shown_frame.h"

namespace {

// Decodes one dumped window frame and gives it out as a picture, as text, as attribute bytes or as
// a frame count. main decodes the dump before it looks at the command, so each command starts from
// a valid frame; a dump that cannot be opened reaches the decoder as an empty string. The picture
// path renders the display to pixels, scales them only when a size and aspect are given, and packs
// the result as a binary PPM. Usage and decoding failures end with status 2, a refused font, size
// or aspect with 1.
std::optional<pc::window::ShownFrame> ReadFrame(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    return pc::window::DecodeShownFrame(bytes);
}

// Builds the whole picture in memory, a text header followed by three bytes for each pixel. pitch
// is the distance between the starts of two rows, counted in pixels and not in bytes.
std::string Ppm(int width, int height, const uint32_t* pixels, size_t pitch) {
    std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = pixels[y * pitch + x];
            // PPM wants red, green, blue; the cast keeps the low eight bits after each shift, so
            // 0x00AA5500 is written as AA 55 00.
            for (const int shift : {16, 8, 0}) ppm += static_cast<char>(pixel >> shift);
        }
    }
    return ppm;
}

// As the window draws it into its surface.
std::optional<std::string> DrawnAsTheWindowDraws(const std::vector<uint32_t>& frame,
                                                 std::string_view size, std::string_view aspect) {
    pc::pixels::PictureSize output{};
    const auto named = pc::pixels::AspectNamed(aspect);
    // Both numbers must parse and be at least 1, because the layout and the buffer below are built
    // from them. "640x" yields one number and is refused.
    if (std::sscanf(std::string(size).c_str(), "%dx%d", &output.width, &output.height) != 2 ||
        !named || output.width < 1 || output.height < 1) {
        return std::nullopt;
    }
    pc::pixels::PictureScaler scaler;
    scaler.Prepare(output, pc::pixels::LayOutPicture(output, *named));
    // The cast widens the width first, so the product is not computed in int.
    std::vector<uint32_t> pixels(static_cast<size_t>(output.width) * output.height);
    scaler.Draw(frame.data(), {0, pc::pixels::kFrameHeight}, true, pixels.data(), output.width);
    return Ppm(output.width, output.height, pixels.data(), output.width);
}

// size and aspect are either both null, for the renderer's own size, or both given. A refused
// font, size or aspect returns 1 before the output file is opened.
int Render(const pc::window::ShownFrame& frame, const char* fontPath, const char* outPath,
           const char* size, const char* aspect) {
    std::string whyNot;
    const auto font = pc::pixels::LoadPsfFont(fontPath, whyNot);
    if (!font) {
        std::fprintf(stderr, "%s: %s\n", fontPath, whyNot.c_str());
        return 1;
    }
    std::vector<uint32_t> pixels(pc::pixels::kFramePixels);
    pc::pixels::RenderDisplay(frame.display, *font, frame.phase,
                              pc::pixels::FramePixels(pixels.data(), pixels.size()));
    const auto ppm = size == nullptr ? Ppm(pc::pixels::kFrameWidth, pc::pixels::kFrameHeight,
                                           pixels.data(), pc::pixels::kFrameWidth)
                                     : DrawnAsTheWindowDraws(pixels, size, aspect);
    // Only the scaled path can come back empty, so size and aspect are not null where the message
    // prints them.
    if (!ppm) {
        std::fprintf(stderr, "cannot draw at %s %s\n", size, aspect);
        return 1;
    }
    std::ofstream(outPath, std::ios::binary) << *ppm;
    return 0;
}

void PrintRows(const pc::window::ShownFrame& frame, bool attributes) {
    for (int row = 0; row < pc::kScreenRows; ++row) {
        std::string line;
        for (int column = 0; column < pc::kScreenColumns; ++column) {
            // A cell is two bytes, the character and then its attribute, stored row by row. With
            // 80 columns, row 1, column 2 starts at byte 2 * 82 = 164.
            const uint8_t* cell = frame.display.cells + 2 * (row * pc::kScreenColumns + column);
            if (attributes) {
                // Room for two hex digits and the terminating zero.
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02X", cell[1]);
                line += hex;
            } else {
                line += static_cast<char>(cell[0]);
            }
        }
        std::puts(attributes ? line.c_str() : pc::Cp437ToUtf8(line).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The arguments may be read only when argc exceeds 2; otherwise the frame stays empty and the
    // usage text follows.
    const std::string_view command = argc > 2 ? argv[1] : "";
    const auto frame = argc > 2 ? ReadFrame(argv[2]) : std::nullopt;
    if (!frame) {
        std::fprintf(stderr,
                     "usage: window_frame_tool render|text|attributes|frames DUMP [FONT OUT.ppm "
                     "[WxH ASPECT]]\n");
        return 2;
    }
    // argc includes the program name: 5 is a dump, a font and an output, and 7 adds the size and
    // aspect. Any other count for render falls through to the final return of 2.
    if (command == "render" && argc == 5) return Render(*frame, argv[3], argv[4], nullptr, nullptr);
    if (command == "render" && argc == 7) return Render(*frame, argv[3], argv[4], argv[5], argv[6]);
    if (command == "text" || command == "attributes") {
        PrintRows(*frame, command == "attributes");
        return 0;
    }
    if (command == "frames") {
        std::printf("%u\n", frame->framesPresented);
        return 0;
    }
    return 2;
}
