namespace zeltra::View
{
    namespace
    {
        int scaleLayoutLength (int length, float scale)
        {
            const auto scaled = (float) length * scale;
            if (! std::isfinite (scaled))
                return 0;
            return juce::roundToInt (juce::jlimit ((float) std::numeric_limits<int>::min(),
                                                   (float) std::numeric_limits<int>::max() / 2.0f,
                                                   scaled));
        }
    } // namespace

    Manager::FunctionMap::~FunctionMap()
    {
        create.clear();
        attach.clear();
        setImage.clear();
    }

    Manager::Manager (const juce::XmlElement* parameterLayoutToUse, const juce::XmlElement* interfaceLayoutToUse) noexcept
        : parameterLayout (parameterLayoutToUse),
          interfaceLayout (interfaceLayoutToUse)
    {
    }

    void Manager::registerFactories (const juce::String& typeName,
                                     FunctionMap::Create createFunction,
                                     FunctionMap::Attach attachFunction,
                                     FunctionMap::SetImage setImageFunction)
    {
        functionMap.create.try_emplace (typeName, std::move (createFunction));
        functionMap.attach.try_emplace (typeName, std::move (attachFunction));
        functionMap.setImage.try_emplace (typeName, std::move (setImageFunction));
    }

    std::unique_ptr<juce::Component> Manager::create (juce::StringRef typeName)
    {
        const auto found = functionMap.create.find (juce::String (typeName));
        if (found == functionMap.create.end() || ! found->second)
            throw std::invalid_argument ("Could not create object. No component registered for: "
                                         + juce::String (typeName).toStdString());
        return found->second();
    }

    std::pair<int, int> Manager::getUIsize (juce::StringRef orientation, float scale) const
    {
        if (interfaceLayout == nullptr)
            return { 0, 0 };

        const auto boundsID = zeltra::String::toSVGid (zeltra::Identifier<juce::String>::bounds, orientation);
        const auto* bounds = zeltra::XML::getChildByAttribute (interfaceLayout, zeltra::Identifier<juce::StringRef>::id, boundsID);
        if (bounds == nullptr)
            bounds = interfaceLayout;

        return { scaleLayoutLength (bounds->getStringAttribute ("width").getIntValue(), scale),
                 scaleLayoutLength (bounds->getStringAttribute ("height").getIntValue(), scale) };
    }
} // namespace zeltra::View
