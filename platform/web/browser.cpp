// The JavaScript side of the browser front end: the canvas, sleeping until an
// event, the browser's file storage, downloads and the beep. Kept to the glue
// the page needs; every decision is made in C++.
#include "platform/web/browser.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(void, web_show_pixels, (const uint8_t* rgba, int x, int y, int width, int height), {
    if (!Module.canvasContext) Module.canvasContext = Module.canvas.getContext('2d');
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    Module.canvasContext.putImageData(new ImageData(pixels, width, height), x, y);
    if (Module.onPixels) Module.onPixels(x, y, width, height);
});

EM_ASYNC_JS(void, web_sleep, (double timeoutMs), {
    await new Promise(resolve => {
        let timer = 0;
        Module.wakeUp = () => {
            clearTimeout(timer);
            Module.wakeUp = null;
            resolve();
        };
        if (timeoutMs >= 0) timer = setTimeout(Module.wakeUp, timeoutMs);
    });
});

EM_JS(void, web_wake_up, (), {
    if (Module.wakeUp) Module.wakeUp();
});

EM_ASYNC_JS(int, web_load_folder, (const char* folder), {
    const path = UTF8ToString(folder);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    return await new Promise(resolve => FS.syncfs(true, error => {
        if (error) console.error('cannot load the saved files', error);
        resolve(error ? 0 : 1);
    }));
});

EM_JS(void, web_start_write_back, (), {
    FS.syncfs(false, error => {
        if (error) console.error('cannot save the files', error);
        _web_write_back_done();
    });
});

EM_JS(void, web_offer_download, (const char* name, const uint8_t* data, size_t size), {
    const blob = new Blob([HEAPU8.slice(data, data + size)], {type: 'application/octet-stream'});
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    link.click();
    // The download has its own copy by then.
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
});

EM_JS(void, web_beep, (), {
    // The PC speaker's short square tone of 800 Hz.
    if (!Module.audio) Module.audio = new AudioContext();
    const audio = Module.audio;
    if (audio.state === 'suspended') audio.resume();
    const tone = audio.createOscillator();
    const volume = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = 800;
    volume.gain.value = 0.1;
    tone.connect(volume).connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.15);
});

EM_JS(void, web_show_ended, (int code), {
    if (Module.onProgramEnded) Module.onProgramEnded(code);
});

EM_JS(void, web_show_round_underway, (int underway), {
    if (Module.onRoundUnderway) Module.onRoundUnderway(underway !== 0);
});

EM_JS(void, web_mirror_text, (const char* text), {
    if (Module.onScreenText) Module.onScreenText(UTF8ToString(text));
});

EM_JS(char*, web_page_setting, (const char* name), {
    const value = Module[UTF8ToString(name)];
    return value === undefined ? 0 : allocateUTF8(String(value));
});
// clang-format on

namespace pc::web::browser {

void ShowPixels(const uint8_t* rgba, PixelArea area) {
    web_show_pixels(rgba, area.x, area.y, area.width, area.height);
}
void Sleep(double timeoutMs) { web_sleep(timeoutMs); }
void WakeUp() { web_wake_up(); }
bool LoadFolder(const std::string& folder) { return web_load_folder(folder.c_str()) != 0; }
void StartWriteBack() { web_start_write_back(); }
void OfferDownload(const std::string& name, const uint8_t* data, size_t size) {
    web_offer_download(name.c_str(), data, size);
}
void Beep() { web_beep(); }
void ShowEnded(int code) { web_show_ended(code); }
void ShowRoundUnderway(bool underway) { web_show_round_underway(underway ? 1 : 0); }
void MirrorText(const std::string& text) { web_mirror_text(text.c_str()); }

std::string PageSetting(const char* name) {
    char* value = web_page_setting(name);
    if (value == nullptr) return {};
    std::string setting(value);
    std::free(value);
    return setting;
}

}  // namespace pc::web::browser
