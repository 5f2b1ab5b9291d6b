// SPDX-License-Identifier: GPL-2.0-or-later
// The JavaScript side of the browser front end: the canvas, sleeping until an
// event, the browser's file storage and the lock its tabs share, downloads
// and the beep. Kept to the glue the page needs; every decision is made in C++.
#include "platform/web/browser.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(void, web_show_pixels, (const uint8_t* rgba, int x, int y, int width, int height), {
    // The hidden frame that the page's picture is drawn from. Not
    // desynchronized: such a canvas goes to the browser's compositor at
    // every change, hidden or not.
    if (!Module.canvasContext) Module.canvasContext = Module.canvas.getContext('2d');
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    Module.canvasContext.putImageData(new ImageData(pixels, width, height), x, y);
    if (Module.onPixels) Module.onPixels(x, y, width, height);
});

// A width of 0 or less stands for no cursor: the page's hook then gets null in place of the area,
// but still gets the clock.
EM_JS(void, web_show_cursor, (int x, int y, int width, int height, int colour, double clockMs), {
    if (Module.onCursor) Module.onCursor(width > 0 ? {x, y, width, height, colour} : null, clockMs);
});

// Suspends the C++ caller until the timer or web_wake_up calls Module.wakeUp, whichever comes
// first. That call clears the timer and itself, so one sleep ends only once. A timeout of 0 still
// yields to the browser's events, while a negative one sets no timer and sleeps until woken.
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

// Ends a sleep in progress. With no sleeper the call is dropped, not saved up for the next sleep.
EM_JS(void, web_wake_up, (), {
    if (Module.wakeUp) Module.wakeUp();
});

// The store of the page's own folder was opened by the page as it loaded
// (Module.fileStoreOpening); any other is opened here. Anything that throws
// or aborts is a refusal, never a wait.
EM_ASYNC_JS(int, web_open_storage, (const char* folder), {
    const name = UTF8ToString(folder);
    const opening = name === Module.fileStoreName && Module.fileStoreOpening
        ? Module.fileStoreOpening
        : Module.openFileStore(name).then(store => ({store}), error => ({error}));
    const {store, error} = await opening;
    if (error) {
        console.error('no storage for the files', error);
        return 0;
    }
    Module.storage = store;
    // Runs `work` on the file store in one transaction; resolves when
    // that is complete, rejects when it aborts.
    Module.inStorage = (mode, work) => new Promise((resolve, reject) => {
        const transaction = Module.storage.transaction('FILE_DATA', mode);
        const result = work(transaction.objectStore('FILE_DATA'));
        transaction.oncomplete = () => resolve(result);
        transaction.onabort = () => reject(transaction.error || new Error('aborted'));
    });
    return 1;
});

// Replaces the files in `into` with those stored directly under `folder`. It goes through
// Module.inStorage, so web_open_storage must have succeeded first. The answer is 1 on success and
// 0 when anything throws.
EM_ASYNC_JS(int, web_read_stored_files, (const char* folder, const char* into), {
    const prefix = UTF8ToString(folder) + '/';
    const target = UTF8ToString(into);
    try {
        // Both requests run in one transaction and return their entries in key order, so keys and
        // values pair up by index. Their results can be read because inStorage resolves only once
        // the transaction is complete.
        const found = await Module.inStorage('readonly', files => ({
            keys: files.getAllKeys(), values: files.getAll(),
        }));
        FS.mkdirTree(target);
        // The old files go only after the store has been read, so a failed read leaves them in
        // place.
        for (const name of FS.readdir(target)) {
            if (name !== '.' && name !== '..') FS.unlink(target + '/' + name);
        }
        // With the folder "/data", the key "/data/a.txt" gives the name "a.txt", while
        // "/data/sub/b.txt" gives "sub/b.txt" and is skipped for its slash. A record without
        // contents is skipped too, but an empty file is written, as an empty byte array counts as
        // true.
        found.keys.result.forEach((key, i) => {
            const name = String(key).substring(prefix.length);
            const contents = found.values.result[i].contents;
            if (String(key).startsWith(prefix) && contents && name && !name.includes('/'))
                FS.writeFile(target + '/' + name, contents);
        });
        return 1;
    } catch (error) {
        console.error('cannot read the stored files', error);
        return 0;
    }
});

EM_ASYNC_JS(int, web_store_file, (const char* path), {
    const key = UTF8ToString(path);
    try {
        const status = FS.stat(key);
        // The whole file is read before the first wait, so the record holds its state at a single
        // moment. An earlier record under the same path is overwritten.
        const record = {timestamp: status.mtime, mode: status.mode, contents: FS.readFile(key)};
        await Module.inStorage('readwrite', files => files.put(record, key));
        return 1;
    } catch (error) {
        console.error('cannot keep', key, error);
        return 0;
    }
});

// Removes only the stored record; the file in the in-memory file system stays. Deleting a key that
// is not there also succeeds and answers 1.
EM_ASYNC_JS(int, web_remove_stored_file, (const char* path), {
    const key = UTF8ToString(path);
    try {
        await Module.inStorage('readwrite', files => files.delete(key));
        return 1;
    } catch (error) {
        console.error('cannot remove', key, error);
        return 0;
    }
});

// The browser holds a lock for as long as the promise returned by the callback is pending, so that
// promise's resolver is kept in Module.heldLocks as the way to release it. The lock is exclusive:
// taking a name again before its release waits like any other tab. A browser without the lock
// interface gets 1 with nothing held.
EM_ASYNC_JS(int, web_take_shared_lock, (const char* lockName), {
    const name = UTF8ToString(lockName);
    if (!navigator.locks) return 1;
    Module.heldLocks = Module.heldLocks || {};
    try {
        // After five seconds of waiting the signal aborts the request, which rejects and ends in
        // 0. Once the lock is granted the signal no longer matters. Without AbortSignal.timeout
        // the wait has no limit.
        await new Promise((taken, refused) => {
            const signal = AbortSignal.timeout ? AbortSignal.timeout(5000) : undefined;
            navigator.locks.request(name, {signal}, () => {
                taken();
                return new Promise(release => { Module.heldLocks[name] = release; });
            }).catch(refused);
        });
        return 1;
    } catch (error) {
        console.error('no lock on the files', error);
        return 0;
    }
});

// Resolves the pending promise, which gives the lock up. A name that is not held, or was already
// released, does nothing.
EM_JS(void, web_release_shared_lock, (const char* lockName), {
    const name = UTF8ToString(lockName);
    const release = Module.heldLocks && Module.heldLocks[name];
    if (release) {
        delete Module.heldLocks[name];
        release();
    }
});

EM_JS(void, web_show_storage_notice, (), {
    if (Module.onStorageRefused) Module.onStorageRefused();
});

// The slice copies the bytes out of the program's memory, so the caller may reuse its buffer as
// soon as this returns.
EM_JS(void, web_offer_download, (const char* name, const uint8_t* data, size_t size), {
    const blob = new Blob([HEAPU8.slice(data, data + size)], {type: 'application/octet-stream'});
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    link.click();
    // The download has its own copy by then.
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
});

// The audio context is kept between beeps, but an oscillator can be started only once, so each
// beep builds its own. The tone lasts 0.15 seconds and plays on after the call has returned.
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

EM_JS(void, web_press_pad_key, (const char* code, int down), {
    if (Module.onPadKey) Module.onPadKey(UTF8ToString(code), down !== 0);
});

EM_JS(void, web_mirror_text, (const char* text), {
    if (Module.onScreenText) Module.onScreenText(UTF8ToString(text));
});

// Returns a string allocated on the program's heap, which the caller must free, or null if the
// setting is undefined. Other values arrive as text: false as "false", 0 as "0".
EM_JS(char*, web_page_setting, (const char* name), {
    const value = Module[UTF8ToString(name)];
    return value === undefined ? 0 : allocateUTF8(String(value));
});
// clang-format on

namespace pc::web::browser {

// `rgba` holds the area's rows back to back, four bytes a pixel: an area of 8 x 16 reads 512
// bytes.
void ShowPixels(const uint8_t* rgba, PixelArea area) {
    web_show_pixels(rgba, area.x, area.y, area.width, area.height);
}
void ShowCursor(const std::optional<pixels::LitCursor>& cursor, double blinkClockMs) {
    if (!cursor) {
        web_show_cursor(0, 0, 0, 0, 0, blinkClockMs);
        return;
    }
    const pixels::FrameArea& area = cursor->area;
    // The mask keeps the low 24 bits, so 0xFF112233 arrives as 0x112233 and the value cannot turn
    // negative as an int.
    web_show_cursor(area.x, area.y, area.width, area.height,
                    static_cast<int>(cursor->colour & 0xFFFFFF), blinkClockMs);
}
void Sleep(double timeoutMs) { web_sleep(timeoutMs); }
void WakeUp() { web_wake_up(); }
bool OpenStorage(const std::string& folder) { return web_open_storage(folder.c_str()) != 0; }
bool ReadStoredFiles(const std::string& folder, const std::string& into) {
    return web_read_stored_files(folder.c_str(), into.c_str()) != 0;
}
bool StoreFile(const std::string& path) { return web_store_file(path.c_str()) != 0; }
bool RemoveStoredFile(const std::string& path) { return web_remove_stored_file(path.c_str()) != 0; }
bool TakeSharedLock(const std::string& name) { return web_take_shared_lock(name.c_str()) != 0; }
void ReleaseSharedLock(const std::string& name) { web_release_shared_lock(name.c_str()); }
void ShowStorageNotice() { web_show_storage_notice(); }
void OfferDownload(const std::string& name, const uint8_t* data, size_t size) {
    web_offer_download(name.c_str(), data, size);
}
void Beep() { web_beep(); }
void ShowEnded(int code) { web_show_ended(code); }
void ShowRoundUnderway(bool underway) { web_show_round_underway(underway ? 1 : 0); }
void MirrorText(const std::string& text) { web_mirror_text(text.c_str()); }
// A string_view need not end in a zero byte, which the JavaScript side relies on, hence the copy.
// It lives until the call returns.
void PressPadKey(std::string_view code, bool down) {
    web_press_pad_key(std::string(code).c_str(), down ? 1 : 0);
}

// A setting the page leaves undefined comes back empty, the same as one set to an empty string.
std::string PageSetting(const char* name) {
    char* value = web_page_setting(name);
    if (value == nullptr) return {};
    std::string setting(value);
    std::free(value);
    return setting;
}

}  // namespace pc::web::browser
