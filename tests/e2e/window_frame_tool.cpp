// What a window front end presented last, read from the file PC_WINDOW_DUMP
// named, for the end-to-end tests:
//   window_frame_tool render DUMP FONT OUT.ppm   the renderer's pixels for it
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
#include "platform/pixels/pixel_renderer.h"
#include "platform/window/shown_frame.h"

namespace {

std::optional<pc::window::ShownFrame> ReadFrame(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    return pc::window::DecodeShownFrame(bytes);
}

int Render(const pc::window::ShownFrame& frame, const char* fontPath, const char* outPath) {
    std::string whyNot;
    const auto font = pc::pixels::LoadPsfFont(fontPath, whyNot);
    if (!font) {
        std::fprintf(stderr, "%s: %s\n", fontPath, whyNot.c_str());
        return 1;
    }
    std::vector<uint32_t> pixels(pc::pixels::kFramePixels);
    pc::pixels::RenderDisplay(frame.display, *font, frame.phase,
                              pc::pixels::FramePixels(pixels.data(), pixels.size()));
    std::string ppm = "P6\n" + std::to_string(pc::pixels::kFrameWidth) + " " +
                      std::to_string(pc::pixels::kFrameHeight) + "\n255\n";
    for (const uint32_t pixel : pixels) {
        for (const int shift : {16, 8, 0}) ppm += static_cast<char>(pixel >> shift);
    }
    std::ofstream(outPath, std::ios::binary) << ppm;
    return 0;
}

void PrintRows(const pc::window::ShownFrame& frame, bool attributes) {
    for (int row = 0; row < pc::kScreenRows; ++row) {
        std::string line;
        for (int column = 0; column < pc::kScreenColumns; ++column) {
            const uint8_t* cell = frame.display.cells + 2 * (row * pc::kScreenColumns + column);
            if (attributes) {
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
    const std::string_view command = argc > 2 ? argv[1] : "";
    const auto frame = argc > 2 ? ReadFrame(argv[2]) : std::nullopt;
    if (!frame) {
        std::fprintf(
            stderr, "usage: window_frame_tool render|text|attributes|frames DUMP [FONT OUT.ppm]\n");
        return 2;
    }
    if (command == "render" && argc == 5) return Render(*frame, argv[3], argv[4]);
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
