/*
 * Builds the about page from an SVG drawing and fills it with product, build and host details. A
 * Reading turns the drawing into maps and a decoration; the constructor copies those maps and
 * build() makes one child per registered component type, placed by resized(). Construction leaves
 * labels unfilled and animations stopped, so the owner calls setText(), setStyle() and
 * startAnimations(). The first two join children to texts by component ID and take fonts from the
 * look-and-feel in force at the call. Work that may throw runs inside guarded(), so a failure
 * costs part of the page.
 */
namespace zeltra
{
    namespace
    {
        using Id = zeltra::Identifier<juce::String>;

        // The look-and-feel's font registry when the box is drawn by Omni, else none.
        const Font::Manager* findFontRegistry (juce::LookAndFeel& lookAndFeel)
        {
            if (auto* omni = dynamic_cast<LookAndFeel::Omni*> (&lookAndFeel))
                return omni->getFontManager();
            return nullptr;
        }

        // Stands in whenever no registry font can be had, so text still shows, at height 14 and
        // without the box's kerning.
        juce::FontOptions plainFont()
        {
            return juce::FontOptions {}.withHeight (14.0f);
        }

        // A drawing is an about-box drawing only when its root is an "svg" element.
        std::unique_ptr<juce::XmlElement> acceptLayout (std::unique_ptr<juce::XmlElement> layout)
        {
            // A rejected drawing is still owned by the parameter and is freed on return.
            if (layout != nullptr && layout->hasTagName ("svg"))
                return layout;
            return {};
        }

        std::unique_ptr<juce::XmlElement> parseDefaultLayout()
        {
            return juce::XmlDocument::parse (juce::String::fromUTF8 (AboutBox::default_layout));
        }

        // Unlike String::replaceholder, an empty text stays empty rather than turning into the value.
        juce::String fill (const juce::String& text, const juce::String& name, const juce::String& value)
        {
            // Replaces every occurrence; an unknown marker stays in the text as written. The
            // delimiters are part of the search, so filling "companyName" leaves
            // "%%legalCompanyName%%" alone.
            return text.replace ("%%" + name + "%%", value);
        }

        // Nothing is rolled back: steps finished before the throw keep their effect and the rest
        // of the body is skipped.
        template <typename Body>
        void guarded (Body&& body) noexcept
        {
            try
            {
                body();
            }
            catch (...)
            {
                // What could not be set stays as it was; nothing reaches the host.
                jassertfalse;
            }
        }
    } // namespace

    AboutBox::Reading AboutBox::Reading::of (std::unique_ptr<juce::XmlElement> layoutToRead)
    {
        Reading reading;
        reading.layout = acceptLayout (std::move (layoutToRead));
        // A null layout is how the constructor knows there is nothing to build; the maps stay
        // empty with it.
        if (reading.layout == nullptr)
            return reading;

        const auto* root = reading.layout.get();
        reading.componentMap = View::Manager::getComponentMap (root);
        reading.textMap = View::Manager::getTextMap (root);
        reading.textStyleMap = View::Manager::getTextStyleMap (root);

        // Searched depth first, the root first.
        if (const auto* decorationElement = zeltra::XML::getChildByAttribute (root, "id", Id::decoration))
        {
            // The SVG parser wants an "svg" root, so the element gets a bare one. It is copied
            // because addChildElement takes ownership, while the original still belongs to the
            // layout tree.
            auto decoration = std::make_unique<juce::XmlElement> ("svg");
            decoration->addChildElement (new juce::XmlElement (*decorationElement));
            reading.decoration = std::move (decoration);
        }
        return reading;
    }

    // The local static is initialised once, on first use. Boxes share its XML trees through the
    // shared pointers and copy the maps.
    const AboutBox::Reading& AboutBox::Reading::ofDefaultLayout()
    {
        // Parsing the compiled drawing and walking it took a tenth of opening an editor, for the same
        // result every time.
        static const Reading reading = of (parseDefaultLayout());
        return reading;
    }

    AboutBox::AboutBox (zeltra::Model& modelToUse)
        : AboutBox (modelToUse, Reading::ofDefaultLayout(), false)
    {
    }

    AboutBox::AboutBox (zeltra::Model& modelToUse, std::unique_ptr<juce::XmlElement> layoutToUse, bool upperCaseToUse)
        : AboutBox (modelToUse, Reading::of (std::move (layoutToUse)), upperCaseToUse)
    {
    }

    AboutBox::AboutBox (zeltra::Model& modelToUse, const Reading& reading, bool upperCaseToUse)
        : model (modelToUse),
          layout (reading.layout),
          componentMap (reading.componentMap),
          textMap (reading.textMap),
          textStyleMap (reading.textStyleMap),
          decoration (reading.decoration),
          upperCase (upperCaseToUse)
    {
        // The title of the window the box is shown in.
        setName (model.getParameterManager().name);

        // A failure part-way keeps what was built: the box shows what it could make.
        if (layout != nullptr)
            guarded ([this] { build(); });
    }

    // The children are still alive in this body, as members are destroyed after it, so their
    // animations can be stopped here.
    AboutBox::~AboutBox()
    {
        stopAnimations();
        setLookAndFeel (nullptr);
    }

    const juce::String& AboutBox::getDeveloperTag()
    {
        return BuildSettings::developerTag;
    }

    void AboutBox::build()
    {
        // Must be filled before setSize() below, which triggers resized(), the reader of this map.
        boundsMap = model.getViewManager().getBoundsMap (layout.get());

        auto& viewManager = model.getViewManager();

        // The component map keeps document order, so the children stack the same way every time.
        for (const auto& [componentID, type] : componentMap)
        {
            // Types without a factory are skipped, so components can be shorter than componentMap.
            // Match the two by ID, never by index.
            if (! viewManager.isRegistered (type))
                continue;

            // Guarded separately, so a factory that throws loses its own child and the loop goes
            // on.
            std::unique_ptr<juce::Component> child;
            guarded ([&] { child = viewManager.create (type); });
            if (child == nullptr)
                continue;

            // The ID is what resized(), findChild() and the text methods look the child up by.
            child->setComponentID (componentID);
            addAndMakeVisible (*child);
            // addAndMakeVisible takes no ownership; this vector does.
            components.push_back (std::move (child));
        }

        setComponentID (Id::aboutBox);
        // Comes last, so that the resize finds every child in place. getIntValue reads the leading
        // digits, so "460px" gives 460; an absent attribute gives 0 and a negative one is raised
        // to 0.
        setSize (juce::jmax (0, layout->getStringAttribute ("width").getIntValue()),
                 juce::jmax (0, layout->getStringAttribute ("height").getIntValue()));
    }

    void AboutBox::paint (juce::Graphics& g)
    {
        guarded ([this, &g] {
            // The flag is set before the attempt, so a drawing that fails to parse is not tried
            // again at each paint.
            if (! std::exchange (decorationDrawableMade, true) && decoration != nullptr)
                decorationDrawable = juce::Drawable::createFromSVG (*decoration);
            if (decorationDrawable != nullptr)
                decorationDrawable->draw (g, 1.0f);
        });
    }

    void AboutBox::resized()
    {
        if (boundsMap.empty())
            return;

        // A child without an entry in the map keeps the bounds it has.
        for (const auto& child : components)
        {
            const auto found = boundsMap.find (child->getComponentID());
            if (found != boundsMap.end())
                child->setBounds (found->second);
        }
    }

    // Only stops: adding the box to a parent again does not restart the animations,
    // startAnimations() does.
    void AboutBox::parentHierarchyChanged()
    {
        if (getParentComponent() == nullptr)
            stopAnimations();
    }

    // Fonts already handed out do not change; call setStyle() for the labels and setText() for the
    // credits to apply the new factor.
    void AboutBox::setKerning (float newKerning)
    {
        if (std::isfinite (newKerning))
            kerning = newKerning;
    }

    void AboutBox::startAnimations()
    {
        for (const auto& child : components)
            if (auto* animation = dynamic_cast<Animation::Common*> (child.get()))
                animation->start();
    }

    void AboutBox::stopAnimations()
    {
        for (const auto& child : components)
            if (auto* animation = dynamic_cast<Animation::Common*> (child.get()))
                animation->stop();
    }

    juce::Component* AboutBox::findChild (const juce::String& componentID) const
    {
        for (const auto& child : components)
            if (child->getComponentID() == componentID)
                return child.get();
        return nullptr;
    }

    juce::String AboutBox::findTextID (const juce::String& componentID) const
    {
        // "simpleLabel_versionString" holds both "version" and "versionString": the longest one names it.
        // Only the name after the type is searched, or a text called "ab" would name every "simpleLabel".
        const auto name = View::ComponentID::getParameterID (componentID);
        // Starts empty, and the comparison is strict: an empty key never wins, and of two matches
        // of equal length the first one met stays. The result is either empty or a key of textMap.
        juce::String best;
        for (const auto& entry : textMap)
            if (entry.first.length() > best.length() && name.contains (entry.first))
                best = entry.first;
        return best;
    }

    juce::FontOptions AboutBox::makeFont (const juce::String& family, float height) const
    {
        const auto* fonts = findFontRegistry (getLookAndFeel());
        // The negated isfinite test also catches NaN, which would pass the comparison with zero.
        if (fonts == nullptr || ! std::isfinite (height) || height <= 0.0f)
            return plainFont();

        const auto found = fonts->find (family);
        if (! found.has_value())
            return plainFont();

        return found->withHeight (height).withKerningFactor (kerning);
    }

    AboutBox::Placeholder AboutBox::makePlaceholders() const
    {
        Placeholder placeholder;

        const auto wrapperType = model.processor.wrapperType;
        const auto wrappers = View::Manager::getText (layout.get(), Id::pluginWrapper);
        // The wrapper type's enum value picks the row, so the rows in the drawing must follow the
        // order of juce::AudioProcessor::WrapperType. VST3 is 2 and takes the third row; a value
        // beyond the rows gives an empty text.
        const auto row = static_cast<int> (wrapperType);
        placeholder[Id::pluginWrapper] = juce::isPositiveAndBelow (row, wrappers.size()) ? wrappers[row] : juce::String();

        const auto& productName = model.getParameterManager().name;

        if (const auto trademark = textMap.find (Id::trademark); trademark != textMap.end())
        {
            auto text = fill (trademark->second, Id::productName, productName);
            text = fill (text, Id::companyName, zeltra::companyName);
            text = fill (text, Id::legalCompanyName, zeltra::legalCompanyName);
            // The drawing holds a backslash followed by an n, two characters, which become a real
            // line break here.
            placeholder[Id::trademark] = text.replace ("\\n", "\n");
        }

        if (const auto copyright = textMap.find (Id::copyright); copyright != textMap.end())
        {
            const auto text = fill (copyright->second, Id::legalCompanyName, zeltra::legalCompanyName);
            placeholder[Id::copyright] = fill (text, Id::year, zeltra::String::copyrightSymbol + " " + juce::String (zeltra::String::getBuildYear()));
        }

        placeholder[Id::versionString] = zeltra::versionString;
        placeholder[Id::daw] = juce::PluginHostType().getHostDescription();
        placeholder["type"] = juce::AudioProcessor::getWrapperTypeDescription (wrapperType);

        // Works on a copy, so the trademark line above keeps the full name. trim() removes the
        // space the tag leaves at either end.
        auto product = productName;
        if (getDeveloperTag().isNotEmpty() && product.contains (getDeveloperTag()))
            product = product.replace (getDeveloperTag(), {}).trim();
        placeholder["PRODUCT"] = product;

        // Runs after all values are set. Texts taken straight from the drawing are not
        // placeholders and keep their case.
        if (upperCase)
            for (auto& entry : placeholder)
                entry.second = entry.second.toUpperCase();

        return placeholder;
    }

    void AboutBox::setText()
    {
        guarded ([this] {
            if (textMap.empty())
                return;

            const auto placeholder = makePlaceholders();

            for (const auto& entry : componentMap)
            {
                // The cast of a null pointer is null, so one test covers both a component that was
                // never created and one that is no label.
                auto* label = dynamic_cast<SimpleLabel*> (findChild (entry.first));
                if (label == nullptr)
                    continue;

                const auto textID = findTextID (entry.first);
                if (textID.isEmpty())
                    continue;

                const auto value = placeholder.find (textID);
                // A placeholder replaces the whole text; without one the drawing's own text is
                // shown, as with "version" and its "VERSION". at() cannot throw, since
                // findTextID() returned a key of this map.
                label->text.setText (value != placeholder.end() ? value->second : textMap.at (textID));
                label->repaint();
            }

            setCredits();
        });
    }

    void AboutBox::setCredits()
    {
        const auto groupID = zeltra::String::toSVGid ("text", Id::developer);
        const auto* group = zeltra::XML::getChildByAttribute (layout.get(), "id", groupID);

        auto font = plainFont();
        if (group != nullptr && findFontRegistry (getLookAndFeel()) != nullptr)
        {
            const auto* first = group->getFirstChildElement();
            // Line breaks between tags can appear as text nodes, which carry no style.
            while (first != nullptr && first->isTextElement())
                first = first->getNextElement();

            if (first != nullptr)
            {
                // "font-size:12px" leaves "12px", read as 12. With no colon the result is empty,
                // reads as 0, and makeFont() falls back to the plain font.
                const auto size = View::Manager::getStyle (first, "font-size").fromFirstOccurrenceOf (":", false, false).trim();
                font = makeFont (View::Manager::getFontFamily (first), size.getFloatValue());
            }
        }

        // The drawing's rows lay the list out; a row holding the credits marker stands for the rows the
        // build names (no drawing may credit people by itself that the maker did not name).
        juce::StringArray credits;
        for (const auto& line : View::Manager::getText (layout.get(), Id::developer))
        {
            if (line.trim() == creditsMarker)
                credits.addArray (BuildSettings::credits);
            else
                credits.add (line);
        }
        const auto colour = findColour (juce::TextButton::textColourOnId);

        for (const auto& child : components)
        {
            if (! child->getComponentID().contains (Id::developer))
                continue;

            if (auto* scrolling = dynamic_cast<Animation::ScrollingText*> (child.get()))
            {
                scrolling->font = font;
                if (! credits.isEmpty())
                {
                    scrolling->lines = credits;
                    // The line height is rounded before multiplying: ten lines at 12.4 give 120,
                    // not 124. It must be updated along with lines.
                    scrolling->totalHeight = credits.size() * juce::roundToInt (juce::Font (font).getHeight());
                }
                scrolling->colour = colour;
                scrolling->repaint();
            }
            else if (auto* scrambled = dynamic_cast<Animation::ScrambledText*> (child.get()))
            {
                scrambled->setFont (font);
                if (! credits.isEmpty())
                    scrambled->setTexts (credits, true);
            }
        }
    }

    void AboutBox::setStyle()
    {
        guarded ([this] {
            if (textMap.empty() || componentMap.empty())
                return;

            for (const auto& entry : componentMap)
            {
                auto* label = dynamic_cast<SimpleLabel*> (findChild (entry.first));
                if (label == nullptr)
                    continue;

                // An empty text ID needs no test of its own here: without an entry the label keeps
                // its font and colour.
                const auto style = textStyleMap.find (findTextID (entry.first));
                if (style == textStyleMap.end())
                    continue;

                label->font = makeFont (style->second.fontFamily, style->second.fontSize);
                label->colour = juce::Colour (style->second.colour);
                label->repaint();
            }
        });
    }
} // namespace zeltra
