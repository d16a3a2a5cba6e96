namespace melatonin
{
    CachedBlur::CachedBlur (int blurRadius)
        : radius (juce::jmax (0, blurRadius))
    {
    }

    juce::Image CachedBlur::render (const juce::Image& source, float scale)
    {
        if (! source.isValid())
            return {};

        if (source == lastSource && juce::exactlyEqual (scale, lastScale) && blurred.isValid())
            return blurred;

        // The copy keeps the source's kind of image, wherever its pixels lie.
        auto copy = source.createCopy();

        blur::boxBlur (copy, (float) radius * scale);

        lastSource = source;
        lastScale = scale;
        blurred = copy;
        ++blurCount;
        return blurred;
    }
} // namespace melatonin
