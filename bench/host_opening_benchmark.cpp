// Opening the editor as a host does: the built VST3 loaded through JUCE's VST3 hosting, its editor in a
// top-level juce::DocumentWindow (as JUCE's plug-in host shows it) on an X display with a window manager,
// timed from the request to the moment the first paint is on the screen; beside the same for two
// baselines, both JUCE's GenericAudioProcessorEditor of the same processor:
// - the generic editor in the plug-in: a second bundle built from Varo's sources for this benchmark,
//   whose createEditor returns the generic editor, so that the plug-in's own copy of JUCE draws it, as
//   in a plain JUCE plug-in. The targets are read against this one: it pays what any JUCE plug-in's
//   first drawn text pays in a fresh process (its own fonts and Unicode tables).
// - the generic editor made by the host for the loaded Varo instance, drawn by the host's copy of JUCE,
//   whose fonts and Unicode tables the host's own window title needs anyway: shown beside.
// Each sample is a fresh process (a child of this program), because the first opening in a process pays
// for what no later one does: fonts, shaping, decompression, page faults.
//
// Without arguments the program is the driver: it starts the children, rotating the three editors, and
// prints the medians, their ratios and the targets. With --child it is one sample: it loads the plug-in,
// opens and closes the editor a number of times (the first opening, the reopen, then the rest), waits a
// few seconds and prints its figures on one line. With --exit-at-measure as well, a sample leaves the
// process right after its memory reading, without closing anything: a heap profiler run on it then
// lists as not freed exactly what the host held at the reading.
//
// "First paint" is read back from the X server, the same way for both editors: a second connection
// polls the window's content area (everything below the title bar) and the first reading that holds
// more than a handful of colours is the first paint. The plug-in draws with its own copy of JUCE into a
// window of its own inside the host's, so no paint hook of the host can see it; what the server shows is
// what the user sees, whichever renderer drew it.
#include "BuiltBundle.h"
#include "EditorBenchmarkSupport.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <zeltra_graphics/zeltra_graphics.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// Last: Xlib defines macros (None, Bool, Status, KeyPress...) that JUCE's headers must not see.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <malloc.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace
{
    constexpr auto productKind = "product";
    constexpr auto pluginGenericKind = "plugin-generic";
    constexpr auto hostGenericKind = "host-generic";
    constexpr std::array<const char*, 3> kinds { productKind, pluginGenericKind, hostGenericKind };
    // One title for every window, so the host draws the same text whichever bundle it loaded.
    constexpr auto windowTitle = "Varo";
    constexpr auto rendererNote = "software renderer, Linux";

    constexpr int defaultSamples = 5;
    constexpr int defaultOpenings = 20;
    constexpr int settleMs = 500; // after loading, before the size the figures start from
    constexpr int closedGapMs = 250; // between a close and the next opening
    constexpr int afterLastCloseMs = 6000; // a few seconds, longer than ImageCache's default timeout
    // The editors' shared store keeps its pictures for a while after the last editor closes; the reading
    // comes well after that, so that it shows what the host keeps, not what is about to go.
    static_assert (afterLastCloseMs >= 2 * zeltra::Graphics::SharedStore::lingerMilliseconds);
    constexpr int paintTimeoutMs = 20000;
    constexpr int childTimeoutSeconds = 180;

    // A painted editor shows text, edges and shading; an unpainted area shows one fill, or the root
    // window's two-colour weave.
    constexpr int paintedColourCount = 16;

    double millisecondsSince (juce::int64 startTicks, juce::int64 endTicks)
    {
        return juce::Time::highResolutionTicksToSeconds (endTicks - startTicks) * 1000.0;
    }

    //==============================================================================
    struct Memory
    {
        double residentKb = 0.0, privateKb = 0.0, anonymousKb = 0.0, heapKb = 0.0;
    };

    /** The process's resident and private (clean + dirty, not shared with another process) memory, its
        anonymous memory (resident and backed by no file: the heap with the free space malloc keeps,
        stacks; the rest of resident is code and data read from files, which the system may drop), and
        its heap in use: the plug-in allocates through the host's C library, so glibc's figures cover
        both. The heap counts the chunks in use in malloc's arenas and the large blocks (images, most)
        that malloc maps on their own, and none of the free space malloc keeps. */
    Memory readMemory()
    {
        Memory memory;
        const auto heap = mallinfo2();
        memory.heapKb = (double) (heap.uordblks + heap.hblkhd) / 1024.0;
        std::ifstream rollup ("/proc/self/smaps_rollup");

        for (std::string line; std::getline (rollup, line);)
        {
            std::istringstream fields (line);
            std::string key;
            double kb = 0.0;

            if (! (fields >> key >> kb))
                continue;

            if (key == "Rss:")
                memory.residentKb = kb;
            else if (key == "Private_Clean:" || key == "Private_Dirty:")
                memory.privateKb += kb;
            else if (key == "Anonymous:")
                memory.anonymousKb = kb;
        }

        return memory;
    }

    //==============================================================================
    /** Watches one window on a connection of its own, from a thread of its own, so that the readings
        neither wait for the message thread nor hold it up. Made before the first figure, so that its
        connection, buffer and thread are part of the size the memory figures start from. Made,
        watched, stopped and deleted on the message thread. */
    class FirstPaintProbe : private juce::Thread
    {
    public:
        FirstPaintProbe() : juce::Thread ("first paint probe")
        {
            display = XOpenDisplay (nullptr);
            if (display != nullptr)
                attachSharedImage();
            startThread();
        }

        ~FirstPaintProbe() override
        {
            stopThread (5000);
            if (display == nullptr)
                return;

            if (shared != nullptr)
            {
                XShmDetach (display, &segment);
                XSync (display, False);
                XDestroyImage (shared);
                shmdt (segment.shmaddr);
            }
            XCloseDisplay (display);
        }

        bool isConnected() const { return display != nullptr; }

        /** Polls the window until its area inside the given insets (physical pixels) shows a paint, then
            calls back on the message thread with the time of the reading that showed it. */
        void watch (::Window window, juce::BorderSize<int> insets, std::function<void (juce::int64)> onPainted)
        {
            const juce::ScopedLock lock (watchLock);
            watched = { window, insets, std::move (onPainted) };
            notify();
        }

        /** Ends a watch that has not seen its paint; afterwards no callback of it arrives. */
        void stop()
        {
            {
                const juce::ScopedLock lock (watchLock);
                watched.reset();
                ++generation;
            }
            const juce::ScopedLock reading (readingLock);
        }

        /** The readings of the last watch and the time they took on average. */
        int getReadings() const { return readings.load(); }
        double getMeanReadingMs() const { return readings.load() > 0 ? readingMs.load() / readings.load() : 0.0; }

    private:
        struct Watch
        {
            ::Window window;
            juce::BorderSize<int> insets;
            std::function<void (juce::int64)> onPainted;
        };

        void run() override
        {
            while (! threadShouldExit())
            {
                std::optional<Watch> current;
                int currentGeneration = 0;
                {
                    const juce::ScopedLock lock (watchLock);
                    current = watched;
                    currentGeneration = generation;
                }

                if (! current.has_value() || display == nullptr)
                {
                    wait (-1);
                    continue;
                }

                readings = 0;
                readingMs = 0.0;

                while (! threadShouldExit())
                {
                    bool painted = false;
                    juce::int64 after = 0;
                    {
                        // Held through a reading, so that once stop() returns no reading touches the window.
                        const juce::ScopedLock reading (readingLock);
                        if (! isCurrent (currentGeneration))
                            break;

                        const auto before = juce::Time::getHighResolutionTicks();
                        painted = showsPaint (*current);
                        after = juce::Time::getHighResolutionTicks();
                        readings = readings.load() + 1;
                        readingMs = readingMs.load() + millisecondsSince (before, after);
                    }

                    if (painted)
                    {
                        const juce::ScopedLock lock (watchLock);
                        if (generation == currentGeneration)
                        {
                            juce::MessageManager::callAsync ([callback = current->onPainted, after] { callback (after); });
                            watched.reset();
                            ++generation;
                        }
                        break;
                    }

                    // About a reading a millisecond: the figures' resolution, without keeping the server
                    // (which also does the painting) busy with readings.
                    wait (1);
                }
            }
        }

        bool isCurrent (int currentGeneration) const
        {
            const juce::ScopedLock lock (watchLock);
            return generation == currentGeneration;
        }

        /** Readings go through a memory segment shared with the server where it offers one (MIT-SHM), so
            that one costs a copy in the server rather than a transfer over the socket: a finer
            resolution, and less of the server's time taken from the painting. */
        void attachSharedImage()
        {
            if (! XShmQueryExtension (display))
                return;

            const auto screen = DefaultScreen (display);
            shared = XShmCreateImage (display, DefaultVisual (display, screen), (unsigned int) DefaultDepth (display, screen), ZPixmap, nullptr, &segment, (unsigned int) DisplayWidth (display, screen), (unsigned int) DisplayHeight (display, screen));
            if (shared == nullptr)
                return;

            segment.shmid = shared->bits_per_pixel == 32 ? shmget (IPC_PRIVATE, (size_t) shared->bytes_per_line * (size_t) shared->height, IPC_CREAT | 0600) : -1;
            segment.shmaddr = segment.shmid >= 0 ? static_cast<char*> (shmat (segment.shmid, nullptr, 0)) : reinterpret_cast<char*> (-1);
            segment.readOnly = False;

            // A server that cannot reach the segment (a remote display) answers with an error, which
            // only says here that readings go over the socket instead. Called on the message thread
            // before the probe's thread starts, so no other X request runs meanwhile.
            attachErrors = 0;
            const auto previousHandler = XSetErrorHandler ([] (::Display*, XErrorEvent*) { ++attachErrors; return 0; });

            auto attached = segment.shmaddr != reinterpret_cast<char*> (-1) && XShmAttach (display, &segment) != 0;
            if (attached)
            {
                shared->data = segment.shmaddr;
                XSync (display, False);
                // One reading of the whole screen: it shows that the server can write the segment, and
                // makes every page of it resident and shared now, before the memory figures' start.
                attached = attachErrors == 0 && XShmGetImage (display, DefaultRootWindow (display), shared, 0, 0, AllPlanes) != 0;
                XSync (display, False);
                attached = attached && attachErrors == 0;
                if (! attached)
                    XShmDetach (display, &segment);
                XSync (display, False);
            }

            XSetErrorHandler (previousHandler);

            if (segment.shmid >= 0)
                shmctl (segment.shmid, IPC_RMID, nullptr); // goes once both sides have detached

            if (! attached)
            {
                if (segment.shmaddr != reinterpret_cast<char*> (-1))
                    shmdt (segment.shmaddr);
                shared->data = nullptr;
                XDestroyImage (shared);
                shared = nullptr;
            }
        }

        /** One reading of the area, from the screen (the root window) where the window shows it. Every
            request here is one that cannot fail while the window exists, which the watch's owner
            ensures: an X error would end the process unless some handler (JUCE's, at times) is
            installed. */
        bool showsPaint (const Watch& watch)
        {
            XWindowAttributes attributes {};
            if (XGetWindowAttributes (display, watch.window, &attributes) == 0 || attributes.map_state != IsViewable)
                return false;

            const auto root = DefaultRootWindow (display);
            int screenX = 0, screenY = 0;
            ::Window child {};
            if (XTranslateCoordinates (display, watch.window, root, 0, 0, &screenX, &screenY, &child) == 0)
                return false;

            const juce::Rectangle<int> screen (DisplayWidth (display, DefaultScreen (display)), DisplayHeight (display, DefaultScreen (display)));
            const auto area = watch.insets.subtractedFrom (juce::Rectangle<int> (screenX, screenY, attributes.width, attributes.height)).getIntersection (screen);
            if (area.isEmpty())
                return false;

            if (shared != nullptr)
            {
                shared->width = area.getWidth();
                shared->height = area.getHeight();
                shared->bytes_per_line = shared->width * 4;
                return XShmGetImage (display, root, shared, area.getX(), area.getY(), AllPlanes) != 0
                       && countColours (*shared) >= paintedColourCount;
            }

            auto* image = XGetImage (display, root, area.getX(), area.getY(), (unsigned int) area.getWidth(), (unsigned int) area.getHeight(), AllPlanes, ZPixmap);
            if (image == nullptr)
                return false;

            const auto colours = countColours (*image);
            XDestroyImage (image);
            return colours >= paintedColourCount;
        }

        /** The distinct pixel values in the image, counted up to paintedColourCount. */
        static int countColours (XImage& image)
        {
            std::vector<unsigned long> colours;
            const auto isNew = [&colours] (unsigned long pixel) { return std::find (colours.begin(), colours.end(), pixel) == colours.end(); };

            for (int row = 0; row < image.height && (int) colours.size() < paintedColourCount; ++row)
            {
                // The server's 24-bit screens hand over 32 bits a pixel, read directly; anything else
                // goes through Xlib's own accessor.
                const auto* line = reinterpret_cast<const juce::uint32*> (image.data + (size_t) row * (size_t) image.bytes_per_line);

                for (int column = 0; column < image.width && (int) colours.size() < paintedColourCount; ++column)
                    if (const auto pixel = image.bits_per_pixel == 32 ? (unsigned long) line[column] : XGetPixel (&image, column, row); isNew (pixel))
                        colours.push_back (pixel);
            }

            return (int) colours.size();
        }

        inline static int attachErrors = 0;
        ::Display* display = nullptr;
        XImage* shared = nullptr;
        XShmSegmentInfo segment {};
        juce::CriticalSection watchLock, readingLock;
        std::optional<Watch> watched;
        int generation = 0;
        std::atomic<int> readings { 0 };
        std::atomic<double> readingMs { 0.0 };
    };

    //==============================================================================
    struct ChildOptions
    {
        juce::String kind;
        juce::File bundle;
        int openings = defaultOpenings;
        bool exitAtMeasure = false;
    };

    /** One sample: loads the plug-in as a host does (asynchronously, on the message thread), then opens
        and closes the editor `openings` times in a window, each time waiting for its first paint.
        Every step runs on the message thread, from the dispatch loop a host runs. */
    class HostSample
    {
    public:
        explicit HostSample (ChildOptions optionsToUse) : options (std::move (optionsToUse)) {}

        void start()
        {
            probe = std::make_unique<FirstPaintProbe>();
            if (! probe->isConnected())
                return fail ("cannot connect to the X display");

            format.findAllTypesForFile (descriptions, options.bundle.getFullPathName());
            if (descriptions.size() != 1)
                return fail ("no single plug-in in " + options.bundle.getFullPathName());

            format.createPluginInstanceAsync (*descriptions[0], 48000.0, 512, [this] (std::unique_ptr<juce::AudioPluginInstance> made, const juce::String& error) {
                if (made == nullptr)
                    return fail ("the plug-in did not load: " + error);

                instance = std::move (made);
                instance->prepareToPlay (48000.0, 512);
                juce::Timer::callAfterDelay (settleMs, [this] {
                    before = readMemory();
                    open();
                });
            });
        }

        int getExitCode() const { return failed ? 1 : 0; }

    private:
        void open()
        {
            const auto requested = juce::Time::getHighResolutionTicks();

            juce::AudioProcessorEditor* editor = nullptr;
            if (options.kind == hostGenericKind)
                editor = new juce::GenericAudioProcessorEditor (*instance);
            else
                editor = instance->createEditorIfNeeded();

            if (editor == nullptr)
                return fail ("the plug-in made no editor");

            // As JUCE's plug-in host shows a plug-in: its own title bar, the look-and-feel's background. The
            // window goes on the desktop at its full size: resized while the window manager takes it on, a
            // window that is not resizable can keep the size it had (JUCE 8.0.6 under openbox).
            window = std::make_unique<juce::DocumentWindow> (windowTitle,
                                                             juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                                                             juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton,
                                                             false);
            window->setContentOwned (editor, true);
            window->setResizable (editor->isResizable(), false);
            window->setTopLeftPosition (100, 100);
            window->addToDesktop();
            window->setVisible (true);

            auto* peer = window->getPeer();
            if (peer == nullptr)
                return fail ("the window has no peer");

            const auto scale = peer->getPlatformScaleFactor();
            const auto content = window->getLocalArea (editor, editor->getLocalBounds());
            const auto outer = window->getLocalBounds();
            const auto toPhysical = [scale] (int logical) { return juce::roundToInt (logical * scale); };
            const juce::BorderSize<int> insets (toPhysical (content.getY()),
                                                toPhysical (content.getX()),
                                                toPhysical (outer.getBottom() - content.getBottom()),
                                                toPhysical (outer.getRight() - content.getRight()));

            juce::Timer::callAfterDelay (paintTimeoutMs, [this, opening = openingsDone] {
                if (openingsDone == opening && ! failed && window != nullptr)
                {
                    probe->stop();
                    fail ("no paint within " + juce::String (paintTimeoutMs) + " ms");
                }
            });

            probe->watch ((::Window) (juce::pointer_sized_uint) peer->getNativeHandle(), insets, [this, requested] (juce::int64 paintedAt) {
                painted (requested, paintedAt);
            });
        }

        void painted (juce::int64 requested, juce::int64 paintedAt)
        {
            if (failed)
                return;

            const auto ms = millisecondsSince (requested, paintedAt);
            if (openingsDone == 0)
                firstMs = ms;
            else if (openingsDone == 1)
                reopenMs = ms;

            ++openingsDone;
            window.reset(); // deletes the editor with it, as the host does on a close

            if (openingsDone < options.openings)
                juce::Timer::callAfterDelay (closedGapMs, [this] { open(); });
            else
                juce::Timer::callAfterDelay (afterLastCloseMs, [this] { finish(); });
        }

        void finish()
        {
            const auto after = readMemory();
            std::printf ("figures: kind=%s first_ms=%.3f reopen_ms=%.3f openings=%d private_before_kb=%.0f private_after_kb=%.0f "
                         "resident_before_kb=%.0f resident_after_kb=%.0f anonymous_before_kb=%.0f anonymous_after_kb=%.0f heap_before_kb=%.0f heap_after_kb=%.0f "
                         "probe_reading_ms=%.3f\n",
                         options.kind.toRawUTF8(),
                         firstMs,
                         reopenMs,
                         openingsDone,
                         before.privateKb,
                         after.privateKb,
                         before.residentKb,
                         after.residentKb,
                         before.anonymousKb,
                         after.anonymousKb,
                         before.heapKb,
                         after.heapKb,
                         probe->getMeanReadingMs());
            std::fflush (stdout);

            // For a heap profiler: every block still allocated at this exit was held at the reading. No
            // destructor runs, not even the statics' (which would free what the process keeps), and a
            // pause lets a profiler's writer catch up first.
            if (options.exitAtMeasure)
            {
                juce::Thread::sleep (500);
                std::_Exit (0);
            }

            end();
        }

        void fail (const juce::String& why)
        {
            std::fprintf (stderr, "host sample (%s): %s\n", options.kind.toRawUTF8(), why.toRawUTF8());
            failed = true;
            end();
        }

        void end()
        {
            if (probe != nullptr)
                probe->stop();
            window.reset();
            if (instance != nullptr)
                instance->releaseResources();
            instance.reset();
            juce::MessageManager::getInstance()->stopDispatchLoop();
        }

        const ChildOptions options;
        std::unique_ptr<FirstPaintProbe> probe;
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> descriptions;
        std::unique_ptr<juce::AudioPluginInstance> instance;
        std::unique_ptr<juce::DocumentWindow> window;
        Memory before;
        int openingsDone = 0;
        double firstMs = 0.0, reopenMs = 0.0;
        bool failed = false;
    };

    int runChild (const ChildOptions& options, const juce::String& home)
    {
        // The plug-in reads and writes its settings in the home folder: the driver's temporary one.
        std::optional<varo::bench::TemporaryBenchmarkHome> ownHome;
        if (home.isNotEmpty())
            setenv ("HOME", home.toRawUTF8(), 1);
        else
            ownHome.emplace ("host_opening_benchmark");

        const juce::ScopedJuceInitialiser_GUI gui;
        HostSample sample (options);
        juce::MessageManager::callAsync ([&sample] { sample.start(); });
        juce::MessageManager::getInstance()->runDispatchLoop();
        return sample.getExitCode();
    }

    //==============================================================================
    struct SampleFigures
    {
        double firstMs = 0.0, reopenMs = 0.0, heldPrivateMb = 0.0, heldResidentMb = 0.0, heldAnonymousMb = 0.0, heldHeapMb = 0.0, readingMs = 0.0;
    };

    std::optional<SampleFigures> parseFigures (const juce::String& output)
    {
        for (const auto& line : juce::StringArray::fromLines (output))
        {
            if (! line.startsWith ("figures:"))
                continue;

            juce::StringPairArray values;
            for (const auto& pair : juce::StringArray::fromTokens (line.fromFirstOccurrenceOf (":", false, false), " ", ""))
                if (pair.contains ("="))
                    values.set (pair.upToFirstOccurrenceOf ("=", false, false), pair.fromFirstOccurrenceOf ("=", false, false));

            const auto number = [&values] (const char* key) { return values[key].getDoubleValue(); };
            return SampleFigures { number ("first_ms"),
                                   number ("reopen_ms"),
                                   (number ("private_after_kb") - number ("private_before_kb")) / 1024.0,
                                   (number ("resident_after_kb") - number ("resident_before_kb")) / 1024.0,
                                   (number ("anonymous_after_kb") - number ("anonymous_before_kb")) / 1024.0,
                                   (number ("heap_after_kb") - number ("heap_before_kb")) / 1024.0,
                                   number ("probe_reading_ms") };
        }

        return std::nullopt;
    }

    double median (std::vector<double> values)
    {
        if (values.empty())
            return 0.0;

        std::sort (values.begin(), values.end());
        const auto middle = values.size() / 2;
        return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
    }

    juce::String range (std::vector<double> values, int decimals)
    {
        if (values.empty())
            return "-";

        const auto [low, high] = std::minmax_element (values.begin(), values.end());
        return juce::String (*low, decimals) + "-" + juce::String (*high, decimals);
    }

    /** True once a window manager has announced itself on the display (EWMH's check window). */
    bool hasWindowManager()
    {
        auto* display = XOpenDisplay (nullptr);
        if (display == nullptr)
            return false;

        const auto check = XInternAtom (display, "_NET_SUPPORTING_WM_CHECK", False);
        Atom type {};
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        const auto found = XGetWindowProperty (display, DefaultRootWindow (display), check, 0, 1, False, XA_WINDOW, &type, &format, &count, &remaining, &data) == Success
                           && type == XA_WINDOW && count == 1;

        if (data != nullptr)
            XFree (data);

        XCloseDisplay (display);
        return found;
    }

    struct DriverOptions
    {
        int samples = defaultSamples;
        int openings = defaultOpenings;
        juce::File bundle, genericBundle;
    };

    std::optional<SampleFigures> runSample (const juce::String& kind, const DriverOptions& options, const juce::File& home)
    {
        const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
        const auto& bundle = kind == pluginGenericKind ? options.genericBundle : options.bundle;
        const auto finished = varo::test::runCommand ({ self.getFullPathName(),
                                                        "--child",
                                                        kind,
                                                        "--bundle",
                                                        bundle.getFullPathName(),
                                                        "--openings",
                                                        juce::String (options.openings),
                                                        "--home",
                                                        home.getFullPathName() },
                                                      childTimeoutSeconds);

        auto figures = parseFigures (finished.output);
        if (finished.exitCode != 0 || ! figures.has_value())
        {
            std::fprintf (stderr, "the %s sample failed (exit code %d):\n%s\n", kind.toRawUTF8(), finished.exitCode, finished.output.toRawUTF8());
            return std::nullopt;
        }

        return figures;
    }

    /** The bundle above a built binary's folder, as getBuiltBundle() finds the product's. */
    juce::File bundleAbove (const juce::File& binaryFolder)
    {
        for (auto folder = binaryFolder; folder != folder.getParentDirectory(); folder = folder.getParentDirectory())
            if (folder.hasFileExtension ("vst3"))
                return folder;

        return {};
    }

    const char* describe (const juce::String& kind)
    {
        if (kind == productKind)
            return "Varo";
        if (kind == pluginGenericKind)
            return "generic editor in the plug-in";
        return "generic editor made by the host";
    }

    int runDriver (const DriverOptions& options)
    {
        for (const auto* bundle : { &options.bundle, &options.genericBundle })
        {
            if (! bundle->isDirectory())
            {
                std::fprintf (stderr,
                              "no VST3 bundle at %s: build the host_opening_benchmark target (it builds both bundles), or name them with --bundle and --generic-bundle\n",
                              bundle->getFullPathName().toRawUTF8());
                return 1;
            }
        }

        // Without a window manager a window is shown and painted once; with one the window's mapping,
        // placing and focusing take part, as on a user's desktop. Waits a little for one that is starting.
        for (int tries = 0; ! hasWindowManager(); ++tries)
        {
            if (tries == 50)
            {
                std::fprintf (stderr, "no window manager on the display %s: start one first (see bench/README.md)\n", juce::SystemStats::getEnvironmentVariable ("DISPLAY", "(none)").toRawUTF8());
                return 1;
            }
            juce::Thread::sleep (100);
        }

        // One home folder for every child: the settings file is there from the first sample on, as on a
        // user's machine.
        const auto home = juce::File::createTempFile ("host_opening_benchmark");
        home.createDirectory();
        const juce::ScopeGuard removeHome { [&home] { home.deleteRecursively(); } };

        std::printf ("Opening the editor through JUCE's VST3 host, %d fresh processes per editor, %d openings each:\n"
                     "  Varo:                            %s\n"
                     "  generic editor in the plug-in:   %s (JUCE's GenericAudioProcessorEditor of Varo's processor, drawn by the plug-in's JUCE)\n"
                     "  generic editor made by the host: %s (the same, made and drawn by the host's JUCE)\n",
                     options.samples,
                     options.openings,
                     options.bundle.getFullPathName().toRawUTF8(),
                     options.genericBundle.getFullPathName().toRawUTF8(),
                     options.bundle.getFullPathName().toRawUTF8());

        // Not counted: the first start reads each bundle from the disk and writes the settings file.
        for (const auto* kind : kinds)
            if (! runSample (kind, options, home).has_value())
                return 1;

        std::array<std::vector<SampleFigures>, kinds.size()> figuresOf;
        for (int i = 0; i < options.samples; ++i)
        {
            // The order rotates, so that a drift of the machine's load falls on every editor alike.
            for (size_t step = 0; step < kinds.size(); ++step)
            {
                const auto index = ((size_t) i + step) % kinds.size();
                const auto* kind = kinds[index];
                const auto figures = runSample (kind, options, home);
                if (! figures.has_value())
                    return 1;

                figuresOf[index].push_back (*figures);
                std::printf ("sample %d, %-14s: first opening %7.2f ms, reopen %6.2f ms, held after the last close %+6.2f MB resident, %+6.2f MB heap in use (%+6.2f MB private); %.2f ms a reading\n",
                             i + 1,
                             kind,
                             figures->firstMs,
                             figures->reopenMs,
                             figures->heldResidentMb,
                             figures->heldHeapMb,
                             figures->heldPrivateMb,
                             figures->readingMs);
                std::fflush (stdout);
            }
        }

        const auto column = [&figuresOf] (size_t kind, double SampleFigures::*member) {
            std::vector<double> values;
            for (const auto& sample : figuresOf[kind])
                values.push_back (sample.*member);
            return values;
        };

        constexpr size_t product = 0, pluginGeneric = 1;
        static_assert (kinds[product] == productKind && kinds[pluginGeneric] == pluginGenericKind);

        const auto reportTime = [&] (const char* what, double SampleFigures::*member, double target) {
            const auto ours = column (product, member);
            std::printf ("%s: Varo %.2f ms (%s), %s\n", what, median (ours), range (ours, 1).toRawUTF8(), rendererNote);

            for (size_t baseline = 1; baseline < kinds.size(); ++baseline)
            {
                const auto theirs = column (baseline, member);
                const auto ratio = median (ours) / juce::jmax (median (theirs), 1.0e-9);
                std::printf ("  %-32s %7.2f ms (%s); ratio %.2f",
                             (juce::String (describe (kinds[baseline])) + ":").toRawUTF8(),
                             median (theirs),
                             range (theirs, 1).toRawUTF8(),
                             ratio);
                if (baseline == pluginGeneric)
                    std::printf (", target <= %.1f: %s", target, ratio <= target ? "met" : "NOT met");
                std::printf ("\n");
            }
        };

        const auto reportHeld = [&] (const char* what, double SampleFigures::*member) {
            const auto ours = column (product, member);
            std::printf ("  %s: Varo %+.2f MB (%s)\n", what, median (ours), range (ours, 2).toRawUTF8());

            for (size_t baseline = 1; baseline < kinds.size(); ++baseline)
            {
                const auto theirs = column (baseline, member);
                const auto more = median (ours) - median (theirs);
                std::printf ("    %-32s %+6.2f MB (%s); Varo %.2f MB more",
                             (juce::String (describe (kinds[baseline])) + ":").toRawUTF8(),
                             median (theirs),
                             range (theirs, 2).toRawUTF8(),
                             more);
                if (baseline == pluginGeneric)
                    std::printf (", target <= 2 MB more: %s", more <= 2.0 ? "met" : "NOT met");
                std::printf ("\n");
            }
        };

        std::printf ("\nMedians of %d samples (range in brackets), %s. The targets are read against the generic editor in the\n"
                     "plug-in: a plain JUCE plug-in of the same processor, drawn by its own copy of JUCE. Beside it, the generic\n"
                     "editor made by the host, drawn by the host's JUCE, whose fonts and Unicode tables the window's title needs anyway.\n\n",
                     options.samples,
                     rendererNote);
        reportTime ("first opening in a fresh process", &SampleFigures::firstMs, 2.0);
        reportTime ("reopen in the same process", &SampleFigures::reopenMs, 1.5);

        std::printf ("held after %d openings, %d s after the last close, above the size before the first opening (%s):\n",
                     options.openings,
                     afterLastCloseMs / 1000,
                     rendererNote);
        reportHeld ("resident", &SampleFigures::heldResidentMb);
        reportHeld ("anonymous", &SampleFigures::heldAnonymousMb);
        reportHeld ("heap in use", &SampleFigures::heldHeapMb);
        reportHeld ("private", &SampleFigures::heldPrivateMb);
        return 0;
    }

    int usage()
    {
        std::fprintf (stderr,
                      "usage: host_opening_benchmark [--samples N] [--openings N] [--bundle Varo.vst3] [--generic-bundle \"Varo Generic Editor.vst3\"]\n"
                      "       host_opening_benchmark --child product|plugin-generic|host-generic [--openings N] [--bundle B.vst3] [--exit-at-measure]\n"
                      "       runs under an X display with a window manager; see bench/README.md\n");
        return 2;
    }
} // namespace

int main (int argc, char* argv[])
{
    const juce::StringArray arguments (argv + 1, argc - 1);
    const auto valueOf = [&arguments] (const char* option) {
        const auto index = arguments.indexOf (option);
        return index >= 0 && index + 1 < arguments.size() ? arguments[index + 1] : juce::String();
    };
    const auto bundleNamed = [&valueOf] (const char* option, const juce::File& built) {
        const auto named = valueOf (option);
        return named.isNotEmpty() ? juce::File::getCurrentWorkingDirectory().getChildFile (named) : built;
    };

    const auto bundle = bundleNamed ("--bundle", varo::test::getBuiltBundle());
    const auto genericBundle = bundleNamed ("--generic-bundle", bundleAbove (juce::File (VARO_GENERIC_EDITOR_VST3_BINARY_DIR)));
    const auto openings = valueOf ("--openings").isNotEmpty() ? valueOf ("--openings").getIntValue() : defaultOpenings;

    if (openings < 2)
        return usage();

    if (arguments.contains ("--child"))
    {
        const auto kind = valueOf ("--child");
        if (std::find (kinds.begin(), kinds.end(), kind) == kinds.end())
            return usage();

        return runChild ({ kind, bundle, openings, arguments.contains ("--exit-at-measure") }, valueOf ("--home"));
    }

    const auto samples = valueOf ("--samples").isNotEmpty() ? valueOf ("--samples").getIntValue() : defaultSamples;
    if (samples < 1)
        return usage();

    return runDriver ({ samples, openings, bundle, genericBundle });
}
