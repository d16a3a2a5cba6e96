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

        // Every layout once wrapped an orientation's background in a new document as text and parsed
        // it; the layout drawing never changes, so a kept drawing's backgrounds are parsed once and
        // shared through the store.
        Builder::ParsedBackground parseBackground (const juce::XmlElement& group, int width, int height)
        {
            const auto text = zeltra::SVG::Template::declaration
                                  .replace ("%%svgWidth%%", juce::String (width))
                                  .replace ("%%svgHeight%%", juce::String (height))
                                  .replace ("%%svgString%%", group.toString());

            Builder::ParsedBackground parsed;
            if (auto document = juce::XmlDocument::parse (text))
            {
                parsed.drawable = juce::Drawable::createFromSVG (*document);
                parsed.document = std::move (document);
            }
            return parsed;
        }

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
        backgroundImage = {};
        backgroundImageKey = {};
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

            const auto width = leadingInteger (*frame, "width"), height = leadingInteger (*frame, "height");
            const auto parse = [&] { return parseBackground (*group, width, height); };

            // A drawing given by a plain pointer may go, and another come to its address: that one is
            // parsed for this view alone.
            if (const auto& kept = viewManager.getSharedInterfaceLayout())
                takeUpBackground (store->get (BackgroundDocumentKey { kept, group, width, height }, parse), true);
            else
                takeUpBackground (std::make_shared<const ParsedBackground> (parse()), false);
            return;
        }

        if (const auto* description = viewManager.getParameterLayout())
        {
            for (const auto* child : description->getChildIterator())
            {
                if (child->getTagName().equalsIgnoreCase ("svg"))
                {
                    ParsedBackground copied;
                    copied.document = std::make_unique<const juce::XmlElement> (*child);
                    copied.drawable = juce::Drawable::createFromSVG (*copied.document);
                    takeUpBackground (std::make_shared<const ParsedBackground> (std::move (copied)), false);
                    return;
                }
            }
        }
    }

    void Builder::takeUpBackground (std::shared_ptr<const ParsedBackground> parsed, bool shared)
    {
        // One that does not parse leaves the previous background in place.
        if (parsed->drawable == nullptr)
            return;

        backgroundShared = shared;
        background = std::shared_ptr<const juce::XmlElement> (parsed, parsed->document.get());
        backgroundDrawable = std::shared_ptr<const juce::Drawable> (parsed, parsed->drawable.get());
        backgroundImage = {};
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

    juce::Image Builder::renderBackground (const BackgroundKey& key, juce::Rectangle<int> pixels) const
    {
        // The shade only changes with the layout and the window colour, so it is painted into the same
        // picture: one copy per paint instead of the drawing's blit and a gradient over it all. Laid over
        // the window colour the editor fills beneath, the picture needs no alpha and is copied onto the
        // screen instead of blended.
        const auto opaque = key.underneath.isOpaque();

        juce::Image image (juce::Image::ARGB, pixels.getWidth(), pixels.getHeight(), true, zeltra::Graphics::PictureImageType());

        // Drawn in bands of rows: the renderer's table of a shape's edges is as tall as the shape's
        // part inside the clip, and the drawing's fullest shapes cross every row many times, so drawn
        // whole their tables grew to 1.5 MB. The heap then hands blocks that large to the system and
        // back, after which it keeps up to twice as much free space for the rest of the host's life.
        // Each row is drawn from the same edges either way.
        constexpr int bandRows = 16;

        for (int top = 0; top < image.getHeight(); top += bandRows)
        {
            juce::Graphics imageContext (image);
            imageContext.reduceClipRegion (0, top, image.getWidth(), bandRows);
            if (opaque)
                imageContext.fillAll (key.underneath);
            imageContext.addTransform (juce::AffineTransform::scale (key.scale).translated (-pixels.getPosition().toFloat()));
            backgroundDrawable->drawWithin (imageContext, key.area, juce::RectanglePlacement::centred, 1.0f);
            paintShade (imageContext, key.shade);
        }

        return opaque ? image.convertedToFormat (juce::Image::RGB) : image;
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

        // The costliest thing the view paints (a hundred stroked outlines) changes only with the layout:
        // it is painted once at the pixels it is shown at and blitted from then on, by every repaint of a
        // fade and by every view of the process that shows the same.
        const BackgroundKey key { background, area, scale, shade, findColour (juce::ResizableWindow::backgroundColourId) };

        if (! backgroundImage.isValid() || ! (backgroundImageKey == key))
        {
            // A document parsed for this view alone is found by no other: its picture is this view's.
            const auto render = [&] { return renderBackground (key, pixels); };
            backgroundImage = backgroundShared ? *store->get (key, render) : render();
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
