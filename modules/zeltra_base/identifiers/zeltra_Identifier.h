/*
 * Turns string literals into named constants of the string type given as template argument, so a
 * misspelt name fails to compile instead of failing a lookup at run time. Each T has its own
 * separate set of objects, and a member is instantiated only for a T it is used with. Because
 * these are statics of a template, their initialisation order is not fixed, not even between two
 * members in one unit. Renaming a member touches only C++ code, while editing a literal changes
 * the text in every form at once.
 */
#pragma once

// Some Windows headers define "interface" as a macro; the member of that name must still compile.
#pragma push_macro("interface")
#undef interface

namespace zeltra
{
    /** The fixed texts that every module shares, in the form a caller needs: T is juce::Identifier,
        juce::String or juce::StringRef, and each member holds the same text in every form.

        Members are inline statics, so each exists once in the library however many units read it.
        No load-time initialiser may read them from another unit; derive texts at run time instead.
    */
    template <typename T>
    struct Identifier
    {
        // No object is ever made: members are read as Identifier<T>::name, and T must be
        // constructible from a string literal. A juce::StringRef keeps only a pointer to the
        // characters, which holds here because a literal lives as long as the program.
        // juce::String expects plain ASCII from a char literal, so a new text with other
        // characters would trip its assertion.
        Identifier() = delete;

        // Elements of the parameter description
        static inline const T attribute { "ATTRIBUTE" };
        // juce::Identifier pools its texts and compares them by address, and case counts:
        // "PRODUCT" and "product" are two different identifiers.
        static inline const T product { "PRODUCT" };
        static inline const T preset { "PRESET" };
        static inline const T parameter { "PARAMETER" };
        // A text of its own, not a short form that also matches "PARAMETER".
        static inline const T param { "PARAM" };

        // Attributes of the parameter description
        static inline const T name { "name" };
        static inline const T version { "version" };
        static inline const T website { "website" };
        // Holds the word itself, not a blank character, unlike ScrambledText::whitespace.
        static inline const T whitespace { "whitespace" };
        static inline const T extension { "extension" };
        // Capitalised because default is a C++ keyword; the text stays lower case.
        static inline const T Default { "default" };
        static inline const T group { "group" };
        static inline const T type { "type" };
        // The min and max macros of the Windows headers take arguments, so they expand only before
        // an opening parenthesis and these two names need no undef.
        static inline const T min { "min" };
        static inline const T max { "max" };
        static inline const T interval { "interval" };
        static inline const T taper { "taper" };
        static inline const T dB { "dB" };
        static inline const T centre { "centre" };
        static inline const T unit { "unit" };
        static inline const T minLabel { "minLabel" };
        static inline const T maxLabel { "maxLabel" };
        static inline const T choices { "choices" };
        static inline const T versionHint { "versionHint" };

        // Parameter groups and types
        static inline const T master { "MASTER" };
        // float, bool and int are C++ keywords, so these members carry other names than their
        // texts.
        static inline const T floatingPoint { "float" };
        static inline const T boolean { "bool" };
        static inline const T choice { "choice" };
        static inline const T integer { "int" };

        // Tapers
        static inline const T linear { "linear" };
        static inline const T skew { "skew" };
        // The number is only part of the text. The set runs from 1 to 5 and then in steps of five
        // from 10 to 45, so a text such as "log12" has no member here.
        static inline const T log1 { "log1" };
        static inline const T log2 { "log2" };
        static inline const T log3 { "log3" };
        static inline const T log4 { "log4" };
        static inline const T log5 { "log5" };
        static inline const T log10 { "log10" };
        static inline const T log15 { "log15" };
        static inline const T log20 { "log20" };
        static inline const T log25 { "log25" };
        static inline const T log30 { "log30" };
        static inline const T log35 { "log35" };
        static inline const T log40 { "log40" };
        static inline const T log45 { "log45" };

        // State tree, presets and settings
        static inline const T settings { "SETTINGS" };
        // Text already written to a file keeps its old spelling, so after a change to one of these
        // literals it no longer matches.
        static inline const T page { "PAGE" };
        static inline const T appearance { "APPEARANCE" };
        static inline const T orientation { "ORIENTATION" };
        static inline const T UIscale { "UI_SCALE" };
        static inline const T panelHeight { "PANEL_HEIGHT" };
        // Contains a space, which an XML element or attribute name cannot hold.
        static inline const T userPresets { "USER PRESETS" };
        static inline const T bypass { "BYPASS" };
        static inline const T id { "id" };
        static inline const T value { "value" };
        static inline const T file { "file" };
        static inline const T isDirty { "isDirty" };
        static inline const T desktop { "desktop" };

        // Option names
        static inline const T light { "LIGHT" };
        static inline const T dark { "DARK" };
        static inline const T landscape { "LANDSCAPE" };
        static inline const T portrait { "PORTRAIT" };
        static inline const T A { "A" };
        static inline const T B { "B" };

        // Folder and file name parts
        static inline const T applicationSupport { "Application Support" };
        // Differs from preset ("PRESET") in more than case, so even a comparison that ignores case
        // keeps them apart.
        static inline const T presets { "Presets" };
        static inline const T defaultPresets { "Default Presets" };
        static inline const T userManuals { "User Manuals" };
        static inline const T all { "All" };
        static inline const T alt { "alt" };

        // SVG elements
        static inline const T svg { "svg" };
        static inline const T g { "g" };
        static inline const T rect { "rect" };
        static inline const T path { "path" };
        static inline const T circle { "circle" };
        static inline const T ellipse { "ellipse" };
        static inline const T text { "text" };
        static inline const T image { "image" };

        // SVG attributes and style keys
        static inline const T x { "x" };
        static inline const T y { "y" };
        static inline const T width { "width" };
        static inline const T height { "height" };
        static inline const T cx { "cx" };
        static inline const T cy { "cy" };
        static inline const T r { "r" };
        static inline const T rx { "rx" };
        static inline const T ry { "ry" };
        static inline const T d { "d" };
        // XML names are case-sensitive, so the capital B has to stay.
        static inline const T viewBox { "viewBox" };
        // The colon belongs to the name: JUCE's XML parser keeps a prefix as part of the attribute
        // name, so this does not match a plain "id".
        static inline const T serifID { "serif:id" };
        static inline const T style { "style" };
        static inline const T fill { "fill" };
        // A C++ name cannot contain a hyphen, so the underscore stands in for it; the text keeps
        // the hyphen that SVG and CSS use.
        static inline const T font_family { "font-family" };
        static inline const T font_size { "font-size" };

        // Names in the layout drawing
        static inline const T layout { "LAYOUT" };
        static inline const T background { "background" };
        static inline const T bounds { "bounds" };

        // Component types, editor parts and font keys
        static inline const T simpleLabel { "simpleLabel" };
        static inline const T logo { "logo" };
        static inline const T scrollingText { "scrollingText" };
        static inline const T knob { "knob" };
        static inline const T fader { "fader" };
        static inline const T toggle1 { "toggle1" };
        static inline const T toggle2 { "toggle2" };
        static inline const T textBox { "textBox" };
        static inline const T knobShadow { "knobShadow" };
        static inline const T knobMarker { "knobMarker" };
        static inline const T toggleShadow { "toggleShadow" };
        static inline const T overlay { "overlay" };
        static inline const T presetMenu { "presetMenu" };
        static inline const T mode { "mode" };
        // The name compiles here because the macro is undefined up to the pop at the end; after
        // that, a unit that had the macro has it back.
        static inline const T interface {
            "INTERFACE"
        };
        static inline const T aboutBox { "aboutBox" };
        static inline const T decoration { "decoration" };
        static inline const T panel { "PANEL" };
        // Cannot be built from panel: adding "_top" to "PANEL" gives "PANEL_top", which differs in
        // case from this text.
        static inline const T panelTop { "panel_top" };
        static inline const T panelBottom { "panel_bottom" };
        static inline const T title { "title" };
        static inline const T equaliser { "equaliser" };

        // About-box keys
        static inline const T productName { "productName" };
        static inline const T companyName { "companyName" };
        static inline const T legalCompanyName { "legalCompanyName" };
        // A different key from version ("version"); looking up one does not find the other.
        static inline const T versionString { "versionString" };
        static inline const T pluginWrapper { "pluginWrapper" };
        static inline const T year { "year" };
        static inline const T trademark { "trademark" };
        static inline const T copyright { "copyright" };
        static inline const T daw { "daw" };
        static inline const T developer { "developer" };
    };
} // namespace zeltra

#pragma pop_macro("interface")
