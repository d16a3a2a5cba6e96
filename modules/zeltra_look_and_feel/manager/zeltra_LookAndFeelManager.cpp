namespace zeltra::LookAndFeel
{
    Manager::FunctionMap::~FunctionMap()
    {
        // The factories go first; the view's look-and-feels last, once nothing can make new ones.
        create.clear();
        setImage.clear();
        instances.clear();
    }

    std::unique_ptr<juce::LookAndFeel> Manager::create (const juce::String& typeName) const
    {
        const auto found = functionMap.create.find (typeName);
        if (found == functionMap.create.end() || ! found->second)
            return nullptr;
        return found->second();
    }

    juce::LookAndFeel* Manager::getInstance (const juce::String& componentID) const
    {
        const auto found = functionMap.instances.find (componentID);
        return found != functionMap.instances.end() ? found->second.get() : nullptr;
    }
} // namespace zeltra::LookAndFeel
