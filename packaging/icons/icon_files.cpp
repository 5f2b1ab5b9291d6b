// SPDX-License-Identifier: GPL-2.0-or-later
#include "packaging/icons/icon_files.h"

#include <fstream>
#include <stdexcept>
#include <vector>

#include "packaging/icons/icon_image.h"
#include "packaging/icons/png_file.h"
#include "platform/pixels/pixel_renderer.h"

namespace icons {
namespace {

// Renders a text screen to pixels, cuts a square out of it and writes that square as PNG files in
// several sizes. IconOf and WriteIcons share SquareOf, so a single icon and the written files come
// from the same picture. The full frame lives only inside SquareOf; what leaves it is the cut
// image.
std::filesystem::path IconPath(const std::filesystem::path& dir, const std::string& name,
                               int size) {
    const std::string square = std::to_string(size) + "x" + std::to_string(size);
    return dir / square / "apps" / (name + ".png");
}

IconImage SquareOf(const IconScreen& screen, const pc::pixels::Font& font) {
    std::vector<uint32_t> frame(pc::pixels::kFramePixels);
    // The blink phase in which blinking text and the cursor are shown.
    pc::pixels::RenderDisplay(screen.display, font, {},
                              pc::pixels::FramePixels(frame.data(), frame.size()));
    return CutSquare(pc::pixels::FramePixels(frame.data(), frame.size()), screen.left, screen.top,
                     screen.size);
}

}  // namespace

IconImage IconOf(const IconScreen& screen, const pc::pixels::Font& font, int size) {
    return Shrink(SquareOf(screen, font), size);
}

void WriteIcons(const IconScreen& screen, const pc::pixels::Font& font,
                const std::filesystem::path& dir, const std::string& name,
                std::span<const int> sizes) {
    // The screen is rendered once, and each size is shrunk from this full square rather than from
    // the previous size, so the order of sizes does not affect the images.
    const IconImage square = SquareOf(screen, font);
    for (int size : sizes) {
        // A size larger than the square throws here, before its folder or file is made; files of
        // earlier sizes stay.
        const std::vector<uint8_t> png = EncodePng(Shrink(square, size));
        const std::filesystem::path path = IconPath(dir, name, size);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
        // Flushing pushes buffered bytes out while an error can still be reported. The stream
        // keeps its failed state, so this one test also catches a failed open or write.
        if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace icons
