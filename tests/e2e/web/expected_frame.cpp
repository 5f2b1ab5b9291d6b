// SPDX-License-Identifier: GPL-2.0-or-later
// Test tool: what a page should show after some keys, made without a browser.
// Runs kalmo or catview on the headless front end with the keys and draws the
// screen it ends on with the pixel renderer, in the canvas's RGBA order, once
// for each blink phase (text shown or not, cursor lit or not), one after the
// other. The key "reload" starts the program afresh on the files it left, as
// a reload of the page does; "later" lets a second pass before the next key.
//   web_expected_frame <kalmo|catview> <font> <output> [key...]
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "catview/document.h"
#include "catview/embedded_document.h"
#include "catview/viewer.h"
#include "game/shell/main_menu.h"
#include "platform/headless/headless.h"
#include "platform/pc/display.h"
#include "platform/pixels/pixel_renderer.h"
#include "platform/web/canvas_pixels.h"

namespace {

namespace fs = std::filesystem;

const std::map<std::string, pc::Keystroke> kNamedKeys = {
    {"Space", pc::keys::Space},      {"Enter", pc::keys::Enter},    {"Escape", pc::keys::Esc},
    {"ArrowUp", pc::keys::Up},       {"ArrowDown", pc::keys::Down}, {"ArrowLeft", pc::keys::Left},
    {"ArrowRight", pc::keys::Right}, {"PageDown", pc::keys::PgDn},  {"F3", pc::FunctionKey(3)},
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "web_expected_frame: %s\n", message.c_str());
    return 1;
}

void CopyFiles(const fs::path& from, const fs::path& to) {
    for (const auto& entry : fs::directory_iterator(from))
        fs::copy_file(entry.path(), to / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Fail("usage: web_expected_frame <kalmo|catview> <font> <output> [key...]");
    const std::string program = argv[1];
    void (*run)() = nullptr;
    if (program == "kalmo") {
        run = kalmo::RunMainMenu;
    } else if (program == "catview") {
        catview::LoadDocument(catview::EmbeddedDocument());
        run = [] { catview::RunCatview(); };
    } else {
        return Fail("no program " + program);
    }
    std::string whyNot;
    const auto font = pc::pixels::LoadPsfFont(argv[2], whyNot);
    if (!font) return Fail(std::string(argv[2]) + ": " + whyNot);
    const fs::path output = fs::absolute(argv[3]);
    const fs::path carried =
        fs::temp_directory_path() / ("web_expected_frame." + std::to_string(getpid()));
    fs::create_directories(carried);

    std::vector<std::vector<std::string>> runs(1);
    for (int i = 4; i < argc; ++i) {
        if (std::string(argv[i]) == "reload") {
            runs.emplace_back();
        } else {
            runs.back().push_back(argv[i]);
        }
    }
    pc::Display display{};
    for (const auto& keys : runs) {
        pc::headless::Machine machine;
        CopyFiles(carried, machine.WorkDir());
        for (const std::string& key : keys) {
            if (key == "later") {
                machine.Wait(18);
            } else if (const auto named = kNamedKeys.find(key); named != kNamedKeys.end()) {
                machine.Press(named->second);
            } else if (key.size() == 1) {
                machine.Type(key);
            } else {
                return Fail("no key " + key);
            }
        }
        machine.Run(run);
        pc::CaptureDisplay(display);
        fs::remove_all(carried);
        fs::create_directories(carried);
        CopyFiles(machine.WorkDir(), carried);
    }
    fs::remove_all(carried);

    std::ofstream out(output, std::ios::binary);
    std::vector<uint32_t> pixels(pc::pixels::kFramePixels);
    std::vector<uint8_t> rgba(pixels.size() * 4);
    for (const bool textShown : {true, false}) {
        for (const bool cursorShown : {true, false}) {
            pc::pixels::RenderDisplay(display, *font, {textShown, cursorShown},
                                      pc::pixels::FramePixels(pixels.data(), pixels.size()));
            pc::web::ToCanvasOrder(pixels, rgba.data());
            out.write(reinterpret_cast<const char*>(rgba.data()),
                      static_cast<std::streamsize>(rgba.size()));
        }
    }
    return out ? 0 : Fail("cannot write " + output.string());
}
