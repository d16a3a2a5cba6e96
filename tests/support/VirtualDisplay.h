#pragma once

#include <dlfcn.h>
#include <initializer_list>

namespace varo::test
{
    /** A bare virtual X display has no window manager, so the window-manager atoms that JUCE only looks
        up (never creates) are missing, and JUCE 8.0.6 then asks the server about atom 0 and is killed by
        the BadAtom error. Define one of these at namespace scope in a test program that opens windows:
        it creates the atoms before JUCE connects and keeps its own connection open, so the server does
        not reset and forget them. Does nothing without a display. */
    struct WindowManagerAtoms
    {
        WindowManagerAtoms()
        {
            auto* library = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
            if (library == nullptr)
                return;

            using OpenDisplay = void* (*) (const char*);
            using InternAtom = unsigned long (*) (void*, const char*, int);
            auto* openDisplay = reinterpret_cast<OpenDisplay> (dlsym (library, "XOpenDisplay"));
            auto* internAtom = reinterpret_cast<InternAtom> (dlsym (library, "XInternAtom"));

            if (openDisplay == nullptr || internAtom == nullptr)
                return;

            display = openDisplay (nullptr);
            if (display == nullptr)
                return;

            for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
                internAtom (display, name, 0);
        }

        void* display = nullptr; // deliberately never closed
    };
} // namespace varo::test
