#if JUCE_LINUX || JUCE_BSD || JUCE_MAC
    #include <unistd.h>
#endif

namespace zeltra::Platform
{
    namespace
    {
#if JUCE_LINUX || JUCE_BSD
        bool isDesktopUserFolder (juce::File::SpecialLocationType type)
        {
            switch (type)
            {
                case juce::File::userDocumentsDirectory:
                case juce::File::userMusicDirectory:
                case juce::File::userMoviesDirectory:
                case juce::File::userPicturesDirectory:
                case juce::File::userDesktopDirectory:
                case juce::File::userApplicationDataDirectory:
                    return true;
                default:
                    return false;
            }
        }

        // The desktop's folder list is a small text file of lines such as XDG_MUSIC_DIR="$HOME/Music".
        constexpr juce::int64 maximumFolderListSize = 64 * 1024;

        // What JUCE reads for these, the same way, but through the capped reader: a FIFO or a device in
        // place of the list must neither block nor fill the memory.
        juce::File readDesktopUserFolder (juce::File::SpecialLocationType type, const juce::File& home)
        {
            const auto [key, fallback] = [type]() -> std::pair<const char*, const char*> {
                switch (type)
                {
                    case juce::File::userDocumentsDirectory:
                        return { "XDG_DOCUMENTS_DIR", "Documents" };
                    case juce::File::userMusicDirectory:
                        return { "XDG_MUSIC_DIR", "Music" };
                    case juce::File::userMoviesDirectory:
                        return { "XDG_VIDEOS_DIR", "Videos" };
                    case juce::File::userPicturesDirectory:
                        return { "XDG_PICTURES_DIR", "Pictures" };
                    case juce::File::userDesktopDirectory:
                        return { "XDG_DESKTOP_DIR", "Desktop" };
                    default:
                        return { "XDG_CONFIG_HOME", ".config" };
                }
            }();

            if (const auto list = File::readRegularFile (home.getChildFile (".config/user-dirs.dirs"), maximumFolderListSize))
            {
                juce::StringArray lines;
                lines.addLines (*list);

                for (const auto& entry : lines)
                {
                    const auto line = entry.trimStart();
                    if (! line.startsWith (key))
                        continue;

                    const auto path = line.replace ("$HOME", home.getFullPathName()).fromFirstOccurrenceOf ("=", false, false).trim().unquoted();
                    if (juce::File::isAbsolutePath (path))
                        if (const juce::File folder (path); folder.isDirectory())
                            return folder;
                }
            }

            return home.getChildFile (fallback);
        }
#endif
    } // namespace

    // What these services keep of the files they read, so that an editor opening does not read and parse
    // the same unchanged files again and again. One rule for all of it: it lives as long as these services
    // (a test's stand-in services start empty), holds a few entries per map (a full map is emptied), and
    // only the message thread, or a thread holding the message manager lock, uses or changes it; any other
    // thread reads the file and keeps nothing.
    struct Services::Kept
    {
        static bool mayBeUsedHere() { return juce::MessageManager::existsAndIsLockedByCurrentThread(); }

        // JUCE's own identity of a file, so that the shortcut holds wherever JUCE runs.
        struct Identity
        {
            juce::uint64 file = 0;
            juce::int64 size = 0, modified = 0; // milliseconds since 1970

            bool operator== (const Identity&) const = default;

            // Nothing for a missing file.
            static std::optional<Identity> of (const juce::File& f)
            {
                const auto id = f.getFileIdentifier();
                if (id == 0)
                    return std::nullopt;
                return Identity { id, f.getSize(), f.getLastModificationTime().toMilliseconds() };
            }

            // Whether the file could still change without its identity showing it. File clocks tick only
            // every few milliseconds, so writes within 0.1 s may carry one time; a time on a whole second may
            // have been cut to the second (JUCE reads only seconds on Linux, HFS+ keeps seconds, FAT two), and
            // then hides the changes within that step as well. A time in the future counts as recent.
            bool isRecent() const
            {
                constexpr juce::int64 guard = 100;
                const juce::int64 step = modified % 1000 == 0 ? 2000 : 0;
                return juce::Time::currentTimeMillis() < modified + step + guard;
            }
        };

        struct Settings
        {
            Identity identity;
            std::shared_ptr<const juce::XmlElement> document;
        };

        static constexpr size_t maximumSettingsFiles = 16, maximumDesktopFolders = 64;
        std::map<juce::String, Settings> settings; // by full path
        std::map<std::pair<std::string, int>, juce::File> desktopFolders; // by home folder and folder type
        std::atomic<int> settingsParses { 0 };
    };

    Services::Services()
        : kept (std::make_unique<Kept>())
    {
    }

    Services::~Services() = default;

    OS Services::getOS() const
    {
#if JUCE_WINDOWS
        return OS::windows;
#elif JUCE_MAC
        return OS::macOS;
#else
        return OS::other;
#endif
    }

    juce::File Services::getSpecialLocation (juce::File::SpecialLocationType type) const
    {
        // On Linux the shared folder is /opt, which a test run as root would fill; a plug-in loaded into a
        // test host has its own copy of these services, so the host test can only redirect it from outside.
        if (type == juce::File::commonApplicationDataDirectory)
            if (const char* root = std::getenv ("ZELTRA_COMMON_APPLICATION_DATA"); root != nullptr && juce::File::isAbsolutePath (root))
                if (const juce::File folder (root); folder.isDirectory())
                    return folder;

#if JUCE_LINUX || JUCE_BSD
        if (isDesktopUserFolder (type))
        {
            // JUCE reads the desktop's folder list (~/.config/user-dirs.dirs) for these on every call. Like
            // GLib, these services read each folder once per home folder: an edit of the list shows at the
            // next start, another home (a test's, a sandbox's) is read afresh.
            if (! Kept::mayBeUsedHere())
                return readDesktopUserFolder (type, juce::File::getSpecialLocation (juce::File::userHomeDirectory));

            // By the variable JUCE takes the home folder from.
            const char* home = std::getenv ("HOME");
            std::pair<std::string, int> key { home != nullptr ? home : "", (int) type };
            auto& folders = kept->desktopFolders;
            if (const auto found = folders.find (key); found != folders.end())
                return found->second;

            auto folder = readDesktopUserFolder (type, juce::File::getSpecialLocation (juce::File::userHomeDirectory));
            if (folders.size() >= Kept::maximumDesktopFolders)
                folders.clear();
            folders.emplace (std::move (key), folder);
            return folder;
        }
#endif
        return juce::File::getSpecialLocation (type);
    }

    bool Services::isDarkModeActive() const
    {
        return juce::Desktop::getInstance().isDarkModeActive();
    }

    std::optional<juce::Rectangle<int>> Services::getPrimaryDisplayUserArea() const
    {
        // Lets threads other than the message thread ask. It waits for the message thread, so a
        // caller must not hold anything that thread is waiting for.
        const juce::MessageManagerLock lock;
        if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
            return display->userArea;
        return std::nullopt;
    }

    namespace
    {
        // Not owned; null means that get() falls back to its default.
        std::atomic<Services*> installed { nullptr };

        // The freedesktop opener; JUCE's own Process::openDocument would hand the path to a shell.
        [[maybe_unused]] constexpr const char* desktopOpener = "xdg-open";

#if JUCE_LINUX || JUCE_BSD || JUCE_MAC
        bool isExecutableFile (const juce::File& file)
        {
            // Both tests are needed: folders usually carry the execute permission as well, so
            // access() alone would accept them.
            return File::isRegularFile (file) && ::access (file.getFullPathName().toRawUTF8(), X_OK) == 0;
        }

        juce::File findOnPath (const juce::String& program)
        {
            // A name with a slash is a path, taken from the working directory unless absolute, and
            // the PATH is not searched for it.
            if (program.containsChar ('/'))
            {
                const auto named = juce::File::getCurrentWorkingDirectory().getChildFile (program);
                return isExecutableFile (named) ? named : juce::File();
            }

            juce::StringArray folders;
            folders.addTokens (juce::SystemStats::getEnvironmentVariable ("PATH", "/usr/local/bin:/usr/bin:/bin"), ":", "");
            for (const auto& folder : folders)
            {
                // Relative and empty entries are skipped, so the working directory is not searched
                // by way of the PATH: "bin:/usr/bin" looks in /usr/bin only.
                if (! juce::File::isAbsolutePath (folder))
                    continue;
                const auto candidate = juce::File (folder).getChildFile (program);
                if (isExecutableFile (candidate))
                    return candidate;
            }
            return {};
        }
#endif

        bool isControlOrSpace (juce::juce_wchar c)
        {
            // The space and the controls below it, DEL with the C1 controls, and the Unicode line
            // and paragraph separators.
            return c <= 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029;
        }
    } // namespace

    juce::Result Services::checkDocument (const juce::File& file)
    {
        if (file == juce::File())
            return juce::Result::fail ("No document was given.");

        const auto path = file.getFullPathName();
        // Folders are settled before the extension is looked at, so a folder named "scans.pdf" is
        // accepted as a folder.
        if (file.isDirectory())
        {
#if JUCE_MAC
            // A bundle is a program in disguise.
            if (file.isBundle())
                return juce::Result::fail ("\"" + path + "\" is an application, not a folder.");
#endif
            return juce::Result::ok();
        }

        if (! file.getFileExtension().equalsIgnoreCase (".pdf"))
            return juce::Result::fail ("\"" + path + "\" is not a PDF document.");
        if (! File::isRegularFile (file))
            return juce::Result::fail ("\"" + path + "\" could not be found.");
        return juce::Result::ok();
    }

    juce::Result Services::checkURL (const juce::URL& url)
    {
        // Includes the parameters, and is the same text openURL hands to the opener, so what is
        // checked is what is launched.
        const auto text = url.toString (true);

        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
            if (isControlOrSpace (*p))
                return juce::Result::fail ("The web address holds spaces or control characters.");

        if (! (text.startsWithIgnoreCase ("https://") || text.startsWithIgnoreCase ("http://")))
            return juce::Result::fail ("Only http and https web addresses are opened.");
        if (url.getDomain().isEmpty())
            return juce::Result::fail ("The web address names no host.");
        return juce::Result::ok();
    }

    bool Services::openDocument (const juce::File& file) const
    {
        if (const auto check = checkDocument (file); check.failed())
        {
            DBG (check.getErrorMessage());
            return false;
        }

#if JUCE_LINUX || JUCE_BSD
        // The path travels as one list item, so "/tmp/My Score.pdf" needs no quoting. True means
        // that the opener started, not that the document was shown.
        return launchProcess ({ desktopOpener, file.getFullPathName() });
#else
        // The system's document service; no shell is involved on Windows or macOS.
        return file.startAsProcess();
#endif
    }

    bool Services::openURL (const juce::URL& url) const
    {
        if (const auto check = checkURL (url); check.failed())
        {
            DBG (check.getErrorMessage());
            return false;
        }

#if JUCE_LINUX || JUCE_BSD
        return launchProcess ({ desktopOpener, url.toString (true) });
#else
        return url.launchInDefaultBrowser();
#endif
    }

    bool Services::launchProcess (const juce::StringArray& arguments) const
    {
#if JUCE_LINUX || JUCE_BSD || JUCE_MAC
        if (arguments.isEmpty() || arguments.contains ({}))
            return false;

        // Resolved before starting because JUCE forks first and runs the program in the child,
        // where a missing program would go unnoticed here.
        const auto program = findOnPath (arguments[0]);
        if (program == juce::File())
            return false;

        auto argv = arguments;
        argv.set (0, program.getFullPathName());

        // Kept until they have finished, so that each is reaped rather than left a zombie.
        static std::mutex mutex;
        static std::vector<std::unique_ptr<juce::ChildProcess>> running;
        const std::scoped_lock lock (mutex);
        // isRunning() also collects the exit status of a finished child. The sweep happens only on
        // a launch, so a finished process stays listed until the next one.
        std::erase_if (running, [] (const auto& process) { return ! process->isRunning(); });

        auto process = std::make_unique<juce::ChildProcess>();
        // Flags of 0 capture neither output stream, so no pipe can fill up and stall the child.
        if (! process->start (argv, 0))
            return false;
        running.push_back (std::move (process));
        return true;
#else
        juce::ignoreUnused (arguments);
        return false;
#endif
    }

    void PendingChooser::reset()
    {
        // The token goes first, so anything the chooser still reports while being destroyed finds
        // its request cancelled.
        token.reset();
        chooser.reset();
    }

    std::function<void (const juce::File&)> PendingChooser::begin (std::function<void (const juce::File&)> completion)
    {
        reset();
        // Only the identity and lifetime of this object matter; its value is not read.
        token = std::make_shared<int> (0);
        // The weak pointer is tested before any member is touched, because "this" may be gone:
        // destroying the holder also ends the token. A newer request leaves a different token,
        // which stops an older answer too.
        return [this, weak = std::weak_ptr<int> (token), completion = std::move (completion)] (const juce::File& result) {
            const auto alive = weak.lock();
            if (alive == nullptr || alive != token)
                return;

            // The holder stays usable for a new request from inside the completion.
            token.reset();
            if (completion)
                completion (result);
        };
    }

    juce::File Services::getUserFolderRoot() const
    {
        // Both calls are virtual, so a test's replacement system and folders decide the result.
        return getSpecialLocation (getOS() == OS::windows ? juce::File::userDocumentsDirectory
                                                          : juce::File::userMusicDirectory);
    }

    juce::File Services::getCommonFolderRoot() const
    {
        return getSpecialLocation (juce::File::commonApplicationDataDirectory);
    }

    void Services::chooseAsync (PendingChooser& holder, const ChooserRequest& request, std::function<void (const juce::File&)> completion) const
    {
        // Must precede the launch: begin() resets the holder, which would destroy a chooser
        // already placed there.
        auto guarded = holder.begin (std::move (completion));
        launchChooser (holder.chooser, request, std::move (guarded));
    }

    void Services::launchChooser (std::unique_ptr<juce::FileChooser>& chooser,
                                  const ChooserRequest& request,
                                  std::function<void (const juce::File&)> completion) const
    {
        // JUCE's own chooser asserts on a relative start, and starts anywhere it likes for an empty one.
        const auto start = juce::File::isAbsolutePath (request.start.getFullPathName()) ? request.start : juce::File();
        chooser = std::make_unique<juce::FileChooser> (request.title, start, request.patterns, true, false, request.parent);
        // The chooser stays in the holder because destroying it would close the dialog. A
        // cancelled dialog gives an empty file.
        chooser->launchAsync (request.flags, [completion = std::move (completion)] (const juce::FileChooser& finished) { completion (finished.getResult()); });
    }

    void Services::showMessageBox (const juce::MessageBoxOptions& options, std::function<void (int)> callback) const
    {
        // Wrapped because calling an empty std::function throws.
        juce::NativeMessageBox::showAsync (options, [callback = std::move (callback)] (int result) {
            if (callback)
                callback (result);
        });
    }

    void Services::bringProcessToFront() const
    {
        juce::Process::makeForegroundProcess();
    }

    std::shared_ptr<const juce::XmlElement> Services::readSettings (const juce::File& file) const
    {
        const auto parse = [this, &file] {
            ++kept->settingsParses;
            return std::shared_ptr<const juce::XmlElement> (File::parseXmlFile (file));
        };

        if (! Kept::mayBeUsedHere())
            return parse();

        // Taken before the read: a file replaced meanwhile leaves a parse that no longer matches.
        const auto identity = Kept::Identity::of (file);
        if (! identity.has_value() || identity->isRecent())
            return parse();

        auto& settings = kept->settings;
        const auto path = file.getFullPathName();
        if (const auto found = settings.find (path); found != settings.end() && found->second.identity == *identity)
            return found->second.document;

        auto document = parse();
        if (document == nullptr)
        {
            settings.erase (path);
            return document;
        }

        if (settings.size() >= Kept::maximumSettingsFiles)
            settings.clear();
        settings.insert_or_assign (path, Kept::Settings { *identity, document });
        return document;
    }

    int Services::getSettingsParseCount() const noexcept
    {
        return kept->settingsParses.load();
    }

    Services& get()
    {
        static Services defaults;
        // Loaded once, so the pointer tested is the pointer used even if another thread swaps it
        // in between.
        if (auto* services = installed.load())
            return *services;
        return defaults;
    }

    ScopedServices::ScopedServices (Services& replacement)
        : previous (installed.exchange (&replacement))
    {
    }

    ScopedServices::~ScopedServices()
    {
        // Scopes must end in reverse order. With A then B installed, B remembers A and puts it
        // back; ending A first would let B reinstall A afterwards. The replacement must outlive
        // its scope.
        installed.store (previous);
    }
} // namespace zeltra::Platform
