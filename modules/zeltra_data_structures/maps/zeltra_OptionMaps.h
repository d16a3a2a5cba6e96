#pragma once

namespace zeltra::Map
{
    /** The editor's appearance: 1 "LIGHT", 2 "DARK", 3 "DESKTOP" (follows the desktop); default "LIGHT". */
    struct Appearance : public Instance
    {
        Appearance()
        {
            map.emplace (1, Identifier<juce::String>::light);
            map.emplace (2, Identifier<juce::String>::dark);
            map.emplace (3, Identifier<juce::String>::desktop.toUpperCase());
        }

        static const Appearance& instance()
        {
            static const Appearance appearance;
            return appearance;
        }

        using Instance::get;

        /** The name of a code; throws std::out_of_range for a code the map does not hold. */
        static juce::String get (int code)
        {
            return instance().nameOf (code);
        }
    };

    /** 1 "LANDSCAPE", 2 "PORTRAIT"; default "LANDSCAPE". */
    struct Orientation : public Instance
    {
        Orientation()
        {
            map.emplace (1, Identifier<juce::String>::landscape);
            map.emplace (2, Identifier<juce::String>::portrait);
        }

        static const Orientation& instance()
        {
            static const Orientation orientation;
            return orientation;
        }
    };

    /** The five size steps, 1 "MINI" to 5 "HUGE"; default "MEDIUM". */
    struct UIscale : public Instance
    {
        UIscale()
        {
            map.emplace (1, "MINI");
            map.emplace (2, "SMALL");
            map.emplace (3, "MEDIUM");
            map.emplace (4, "LARGE");
            map.emplace (5, "HUGE");
        }

        juce::String getDefaultValue() const override
        {
            return nameOf (3);
        }

        static const UIscale& instance()
        {
            static const UIscale uiScale;
            return uiScale;
        }
    };

    /** The two compare pages, 0 "A" and 1 "B", after which the state's page nodes are named.
        Code 0 cannot be a menu item ID, so this map is never offered as a menu. */
    struct Page : public Instance
    {
        Page()
        {
            map.emplace (0, Identifier<juce::String>::A);
            map.emplace (1, Identifier<juce::String>::B);
        }

        static const Page& instance()
        {
            static const Page page;
            return page;
        }
    };

    /** The preset menu's actions; the menu puts a separator after codes 2, 4 and 5. */
    class Action : public Instance
    {
    public:
        Action()
        {
            map.emplace (1, "Save Preset");
            map.emplace (2, "Save Preset As...");
            map.emplace (3, "Go to Preset Folder");
            map.emplace (4, "User Manual");
            map.emplace (5, "Visit Zeltra");
        }

        juce::PopupMenu getMenu (bool upperCase) const override
        {
            juce::PopupMenu menu;

            for (const auto& [code, name] : map)
            {
                menu.addItem (code, upperCase ? name.toUpperCase() : name);

                if (const auto action = get (name); action == 2 || action == 4 || action == 5)
                    menu.addSeparator();
            }

            return menu;
        }

        static const Action& instance()
        {
            static const Action action;
            return action;
        }
    };
} // namespace zeltra::Map
