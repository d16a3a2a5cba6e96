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
        std::unique_ptr<juce::XmlElement> made;

        if (orientation.isNotEmpty())
        {
            const auto* drawing = viewManager.getInterfaceLayout();
            const auto* group = zeltra::XML::getChildByAttribute (drawing, "id", zeltra::String::toSVGid ("background", orientation));
            const auto* frame = zeltra::XML::getChildByAttribute (drawing, "id", zeltra::String::toSVGid ("bounds", orientation));
            if (group == nullptr || frame == nullptr)
                return;

            const auto text = zeltra::SVG::Template::declaration
                                  .replace ("%%svgWidth%%", juce::String (leadingInteger (*frame, "width")))
                                  .replace ("%%svgHeight%%", juce::String (leadingInteger (*frame, "height")))
                                  .replace ("%%svgString%%", group->toString());
            made = juce::XmlDocument::parse (text);
        }
        else if (const auto* description = viewManager.getParameterLayout())
        {
            for (const auto* child : description->getChildIterator())
            {
                if (child->getTagName().equalsIgnoreCase ("svg"))
                {
                    made = std::make_unique<juce::XmlElement> (*child);
                    break;
                }
            }
        }

        if (made == nullptr)
            return;

        background = std::move (made);
        backgroundDrawable = juce::Drawable::createFromSVG (*background);
        ++backgroundBuildCount;
    }

    juce::Rectangle<float> Builder::getBackgroundArea() const
    {
        const auto outset = (float) backgroundOutset;
        return { -outset,
                 -outset,
                 juce::jmax ((float) getWidth() + 2.0f * outset, 0.0f),
                 juce::jmax ((float) getHeight() + 2.0f * outset, 0.0f) };
    }

    void Builder::paint (juce::Graphics& g)
    {
        if (backgroundDrawable != nullptr)
            backgroundDrawable->drawWithin (g, getBackgroundArea(), juce::RectanglePlacement::centred, 1.0f);

        if (! shadeEnabled)
            return;

        const auto colour = findColour (juce::ResizableWindow::backgroundColourId);
        const auto start = colour.withAlpha (shadeStartAlpha);
        const auto end = colour.withAlpha (shadeEndAlpha);
        const auto width = (float) getWidth();
        const auto height = (float) getHeight();

        if (model.getOrientation() == portrait)
            g.setGradientFill (juce::ColourGradient (start, 0.0f, height, end, 0.0f, 0.0f, false));
        else
            g.setGradientFill (juce::ColourGradient (start, shadeStart * width, 0.0f, end, width, 0.0f, false));

        g.fillRect (getLocalBounds());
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
