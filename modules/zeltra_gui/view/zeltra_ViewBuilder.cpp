namespace zeltra::View
{
    namespace
    {
        const juce::String bypassSuffix { "BYPASS" };
        const juce::String overlayPart { "overlay" };
        const juce::String portrait { "PORTRAIT" };

        int leadingInteger (const juce::XmlElement& element, const char* attribute)
        {
            return element.getStringAttribute (attribute).getIntValue();
        }

        // The layout drawing is a constant document built into the plug-in, yet every layout wrapped an
        // orientation's background in a new document as text and parsed it into a drawable. Each
        // background is now parsed once per process and its drawable shared: it is only ever painted,
        // never placed in a parent nor changed. Entries are found by content, so a drawing that differs
        // is parsed on its own. Message thread only.
        class ParsedBackgrounds : public juce::DeletedAtShutdown
        {
        public:
            ~ParsedBackgrounds() override { clearSingletonInstance(); }

            struct Entry
            {
                juce::XmlElement group;
                int width = 0, height = 0;
                std::shared_ptr<const juce::XmlElement> document;
                std::shared_ptr<const juce::Drawable> drawable;
            };

            /** The parsed background for the group in a frame of this size; null when it does not parse. */
            const Entry* get (const juce::XmlElement& group, int width, int height)
            {
                for (const auto& entry : entries)
                    if (entry->width == width && entry->height == height && entry->group.isEquivalentTo (&group, false))
                        return entry->drawable != nullptr ? entry.get() : nullptr;

                // A handful of drawings at most in one process; a foreign one never grows this without bound.
                constexpr size_t maximumEntries = 8;
                if (entries.size() >= maximumEntries)
                    entries.erase (entries.begin());

                auto entry = std::make_unique<Entry> (Entry { group, width, height, nullptr, nullptr });
                const auto text = zeltra::SVG::Template::declaration
                                      .replace ("%%svgWidth%%", juce::String (width))
                                      .replace ("%%svgHeight%%", juce::String (height))
                                      .replace ("%%svgString%%", group.toString());

                if (auto parsed = juce::XmlDocument::parse (text))
                {
                    entry->drawable = juce::Drawable::createFromSVG (*parsed);
                    entry->document = std::move (parsed);
                }

                entries.push_back (std::move (entry));
                return entries.back()->drawable != nullptr ? entries.back().get() : nullptr;
            }

            void clear() { entries.clear(); }

            JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL_INLINE (ParsedBackgrounds)

        private:
            std::vector<std::unique_ptr<Entry>> entries;
        };

        // The background is the costliest thing the view paints (a hundred stroked outlines), and it
        // only changes with the layout: it is painted once into an image at the pixels it is shown at
        // and blitted from then on, by every repaint of a fade and by a reopened editor of the same
        // drawing, size, scale, shade and colour beneath. An entry holds its document, so no other drawing can take its key.
        // Message thread only; a few images at most.
        class RenderedBackgrounds : public juce::DeletedAtShutdown
        {
        public:
            ~RenderedBackgrounds() override { clearSingletonInstance(); }

            struct Rendered
            {
                std::shared_ptr<const juce::XmlElement> document;
                Builder::BackgroundKey key;
                juce::Image image;
            };

            const Rendered* find (const Builder::BackgroundKey& key) const
            {
                for (const auto& entry : entries)
                    if (entry.key == key)
                        return &entry;
                return nullptr;
            }

            void add (Rendered rendered)
            {
                constexpr size_t maximumEntries = 4;
                if (entries.size() >= maximumEntries)
                    entries.erase (entries.begin());
                entries.push_back (std::move (rendered));
            }

            void clear() { entries.clear(); }

            JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL_INLINE (RenderedBackgrounds)

        private:
            std::vector<Rendered> entries;
        };

        // Larger than any screen at any scale; beyond it the background is painted directly.
        constexpr int maximumBackgroundPixels = 4096 * 4096;

    } // namespace

    Builder::Bypassed::Bypassed() = default;
    Builder::Bypassed::~Bypassed() = default;

    void Builder::Bypassed::paint (juce::Graphics& g)
    {
        const auto colour = findColour (juce::ResizableWindow::backgroundColourId).withAlpha (alpha);
        if (colour.getAlpha() == 0)
            return;

        g.fillAll (colour);
    }

    //==============================================================================
    Builder::Builder (zeltra::Model& modelToUse, zeltra::LookAndFeel::Manager& lookAndFeelManagerToUse)
        : model (modelToUse), lookAndFeelManager (lookAndFeelManagerToUse)
    {
    }

    Builder::~Builder()
    {
        setLookAndFeel (nullptr);
        bypassedOverlay.reset();
        background.reset();
        backgroundDrawable.reset();
        bypassValue.removeListener (this);
        bypassValue.referTo (juce::Value());

        // Overlays come after their controls, so they go first and never outlive them.
        while (! components.empty())
            components.pop_back();

        afterLayout = nullptr;
    }

    bool Builder::isBypassComponent (const juce::String& componentID)
    {
        return ComponentID::getParameterID (componentID) == bypassSuffix;
    }

    void Builder::bindBypass (const juce::ValueTree& state)
    {
        bypassValue.removeListener (this);
        bypassValue.referTo (zeltra::ValueTree::getValueFromChildWithID (state, "BYPASS", "value"));
        bypassValue.addListener (this);
    }

    void Builder::valueChanged (juce::Value&)
    {
        updateEnablement();
    }

    void Builder::updateEnablement()
    {
        const auto bypassed = (bool) bypassValue.getValue();

        for (auto* child : getChildren())
        {
            const auto id = child->getComponentID();
            if (id.contains (overlayPart) || isBypassComponent (id))
                continue;

            child->setInterceptsMouseClicks (! bypassed, ! bypassed);
            child->setEnabled (! bypassed);
        }

        if (bypassedOverlay != nullptr && bypassOverlayEnabled)
            bypassedOverlay->setVisible (bypassed);
    }

    //==============================================================================
    void Builder::resized()
    {
        const auto orientation = model.getOrientation();
        const auto& viewManager = model.getViewManager();
        const auto bounds = viewManager.getBoundsMap (orientation);

        if (! bounds.empty())
        {
            for (auto& component : components)
                if (const auto found = bounds.find (component->getComponentID()); found != bounds.end())
                    component->setBounds (found->second);

            updateBackground (orientation);
        }

        if (bypassedOverlay != nullptr && bypassOverlayEnabled)
            bypassedOverlay->setBounds (getLocalBounds());

        if (afterLayout)
            afterLayout();
    }

    void Builder::updateBackground (const juce::String& orientation)
    {
        const auto& viewManager = model.getViewManager();

        if (orientation.isNotEmpty())
        {
            const auto* drawing = viewManager.getInterfaceLayout();
            const auto* group = zeltra::XML::getChildByAttribute (drawing, "id", zeltra::String::toSVGid ("background", orientation));
            const auto* frame = zeltra::XML::getChildByAttribute (drawing, "id", zeltra::String::toSVGid ("bounds", orientation));
            if (group == nullptr || frame == nullptr)
                return;

            const auto* parsed = ParsedBackgrounds::getInstance()->get (*group, leadingInteger (*frame, "width"), leadingInteger (*frame, "height"));
            if (parsed == nullptr)
                return;

            background = parsed->document;
            backgroundDrawable = parsed->drawable;
            backgroundImage = {};
            ++backgroundBuildCount;
            return;
        }

        if (const auto* description = viewManager.getParameterLayout())
        {
            for (const auto* child : description->getChildIterator())
            {
                if (child->getTagName().equalsIgnoreCase ("svg"))
                {
                    auto made = std::make_shared<const juce::XmlElement> (*child);
                    backgroundDrawable = juce::Drawable::createFromSVG (*made);
                    background = std::move (made);
                    backgroundImage = {};
                    ++backgroundBuildCount;
                    return;
                }
            }
        }
    }

    void Builder::clearSharedBackgrounds()
    {
        if (auto* parsed = ParsedBackgrounds::getInstanceWithoutCreating())
            parsed->clear();

        if (auto* rendered = RenderedBackgrounds::getInstanceWithoutCreating())
            rendered->clear();
    }

    juce::Rectangle<float> Builder::getBackgroundArea() const
    {
        const auto outset = (float) backgroundOutset;
        return { -outset,
                 -outset,
                 juce::jmax ((float) getWidth() + 2.0f * outset, 0.0f),
                 juce::jmax ((float) getHeight() + 2.0f * outset, 0.0f) };
    }

    Builder::Shade Builder::getShade() const
    {
        if (! shadeEnabled)
            return {};

        const auto colour = findColour (juce::ResizableWindow::backgroundColourId);
        const auto width = (float) getWidth();
        const auto height = (float) getHeight();
        const auto upwards = model.getOrientation() == portrait;

        return { true,
                 colour.withAlpha (shadeStartAlpha),
                 colour.withAlpha (shadeEndAlpha),
                 upwards ? juce::Point<float> (0.0f, height) : juce::Point<float> (shadeStart * width, 0.0f),
                 upwards ? juce::Point<float>() : juce::Point<float> (width, 0.0f) };
    }

    void Builder::paintShade (juce::Graphics& g, const Shade& shade) const
    {
        if (! shade.enabled)
            return;

        g.setGradientFill (juce::ColourGradient (shade.startColour, shade.start, shade.endColour, shade.end, false));
        g.fillRect (getLocalBounds());
    }

    void Builder::paintBackground (juce::Graphics& g, const Shade& shade)
    {
        const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        const auto area = getBackgroundArea();
        const auto pixels = (area * scale).getSmallestIntegerContainer();

        if (! (scale > 0.0f) || pixels.isEmpty() || (juce::int64) pixels.getWidth() * pixels.getHeight() > maximumBackgroundPixels)
        {
            backgroundDrawable->drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);
            paintShade (g, shade);
            return;
        }

        // The drawing is translucent over the editor's fill in the window colour. Laid over that colour
        // here, the image needs no alpha and is copied onto the screen instead of blended.
        const auto underneath = findColour (juce::ResizableWindow::backgroundColourId);
        const BackgroundKey key { background.get(), area, scale, shade, underneath };

        if (! backgroundImage.isValid() || ! (backgroundImageKey == key))
        {
            auto& rendered = *RenderedBackgrounds::getInstance();

            if (const auto* found = rendered.find (key))
            {
                backgroundImage = found->image;
            }
            else
            {
                // The shade only changes with the layout and the window colour, so it is painted into the
                // same image: one copy per paint instead of the drawing's blit and a gradient over it all.
                const auto opaque = underneath.isOpaque();

                juce::Image image (juce::Image::ARGB, pixels.getWidth(), pixels.getHeight(), true, juce::SoftwareImageType());
                {
                    juce::Graphics imageContext (image);
                    if (opaque)
                        imageContext.fillAll (underneath);
                    imageContext.addTransform (juce::AffineTransform::scale (scale).translated (-pixels.getPosition().toFloat()));
                    backgroundDrawable->drawWithin (imageContext, area, juce::RectanglePlacement::centred, 1.0f);
                    paintShade (imageContext, shade);
                }

                backgroundImage = opaque ? image.convertedToFormat (juce::Image::RGB) : image;

                if (background != nullptr)
                    rendered.add ({ background, key, backgroundImage });
            }

            backgroundImageKey = key;
        }

        // One to one onto the pixels it was painted for, at the nearest whole pixel: at most half a
        // pixel away from where the drawable itself would land.
        const juce::Graphics::ScopedSaveState saved (g);
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.setOpacity (1.0f);
        g.drawImageTransformed (backgroundImage, juce::AffineTransform::translation (pixels.getPosition().toFloat()).scaled (1.0f / scale));
    }

    void Builder::paint (juce::Graphics& g)
    {
        const auto shade = getShade();

        if (backgroundDrawable != nullptr)
            paintBackground (g, shade);
        else
            paintShade (g, shade);
    }
} // namespace zeltra::View

namespace zeltra::View
{
    namespace
    {
        juce::Component* firstChildWithComponentID (const juce::Component& parent, const juce::String& componentID)
        {
            for (auto* child : parent.getChildren())
                if (child->getComponentID() == componentID)
                    return child;
            return nullptr;
        }

        const juce::String pictureType { "image" };
    } // namespace

    void Builder::setImages (const juce::String& appearance, const std::function<ImageMap (int)>& imagesForAppearance)
    {
        const auto componentMap = model.getViewManager().getComponentMap();
        if (componentMap.empty())
            return;

        // A stored or hand-written name in another case takes the default, as the appearance switch does.
        const auto code = Map::Appearance::instance().getCodeOrDefault (appearance);
        const auto images = imagesForAppearance ? imagesForAppearance (code) : ImageMap {};

        applyImages (componentMap, images);
        applyLookAndFeels();
    }

    void Builder::applyImages (const ComponentMap& componentMap, const ImageMap& images)
    {
        auto& viewManager = model.getViewManager();
        auto& looks = lookAndFeelManager.getFunctionMap();

        for (const auto& [componentID, type] : componentMap)
        {
            const auto image = images.find (componentID);
            if (image == images.end())
                continue;

            if (auto* child = firstChildWithComponentID (*this, componentID))
            {
                if (type == pictureType)
                    child->toBack();
                viewManager.setImage (type, child, image->second);
            }

            if (looks.create.count (type) != 0)
                looks.setImage.at (type) (looks.instances.at (componentID).get(), image->second);
        }
    }

    void Builder::applyLookAndFeels()
    {
        const auto& looks = lookAndFeelManager.getFunctionMap();
        for (const auto& [componentID, type] : model.getViewManager().getComponentMap())
            if (looks.create.count (type) != 0)
                if (auto* child = firstChildWithComponentID (*this, componentID))
                    child->setLookAndFeel (lookAndFeelManager.getInstance (componentID));
    }
} // namespace zeltra::View
