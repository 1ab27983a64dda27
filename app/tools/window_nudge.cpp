// window_nudge close|blur TITLE: does to a window what the window system does to it, for
// the window tests (run inside the same X display as the game, e.g. under xvfb-run).
//   close  asks the window to close the way a window manager's close button does: the
//          WM_DELETE_WINDOW message of the WM_PROTOCOLS it registered.
//   blur   gives the window the keyboard focus, then hands it to a window of its own, so the
//          game sees its focus go as when the player switches to another app. Prints
//          "blurred" once the window has lost the focus, and keeps it away until the
//          window goes.
// Waits up to 30 s for a mapped window with that title, and for each event it causes.
// Exit 0 when done, 1 when the window or an event never came, 2 on bad arguments or no
// display.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {
// The mapped window with the title, searched from `root` down.
Window Find(Display* display, Window root, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, root, &name) && name) {
        const bool same = title == name;
        XFree(name);
        XWindowAttributes attributes{};
        if (same && XGetWindowAttributes(display, root, &attributes) && attributes.map_state == IsViewable)
            return root;
    }
    Window parent = 0, rootOut = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &rootOut, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        found = Find(display, children[i], title);
    if (children) XFree(children);
    return found;
}

void Pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Waits up to 30 s for an event of `type` on `window` (its mask selected before).
bool Await(Display* display, Window window, long mask, int type) {
    XEvent event{};
    for (int tries = 0; tries < 3000; ++tries) {
        while (XCheckWindowEvent(display, window, mask, &event))
            if (event.type == type) return true;
        Pause(10);
    }
    std::fprintf(stderr, "window_nudge: no event %d\n", type);
    return false;
}

bool HasFocus(Display* display, Window window) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus == window;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "close") != 0 && std::strcmp(argv[1], "blur") != 0)) {
        std::fprintf(stderr, "usage: window_nudge close|blur TITLE\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_nudge: no X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    Window window = 0;
    for (int tries = 0; tries < 300 && !window; ++tries) {
        window = Find(display, root, argv[2]);
        if (!window) Pause(100);
    }
    if (!window) {
        std::fprintf(stderr, "window_nudge: no window '%s'\n", argv[2]);
        return 1;
    }
    if (std::strcmp(argv[1], "close") == 0) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    } else {
        XSelectInput(display, window, FocusChangeMask | StructureNotifyMask);
        if (!HasFocus(display, window)) {
            XSetInputFocus(display, window, RevertToParent, CurrentTime);
            if (!Await(display, window, FocusChangeMask, FocusIn)) return 1;
        }
        const Window other = XCreateSimpleWindow(display, root, 0, 0, 16, 16, 0, 0, 0);
        XSelectInput(display, other, StructureNotifyMask);
        XMapWindow(display, other);
        if (!Await(display, other, StructureNotifyMask, MapNotify)) return 1;
        XSetInputFocus(display, other, RevertToParent, CurrentTime);
        if (!Await(display, window, FocusChangeMask, FocusOut)) return 1;
        std::puts("blurred");
        std::fflush(stdout);
        // The other window keeps the focus while the test looks at the saved records.
        XEvent event{};
        XWindowEvent(display, window, StructureNotifyMask, &event);
        while (event.type != DestroyNotify && event.type != UnmapNotify)
            XWindowEvent(display, window, StructureNotifyMask, &event);
        XDestroyWindow(display, other);
    }
    XCloseDisplay(display);
    return 0;
}
