namespace melatonin
{
    CachedBlur::CachedBlur (int blurRadius)
        : radius (juce::jmax (0, blurRadius))
    {
    }

    juce::Image CachedBlur::render (const juce::Image& source)
    {
        if (! source.isValid())
            return {};

        if (source == lastSource && blurred.isValid())
            return blurred;

        auto copy = juce::SoftwareImageType().convert (source);

        if (copy == source)
            copy = copy.createCopy();

        blur::boxBlur (copy, (float) radius);

        lastSource = source;
        blurred = copy;
        ++blurCount;
        return blurred;
    }
} // namespace melatonin
