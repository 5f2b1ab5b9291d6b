// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/window/x11_display.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <optional>

namespace pc::window {
namespace {

// Asks the X server about its window manager through plain Xlib calls, and settles how the process
// ends when the connection breaks. ManagerMakesFullScreen gets the display from SDL, follows the
// root window's property to the manager's own window, and then searches the root's list of
// supported features. EndQuietly leaves through _Exit, so no atexit handler or static destructor
// runs.
int EndQuietly(::Display*) { std::_Exit(0); }

// A window that may be gone: asking about it must not end the program.
int IgnoreError(::Display*, XErrorEvent*) { return 0; }

std::optional<::Window> WindowProperty(::Display* display, ::Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<::Window> value;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1) {
        // Xlib delivers format 32 items as C longs, whatever their size on the host, so the data
        // reads directly as a Window.
        value = *reinterpret_cast<::Window*>(data);
    }
    if (data != nullptr) XFree(data);
    return value;
}

bool Supports(::Display* display, Atom feature) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    // The length counts 32-bit units, so at most 4096 atoms are looked at.
    if (XGetWindowProperty(display, DefaultRootWindow(display),
                           XInternAtom(display, "_NET_SUPPORTED", False), 0, 4096, False, XA_ATOM,
                           &type, &format, &count, &after, &data) == Success &&
        type == XA_ATOM && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == feature;
    }
    if (data != nullptr) XFree(data);
    return found;
}

}  // namespace

void EndQuietlyWhenTheDisplayGoes() { XSetIOErrorHandler(EndQuietly); }

bool ManagerMakesFullScreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return true;
    ::Display* display = info.info.x11.display;
    // A manager that is running names a window of its own that names itself;
    // one that has gone may have left the root's property behind.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    // Errors of earlier requests arrive now, while the previous handler is still set, and are not
    // swallowed.
    XSync(display, False);
    const auto previous = XSetErrorHandler(IgnoreError);
    const auto manager = WindowProperty(display, DefaultRootWindow(display), check);
    // If the root names window 5, window 5 must name 5 as well; a missing window or property gives
    // nullopt, which does not match.
    const bool running = manager && WindowProperty(display, *manager, check) == manager;
    // Errors of these queries must arrive before the previous handler comes back, since Xlib's
    // default one ends the program.
    XSync(display, False);
    XSetErrorHandler(previous);
    return running && Supports(display, XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
}

}  // namespace pc::window
