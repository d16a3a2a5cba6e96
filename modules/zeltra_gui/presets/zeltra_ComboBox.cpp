/*
 * Scans preset folders into nested pop-up menus and runs a combo box with two step buttons on top
 * of them. addFilesOf drives a scan: FolderScanner reads the folders breadth first, within limits,
 * into a tree of ScannedFolder, and fillMenu turns that tree into submenus with running item IDs.
 * The running ID is handed on from the factory folder to the user folder, so one box can hold
 * both. ComboBox keeps the selected item, the juce::Value and the buttons in step: a chosen item
 * goes through comboBoxChanged, a value changed elsewhere through followValue.
 */
#include <cctype>
#include <cstring>
#include <deque>
#include <filesystem>
#include <set>

namespace zeltra
{
    namespace
    {
        namespace fs = std::filesystem;

        // One node of the scanned tree. Children are held by pointer, so a node's address stays
        // the same while its parent's vector grows; the scanner's queue relies on that.
        struct ScannedFolder
        {
            juce::File folder;
            std::vector<std::unique_ptr<ScannedFolder>> subFolders; // in name order; empty ones are dropped when filling
            juce::Array<juce::File> files;
        };

        struct ScanResult
        {
            // Null when the folder's path could not be resolved; the caller then returns an empty
            // list.
            std::unique_ptr<ScannedFolder> root;
            bool cutShort = false;
            // Counts folders and matching files whose names nameOf rejects.
            int unreadableNames = 0;
        };

        bool comesBefore (const juce::File& a, const juce::File& b)
        {
            return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0;
        }

        using NativeName = std::basic_string_view<fs::path::value_type>;

        /** The last part of a path, without copying it. */
        NativeName fileNameOf (const fs::path& path)
        {
            // The result is a view into the path and must not outlive it. For "/a/b.zvrp" the last
            // separator is at index 2, so the view starts at 3 and reads "b.zvrp".
            const NativeName full (path.native());
            const auto separator = full.find_last_of (fs::path::preferred_separator);
            return separator == NativeName::npos ? full : full.substr (separator + 1);
        }

        /** The name as JUCE text, or nothing when that text would not lead back to the same file. */
        std::optional<juce::String> nameOf (NativeName native)
        {
#if JUCE_WINDOWS
            // JUCE converts the UTF-16 name to its own encoding. A name with an unpaired surrogate
            // does not survive that, so the text is converted back and compared.
            const juce::String text (native.data(), native.size());
            if (std::wstring_view (text.toWideCharPointer()) != native)
                return std::nullopt;
#else
            if (! juce::CharPointer_UTF8::isValidString (native.data(), (int) native.size()))
                return std::nullopt;
            const auto text = juce::String::fromUTF8 (native.data(), (int) native.size());
            // The sizes are compared first, so memcmp cannot read past the end of the shorter
            // text.
            if (text.getNumBytesAsUTF8() != native.size() || std::memcmp (text.toRawUTF8(), native.data(), native.size()) != 0)
                return std::nullopt;
#endif
            return text;
        }

        /** The name with every code that is not plain ASCII as "?": enough to match an extension. */
        juce::String readablePartOf (NativeName name)
        {
            juce::String text;
            for (const auto c : name)
            {
                const auto code = static_cast<std::make_unsigned_t<fs::path::value_type>> (c);
                text += (code > 0 && code < 0x80) ? (juce::juce_wchar) code : (juce::juce_wchar) '?';
            }
            return text;
        }

        fs::path pathOf (const juce::String& path)
        {
#if JUCE_WINDOWS
            return fs::path (path.toWideCharPointer());
#else
            return fs::path (path.toStdString());
#endif
        }

        /** The file of that name in the folder, taken as it stands: getChildFile would read a leading "~"
            or ".." as a path of its own. */
        juce::File childOf (const juce::File& folder, const juce::String& name)
        {
            return juce::File (juce::File::addTrailingSeparator (folder.getFullPathName()) + name);
        }

        // Resolves links and relative parts. The result is empty when the path does not exist,
        // cannot be resolved or cannot be named in JUCE, and callers take empty as a folder to
        // leave alone.
        juce::String canonicalPathOf (const fs::path& path)
        {
            std::error_code error;
            const auto canonical = fs::canonical (path, error);
            if (error)
                return {};
            return nameOf (NativeName (canonical.native())).value_or (juce::String());
        }

        bool isWithin (const juce::String& path, const juce::String& folder)
        {
            const auto sensitive = juce::File::areFileNamesCaseSensitive();
            const auto separator = juce::File::getSeparatorString();
            // The separator keeps "/presets2" from counting as inside "/presets". A root such as
            // "/" already ends in one and gets no second. A folder counts as within itself.
            const auto prefix = folder.endsWith (separator) ? folder : folder + separator;
            return sensitive ? (path == folder || path.startsWith (prefix))
                             : (path.equalsIgnoreCase (folder) || path.startsWithIgnoreCase (prefix));
        }

        /** What a followed link's tree may still spend; each link's tree also spends its parents'. */
        struct Allowance
        {
            int read = 0, listed = 0, folders = 0;
            // Shared, because several queued folders of one linked tree draw on the same counters;
            // the chain lives as long as any of them does.
            std::shared_ptr<Allowance> parent;

            // Tests one counter, chosen by member pointer, along the whole chain. A null chain,
            // meaning no link was followed, sets no limit of its own.
            static bool can (const Allowance* a, int Allowance::*what)
            {
                for (; a != nullptr; a = a->parent.get())
                    if (a->*what <= 0)
                        return false;
                return true;
            }

            // Does not test anything, so counters can fall below zero; the checks therefore use <=
            // 0 and not == 0.
            static void spend (Allowance* a, int Allowance::*what)
            {
                for (; a != nullptr; a = a->parent.get())
                    --(a->*what);
            }
        };

        class FolderScanner
        {
        public:
            // Negative limits count as zero, but at least one folder is allowed, so that the root
            // itself can be opened.
            FolderScanner (const juce::String& pattern, const Menu::ScanOptions& optionsToUse, const juce::StringArray& otherRootsToUse)
                : filePattern (pattern),
                  options (optionsToUse),
                  budget { std::max (0, optionsToUse.maximumRead), std::max (0, optionsToUse.maximumListed), std::max (1, optionsToUse.maximumFolders), nullptr }
            {
                // An empty root has to be dropped: isWithin would turn it into the bare separator
                // as prefix, and on systems whose paths start with one, no link would be followed
                // any more.
                for (const auto& other : otherRootsToUse)
                    if (other.isNotEmpty())
                        otherRoots.add (other);

                // "*.zvrp": most entries of a large tree are told apart by their last bytes alone.
                const auto rest = pattern.substring (1);
                // sizeInBytes counts the closing null, so the sizes agree only for plain ASCII:
                // ".zvrp" has 5 characters and 6 bytes. Any other pattern leaves literalSuffix
                // empty and takes the slower wildcard match.
                if (pattern.startsWithChar ('*') && ! rest.containsAnyOf ("*?") && rest.isNotEmpty() && rest.toUTF8().sizeInBytes() == (size_t) rest.length() + 1)
                    literalSuffix = rest.toStdString();
            }

            // Meant for one call per scanner, since the budget, the visited set and the flags are
            // not reset.
            ScanResult scan (const juce::File& folder)
            {
                ScanResult result;
                const auto rootPath = pathOf (folder.getFullPathName());
                rootCanonical = canonicalPathOf (rootPath);
                if (rootCanonical.isEmpty())
                    return result;

                result.root = std::make_unique<ScannedFolder>();
                result.root->folder = folder;
                visited.insert (rootCanonical);

                std::deque<Pending> queue;
                // The root has depth 0 and no allowance, so it is bound by the overall budget
                // alone.
                queue.push_back ({ rootPath, result.root.get(), rootCanonical, 0, nullptr });

                // Breadth first: every folder of one depth is read before any of the next.
                while (! queue.empty() && ! stopped)
                {
                    auto pending = std::move (queue.front());
                    queue.pop_front();

                    // Opening a folder costs more than reading a name: a tree of many small folders is cut too.
                    if (! canOpen (pending))
                    {
                        cutShort = true;
                        // An exhausted overall budget ends the scan. If just a link's share is
                        // used up, this folder is skipped and the rest of the queue goes on.
                        stopped = budget.folders <= 0;
                        continue;
                    }
                    --budget.folders;
                    Allowance::spend (pending.allowance.get(), &Allowance::folders);

                    read (pending, queue, pending.out == result.root.get());
                }

                result.cutShort = cutShort;
                result.unreadableNames = unreadableNames;
                return result;
            }

        private:
            // A folder waiting to be read. The path is the one to open, possibly through a link,
            // while canonical is where it really lies; out points into the result tree and owns
            // nothing.
            struct Pending
            {
                fs::path path;
                ScannedFolder* out;
                juce::String canonical;
                int depth;
                std::shared_ptr<Allowance> allowance;
            };

            struct Entry
            {
                juce::String name;
                // Filled for folders, which are opened later; files are listed by name and leave
                // it empty.
                fs::path path;
                bool isLink;
            };

            bool matches (const juce::String& name) const
            {
                return name.matchesWildcard (filePattern, ! juce::File::areFileNamesCaseSensitive());
            }

            bool matches (NativeName name) const
            {
                // A name that JUCE cannot hold is matched in its "?" form, so that read() can
                // still count it as a preset that is not listed.
                if (literalSuffix.empty())
                    return matches (nameOf (name).value_or (readablePartOf (name)));

                if (name.size() < literalSuffix.size())
                    return false;

                const auto ignoreCase = ! juce::File::areFileNamesCaseSensitive();
                const auto tail = name.substr (name.size() - literalSuffix.size());
                for (size_t i = 0; i < literalSuffix.size(); ++i)
                {
                    const auto code = static_cast<std::make_unsigned_t<fs::path::value_type>> (tail[i]);
                    const auto expected = static_cast<unsigned char> (literalSuffix[i]);
                    // Codes from 0x80 up are refused before tolower sees them, as it is defined
                    // just for values that fit an unsigned char and Windows names have wider
                    // codes.
                    if (code >= 0x80 || (ignoreCase ? std::tolower ((int) code) != std::tolower ((int) expected) : code != expected))
                        return false;
                }
                return true;
            }

            // Both the overall budget and, inside a linked tree, every share up the chain must
            // have something left.
            bool canRead (const Pending& pending) const { return Allowance::can (&budget, &Allowance::read) && Allowance::can (pending.allowance.get(), &Allowance::read); }
            bool canList (const Pending& pending) const { return Allowance::can (&budget, &Allowance::listed) && Allowance::can (pending.allowance.get(), &Allowance::listed); }
            bool canOpen (const Pending& pending) const { return Allowance::can (&budget, &Allowance::folders) && Allowance::can (pending.allowance.get(), &Allowance::folders); }

            void read (const Pending& pending, std::deque<Pending>& queue, bool isRoot)
            {
                std::vector<Entry> files, folders;
                // Tells listFiles whether the limit ended the reading early, in which case the
                // default preset may exist without having been seen.
                auto readInFull = true;
                std::error_code error;
                // With this option a folder without read permission looks empty instead of giving
                // an error. The error-code forms here and in increment() keep the loop from
                // throwing; on an error the entries read so far are used.
                fs::directory_iterator it (pending.path, fs::directory_options::skip_permission_denied, error);

                for (; ! error && it != fs::directory_iterator(); it.increment (error))
                {
                    if (! canRead (pending))
                    {
                        readInFull = false;
                        cutShort = true;
                        // Leaving the loop does not drop what was read: the files collected up to
                        // here are still listed below.
                        stopped = budget.read <= 0;
                        break;
                    }
                    // Each entry costs one read, whether or not it is hidden or matches, so a
                    // folder full of other files is limited as well.
                    --budget.read;
                    Allowance::spend (pending.allowance.get(), &Allowance::read);

                    const auto& entry = *it;
                    const auto native = fileNameOf (entry.path());
                    if (native.empty() || native.front() == '.') // our atomic writes leave hidden temporaries
                        continue;

                    // A failed look answers false to each question. A dangling link is thus
                    // neither a folder nor a regular file and is dropped, while a link to a folder
                    // counts as a folder.
                    std::error_code typeError;
                    const auto isLink = entry.is_symlink (typeError);
                    // The directory gives the type of anything but a link without a further look.
                    const auto isFolder = entry.is_directory (typeError);
                    // Tested on the native name before any conversion, which spares most files of
                    // a large tree that work. Folders pass whatever they are called.
                    if (! isFolder && ! matches (native))
                        continue;

                    const auto name = nameOf (native);
                    if (! name.has_value())
                    {
                        // JUCE cannot name it, so nothing could open it: say so instead of hiding it.
                        ++unreadableNames;
                        continue;
                    }

                    if (isFolder)
                        folders.push_back ({ *name, entry.path(), isLink });
                    else if (entry.is_regular_file (typeError))
                        files.push_back ({ *name, {}, isLink });
                }

                // This order is the order of the submenus and also decides which folder gets to
                // use the limits first.
                std::sort (folders.begin(), folders.end(), [] (const Entry& a, const Entry& b) { return a.name.compareIgnoreCase (b.name) < 0; });

                // Files go first, so a folder's own presets take their places before those of its
                // subfolders.
                listFiles (pending, files, isRoot, readInFull);
                queueFolders (pending, folders, queue);
            }

            /** Lists the first files by name that the limits allow, and the default preset whatever they allow. */
            void listFiles (const Pending& pending, std::vector<Entry>& files, bool isRoot, bool readInFull)
            {
                const auto& folder = pending.out->folder;
                const auto& reserved = options.alwaysListed;
                // The default preset gets its special place only if it lies directly in the root
                // folder.
                const auto reservedHere = isRoot && reserved != juce::File() && reserved.getParentDirectory() == folder;
                const auto reservedName = reservedHere ? reserved.getFileName() : juce::String();

                auto reservedFound = false;
                if (reservedHere)
                {
                    const auto found = std::find_if (files.begin(), files.end(), [&] (const Entry& entry) {
                        return juce::File::areFileNamesCaseSensitive() ? entry.name == reservedName : entry.name.equalsIgnoreCase (reservedName);
                    });
                    if (found != files.end())
                    {
                        reservedFound = true;
                        // Taken out so that the limit cannot cut it off and it is not listed
                        // twice; it is added back below.
                        files.erase (found);
                    }
                }

                // The places left are the smallest of the budget and all shares. With 100 places
                // and 150 files including the default preset, 149 remain after the erase, 99 of
                // them are shown and the default preset makes 100. With no places left, the clamp
                // turns -1 into 0.
                auto places = budget.listed;
                for (auto* a = pending.allowance.get(); a != nullptr; a = a->parent.get())
                    places = std::min (places, a->listed);
                // The default preset takes the last place when the folder has more than fit.
                const auto shown = (size_t) std::clamp (places - (reservedFound ? 1 : 0), 0, (int) files.size());
                if (shown < files.size())
                    cutShort = true;

                // Only the files that are shown need their order.
                const auto byName = [] (const Entry& a, const Entry& b) { return a.name.compareIgnoreCase (b.name) < 0; };
                std::partial_sort (files.begin(), files.begin() + (std::ptrdiff_t) shown, files.end(), byName);

                for (size_t i = 0; i < shown; ++i)
                {
                    const auto file = childOf (folder, files[i].name);
#if ! JUCE_LINUX
                    // On Linux hidden means a leading dot, which read() has dropped already;
                    // elsewhere an attribute can hide a file, and asking for the shown files alone
                    // keeps the number of queries small.
                    if (file.isHidden())
                        continue;
#endif
                    add (pending, file);
                }

                // A root that was not read in full may not have shown the default preset at all.
                if (reservedFound || (reservedHere && ! readInFull && matches (reservedName) && File::isRegularFile (reserved)))
                {
                    // Added without asking for a free place, so the listed counter may go to -1.
                    // The path from the options is used, not the spelling found on disk, and the
                    // sort then moves it to its place by name.
                    add (pending, reserved);
                    std::sort (pending.out->files.begin(), pending.out->files.end(), comesBefore);
                }

                // Once the list is full, the first preset that does not fit ends the scan.
                if (cutShort && budget.listed <= 0)
                    stopped = true;
            }

            void add (const Pending& pending, const juce::File& file)
            {
                pending.out->files.add (file);
                --budget.listed;
                Allowance::spend (pending.allowance.get(), &Allowance::listed);
            }

            void queueFolders (const Pending& pending, const std::vector<Entry>& folders, std::deque<Pending>& queue)
            {
                // With a maximumDepth of 0 the root alone is read; with 2, folders at depth 2 are
                // read but theirs are not queued.
                if (pending.depth + 1 > options.maximumDepth)
                    return;

                const auto count = (int) folders.size();
                for (const auto& entry : folders)
                {
                    // The parent's canonical path is resolved already, so for a real folder adding
                    // the name is enough and saves a file system call. A link has to be resolved.
                    auto canonical = entry.isLink ? canonicalPathOf (entry.path)
                                                  : juce::File::addTrailingSeparator (pending.canonical) + entry.name;
                    // Empty means a link that leads nowhere usable. Skipping visited folders keeps
                    // a tree from being listed twice and breaks link cycles.
                    if (canonical.isEmpty() || visited.count (canonical) != 0)
                        continue;

                    auto allowance = pending.allowance;
                    if (entry.isLink)
                    {
                        if (! mayFollow (canonical))
                            continue;

                        // A linked tree may hold anything (a whole disk): it gets its share of what is left.
                        const auto share = [&] (int Allowance::*what) {
                            // With 1000 reads left and 4 folders here, each link may spend 250.
                            // The division counts all folders, not just links, so the others keep
                            // something too; count is at least 1 inside this loop, and the result
                            // is never below 1.
                            auto left = budget.*what;
                            for (auto* a = pending.allowance.get(); a != nullptr; a = a->parent.get())
                                left = std::min (left, a->*what);
                            return std::max (1, left / count);
                        };
                        // The current allowance becomes the parent, so a link inside a linked tree
                        // cannot spend more than the outer link has.
                        allowance = std::make_shared<Allowance> (Allowance { share (&Allowance::read), share (&Allowance::listed), share (&Allowance::folders), pending.allowance });
                        followed.add (canonical);
                    }

                    // Marked when queued, not when read, so another path to the same folder is
                    // refused while this one still waits.
                    visited.insert (canonical);
                    auto sub = std::make_unique<ScannedFolder>();
                    // Built from the path the user sees, not the canonical one, so a linked tree
                    // appears under the link's name and place.
                    sub->folder = childOf (pending.out->folder, entry.name);
                    auto* out = sub.get();
                    pending.out->subFolders.push_back (std::move (sub));
                    queue.push_back ({ entry.path, out, canonical, pending.depth + 1, std::move (allowance) });
                }
            }

            /** A link is followed only out of the preset folders, to a tree not scanned yet. */
            bool mayFollow (const juce::String& target) const
            {
                auto roots = otherRoots;
                roots.add (rootCanonical);
                // Both directions matter: a target inside a preset folder would be listed twice,
                // and a target that contains one would bring the whole folder in again.
                for (const auto& root : roots)
                    if (isWithin (target, root) || isWithin (root, target))
                        return false;

                // The same for earlier links: once "/a" is followed, links to "/a/b" and to "/"
                // are refused.
                for (const auto& earlier : followed)
                    if (isWithin (target, earlier) || isWithin (earlier, target))
                        return false;

                return true;
            }

            const juce::String filePattern;
            std::string literalSuffix; // of a pattern "*" + plain ASCII text; empty for any other
            const Menu::ScanOptions options;
            // Both hold canonical paths, as isWithin compares plain text.
            juce::StringArray otherRoots, followed;
            juce::String rootCanonical;
            std::set<juce::String> visited;
            Allowance budget;
            // cutShort records that something was left out and leads to the note in the menu;
            // stopped ends the whole scan.
            bool cutShort = false, stopped = false;
            int unreadableNames = 0;
        };

        // Looks through all depths, so a folder whose files lie further down still gets its
        // submenu.
        bool holdsFiles (const ScannedFolder& folder)
        {
            if (! folder.files.isEmpty())
                return true;
            for (const auto& sub : folder.subFolders)
                if (holdsFiles (*sub))
                    return true;
            return false;
        }

        void fillMenu (const ScannedFolder& folder, int& runningID, juce::PopupMenu& menu, juce::Array<juce::File>& allFiles, std::map<int, juce::File>* itemFiles)
        {
            for (const auto& subFolder : folder.subFolders)
            {
                if (! holdsFiles (*subFolder))
                    continue;

                // Each submenu uses up one number, so IDs are unique but not gapless. Starting at
                // 1, a subfolder with two files gives them 2 and 3, and a file beside that
                // subfolder gets 4.
                ++runningID;
                juce::PopupMenu subMenu;
                fillMenu (*subFolder, runningID, subMenu, allFiles, itemFiles);
                menu.addSubMenu (subFolder->folder.getFileNameWithoutExtension(), subMenu, true);
            }

            for (const auto& file : folder.files)
            {
                // Two presets in different folders may share a name; the ID is what leads to the
                // right file.
                if (itemFiles != nullptr)
                    (*itemFiles)[runningID] = file;
                menu.addItem (runningID++, file.getFileNameWithoutExtension(), true, false);
                allFiles.add (file);
            }
        }

        juce::Array<juce::File> addFilesOf (int& runningID,
                                            juce::PopupMenu* menu,
                                            const juce::File& folder,
                                            const juce::String& filePattern,
                                            std::map<int, juce::File>* itemFiles,
                                            const Menu::ScanOptions& options,
                                            const juce::File& otherRoot)
        {
            juce::Array<juce::File> result;
            // Cleared before the folder is checked, so a missing folder leaves an empty menu and
            // not the previous list.
            if (menu != nullptr)
                menu->clear();

            if (folder.getFullPathName().isEmpty() || ! folder.isDirectory())
                return result;

            // Resolved because the scanner compares canonical paths; it stays empty when that
            // folder does not exist.
            const auto otherCanonical = otherRoot.getFullPathName().isNotEmpty() && otherRoot.isDirectory()
                                            ? canonicalPathOf (pathOf (otherRoot.getFullPathName()))
                                            : juce::String();
            FolderScanner scanner (filePattern, options, { otherCanonical });
            const auto scanned = scanner.scan (folder);
            if (scanned.root == nullptr)
                return result;

            // fillMenu also collects the file list, so it runs even when the caller wants no menu.
            juce::PopupMenu scratch;
            auto& target = menu != nullptr ? *menu : scratch;
            fillMenu (*scanned.root, runningID, target, result, itemFiles);

            // Section headers take no item ID, so stepping and the item count pass them by.
            if (scanned.cutShort)
                target.addSectionHeader (Menu::listCutShortNote());
            if (scanned.unreadableNames > 0)
                target.addSectionHeader (Menu::unreadableNamesNote (scanned.unreadableNames));

            // Sorted by full path, whereas the menu puts subfolders before files. A position in
            // this array therefore says nothing about an item ID; itemFiles gives that link.
            std::sort (result.begin(), result.end(), comesBefore);
            return result;
        }

        /** The text on one line, cut with an ellipsis where its item would be wider than maximumWidth. */
        juce::String fittedName (const juce::String& text, juce::LookAndFeel& lf, const juce::PopupMenu::Options& options, int maximumWidth)
        {
            const auto line = String::toSingleLine (text);
            // Measures through the look and feel, so its font and margins count as they will in
            // the shown menu.
            const auto widthOf = [&] (const juce::String& candidate) {
                int width = 0, height = 0;
                lf.getIdealPopupMenuItemSizeWithOptions (candidate, false, options.getStandardItemHeight(), width, height, options);
                return width;
            };

            if (widthOf (line) <= maximumWidth)
                return line;

            const auto ellipsis = juce::String::charToString ((juce::juce_wchar) 0x2026);
            // Binary search between a length that fits and one that is too long. If 12 of 20
            // characters fit, the bounds go from 0 and 20 to 10 and 20, 10 and 15, 12 and 15, then
            // 12 and 13. A length of 0 is taken to fit unmeasured, so a very narrow box shows the
            // ellipsis alone.
            int fits = 0, tooLong = line.length();
            while (tooLong - fits > 1)
            {
                const auto middle = (fits + tooLong) / 2;
                (widthOf (line.substring (0, middle).trimEnd() + ellipsis) <= maximumWidth ? fits : tooLong) = middle;
            }
            return line.substring (0, fits).trimEnd() + ellipsis;
        }

        juce::PopupMenu oneLineCopyOf (const juce::PopupMenu& source, int selectedID, juce::LookAndFeel& lf, const juce::PopupMenu::Options& options, int maximumWidth)
        {
            juce::PopupMenu copy;
            // The iterator stays on this level, because submenus are copied by the recursive call.
            for (juce::PopupMenu::MenuItemIterator items (source, false); items.next();)
            {
                // A copy, so the source menu keeps its full texts; findItemId and the box's value
                // depend on them.
                auto item = items.getItem();
                if (item.subMenu != nullptr)
                    item.subMenu = std::make_unique<juce::PopupMenu> (oneLineCopyOf (*item.subMenu, selectedID, lf, options, maximumWidth));
                // Headers and submenus have the ID 0 and must not be ticked when nothing is
                // selected, as the selected ID is 0 then too.
                if (item.itemID != 0)
                    item.isTicked = item.itemID == selectedID;
                if (! item.isSeparator)
                    item.text = fittedName (item.text, lf, options, maximumWidth);
                copy.addItem (std::move (item));
            }
            return copy;
        }

        /** Shows each item on one line no wider than the box. The items keep their texts: a preset's
            text is its name, the box's value and the file it saves to, and may hold line breaks or run
            to any length. */
        class OneLineComboBox : public juce::ComboBox
        {
        public:
            OneLineComboBox() : juce::ComboBox (juce::String()) {}

            void showPopup() override
            {
                // juce::ComboBox keeps its label private, but the look and feel needs it for the
                // menu options, so it is looked up among the children. Without one the standard
                // pop-up is shown.
                juce::Label* label = nullptr;
                for (auto* child : getChildren())
                    if (label == nullptr)
                        label = dynamic_cast<juce::Label*> (child);
                if (label == nullptr)
                {
                    juce::ComboBox::showPopup();
                    return;
                }

                // As juce::ComboBox shows it, with every text fitted.
                auto& lf = getLookAndFeel();
                const auto options = lf.getOptionsForComboBoxPopupMenu (*this, *label);
                juce::PopupMenu menu;
                if (getRootMenu()->getNumItems() > 0)
                    menu = oneLineCopyOf (*getRootMenu(), getSelectedId(), lf, options, getWidth() - 2 * lf.getPopupMenuBorderSizeWithOptions (options));
                else
                    menu.addItem (1, getTextWhenNoChoicesAvailable(), false, false);

                menu.setLookAndFeel (&lf);
                // forComponent holds the box weakly and passes null when it was deleted while the
                // menu was open.
                menu.showMenuAsync (options, juce::ModalCallbackFunction::forComponent (popupFinished, this));
            }

        private:
            static void popupFinished (int result, OneLineComboBox* box)
            {
                if (box == nullptr)
                    return;
                // Tells the box that its menu is closed before the choice is applied. A result of
                // 0 means dismissed and keeps the selection.
                box->hidePopup();
                if (result != 0)
                    box->setSelectedId (result);
            }
        };
    } // namespace

    juce::String Menu::listCutShortNote()
    {
        return "Too many files: the list is cut short";
    }

    juce::String Menu::unreadableNamesNote (int count)
    {
        return "Not listed: " + juce::String (count) + (count == 1 ? " name that cannot be read" : " names that cannot be read");
    }

    juce::Array<juce::File> Menu::addFiles (int& runningID,
                                            juce::PopupMenu* menu,
                                            const juce::File& folder,
                                            const juce::String& filePattern,
                                            std::map<int, juce::File>* itemFiles,
                                            const ScanOptions& options)
    {
        // Without a second preset folder, links are checked against the scanned folder and earlier
        // links alone.
        return addFilesOf (runningID, menu, folder, filePattern, itemFiles, options, {});
    }

    //==============================================================================
    ComboBox::ComboBox (juce::StringRef componentID, const juce::var& startValue, std::initializer_list<std::unique_ptr<juce::Button>> buttonsToUse)
        : zeltra::Component (componentID),
          value (startValue)
    {
        // The list's elements are const only so that they can be copied; each pointer is taken over once.
        for (const auto& button : buttonsToUse)
            if (buttons.size() < 2)
                buttons.add (std::move (const_cast<std::unique_ptr<juce::Button>&> (button)));

        // Fills up to the two buttons that the rest of the class indexes directly. An arrow
        // direction of 0.75 points up and 0.25 down, so a missing first button becomes "up" and a
        // missing second one "down".
        while (buttons.size() < 2)
            buttons.add (std::make_unique<juce::ArrowButton> (juce::String(), buttons.empty() ? 0.75f : 0.25f, juce::Colours::grey));

        comboBox = std::make_unique<OneLineComboBox>();
        comboBox->setJustificationType (juce::Justification::centred);
        comboBox->setVisible (true);
        addAndMakeVisible (*comboBox);
        // With nested children included, a press on the box's label also reaches mouseDown.
        comboBox->addMouseListener (this, true);

        buttons.forEach ([this] (juce::Button& button) { addAndMakeVisible (button); });

        buttons[0].onClick = [this] { invokeCatching ([this] { step (-1); }); };
        buttons[1].onClick = [this] { invokeCatching ([this] { step (1); }); };
        comboBox->onChange = [this] { invokeCatching ([this] { comboBoxChanged(); }); };
        value.addListener (this);
    }

    ComboBox::~ComboBox()
    {
        value.removeListener (this);
        comboBox->removeMouseListener (this);
    }

    // Searches submenus too and returns the first match in menu order, or 0 when there is none,
    // which setSelectedId takes as no selection.
    int ComboBox::findItemId (const juce::ComboBox& box, const juce::String& text, bool ignoringCase)
    {
        for (juce::PopupMenu::MenuItemIterator items (*box.getRootMenu(), true); items.next();)
        {
            const auto& item = items.getItem();
            // Skips separators, headers and submenus, whose text could equal a preset's name.
            if (item.itemID != 0 && item.subMenu == nullptr && (ignoringCase ? item.text.equalsIgnoreCase (text) : item.text == text))
                return item.itemID;
        }
        return 0;
    }

    void ComboBox::valueChanged (juce::Value&)
    {
        invokeCatching ([this] { followValue(); });
    }

    void ComboBox::followValue()
    {
        // The item's own change set the value already.
        const auto text = value.toString();
        // Searching again by text could jump to another preset of the same name in an earlier
        // folder, so a selection that already shows the text is kept. Text shown without a
        // selected item is looked up anew.
        if (comboBox->getText() == text && (text.isEmpty() || comboBox->getSelectedId() != 0))
            return;

        const auto exactly = getComponentID() == Identifier<juce::String>::preset;
        // Sends no notification, as onChange would write the box's text back into the value. If no
        // item matches, the box shows nothing while the value keeps its text.
        comboBox->setSelectedId (findItemId (*comboBox, text, ! exactly), juce::dontSendNotification);
        updateButtons();
    }

    void ComboBox::mouseDown (const juce::MouseEvent&)
    {
        refreshComboBoxItems();
    }

    void ComboBox::resized()
    {
        const auto w = getWidth(), h = getHeight();
        const auto bw = std::min (w, h / 2);
        // The second button takes what the first leaves, so odd heights lose no pixel: at 200 by
        // 31 the buttons are 15 wide, 15 and 16 high, and the box gets 185.
        buttons[0].setBounds (w - bw, 0, bw, h / 2);
        buttons[1].setBounds (w - bw, h / 2, bw, h - h / 2);
        comboBox->setBounds (0, 0, w - bw, h);
    }

    void ComboBox::comboBoxChanged()
    {
        // Set before the handler runs, so that onValueChange reads the new value.
        value = comboBox->getText();

        if (onValueChange)
            onValueChange();

        // Done last, because the handler may have changed the items or the selection.
        updateButtons();
    }

    void ComboBox::updateButtons()
    {
        // The index is -1 without a selection, which disables both buttons. Of three items, the
        // first enables just the second button and the last just the first.
        const auto index = comboBox->getSelectedItemIndex();
        buttons[0].setEnabled (index > 0);
        buttons[1].setEnabled (index >= 0 && index < comboBox->getNumItems() - 1);
    }

    void ComboBox::step (int direction)
    {
        // The files may have changed since the last look, so the index is read after the refresh
        // and not before.
        refreshComboBoxItems();

        // Without a selection there is nothing to step from: the shown name and its state stay.
        const auto index = comboBox->getSelectedItemIndex();
        if (index < 0)
        {
            updateButtons();
            return;
        }

        // At either end the target falls outside the list, for example 0 - 1 = -1, and the
        // selection stays.
        const auto target = index + direction;
        if (target >= 0 && target < comboBox->getNumItems())
            comboBox->setSelectedId (comboBox->getItemId (target), juce::sendNotificationAsync);

        // The selection's own notification comes later; this call makes the value and the buttons
        // right by the time step() returns.
        comboBoxChanged();
    }

    void ComboBox::setSelectedId (int itemID, juce::NotificationType notification)
    {
        comboBox->setSelectedId (itemID, notification);
        // The box reports 0 for an ID it has no item for, so an unknown ID and 0 itself both leave
        // an empty value.
        value = comboBox->getSelectedId() == itemID && itemID != 0 ? comboBox->getText() : juce::String();
    }

    juce::Array<juce::File> ComboBox::addPresetsToComboBox (juce::ComboBox* box,
                                                            const juce::File& factoryFolder,
                                                            const juce::File& userFolder,
                                                            juce::StringRef filePattern,
                                                            std::map<int, juce::File>* itemFiles,
                                                            const Menu::ScanOptions& options)
    {
        if (box == nullptr)
            return {};

        // Entries of an earlier fill would otherwise lead from reused IDs to the wrong files.
        if (itemFiles != nullptr)
            itemFiles->clear();

        // Item IDs start at 1 because 0 stands for no selection.
        int runningID = 1;
        // Filling the root menu directly leaves the box's selection and text alone and sends no
        // change.
        auto* root = box->getRootMenu();
        auto files = addFilesOf (runningID, root, factoryFolder, filePattern, itemFiles, options, userFolder);

        juce::PopupMenu userMenu;
        // Carries on with the same running ID, so user items cannot share an ID with factory
        // items. The scan gets fresh limits, and each folder is the other's forbidden link target.
        const auto userFiles = addFilesOf (runningID, &userMenu, userFolder, filePattern, itemFiles, options, factoryFolder);
        // A user folder whose scan found nothing but a note still shows it.
        if (userMenu.getNumItems() > 0)
        {
            root->addSeparator();
            root->addSubMenu ("User Presets", userMenu, true);
        }

        // User files follow the factory files; each part is sorted, the whole is not.
        files.addArray (userFiles);
        return files;
    }
} // namespace zeltra
