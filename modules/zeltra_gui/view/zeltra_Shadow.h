#pragma once

namespace zeltra::Graphics
{
    /** What a shadow needs of the overlay that casts it: the control's casting area and the overlay's
        height, both in the overlay's coordinates. */
    template <typename T>
    concept ShadowOwner = requires (const T& owner)
    {
        {
            owner.getShadowArea()
            } -> std::convertible_to<juce::Rectangle<float>>;
        {
            owner.getHeight()
            } -> std::convertible_to<int>;
    };

    /** One soft drop shadow cast by a round control: a quadrilateral joining the control's horizontal
        diameter to a displaced ellipse, filled with a radial fade and blurred. Angles run clockwise from
        straight up, in degrees. Message thread only. */
    template <typename T>
    class Shadow
    {
    public:
        struct Shape
        {
            const T& owner;
            float angle = 0.0f;
            float scale = 1.0f;
            float distance = 0.0f;

            static juce::Point<float> pointAt (juce::Point<float> centre, float degrees, float radius)
            {
                const auto radians = juce::degreesToRadians (degrees);
                return { centre.x + radius * std::sin (radians), centre.y - radius * std::cos (radians) };
            }

            /** The centre of the ellipse the shadow ends in. */
            juce::Point<float> getEnd() const
            {
                const auto area = owner.getShadowArea();
                return pointAt (area.getCentre(), 90.0f - angle, distance * (float) owner.getHeight());
            }

            juce::Path getPath() const
            {
                const auto area = owner.getShadowArea();
                const auto centre = area.getCentre();
                const auto end = getEnd();
                const auto ellipse = juce::Rectangle<float> (scale * area.getWidth(), scale * area.getHeight()).withCentre (end);
                const auto radius = ellipse.getWidth() * 0.5f;

                juce::Path path;
                path.setUsingNonZeroWinding (true);
                path.startNewSubPath (area.getX(), centre.y);
                path.lineTo (area.getRight(), centre.y);
                path.lineTo (pointAt (end, 360.0f - angle, radius));
                path.lineTo (pointAt (end, 180.0f - angle, radius));
                path.closeSubPath();
                path.addEllipse (ellipse);
                return path;
            }
        };

        struct Gradient
        {
            float opacity = 1.0f;
            float startAlpha = 1.0f;
            float endAlpha = 0.0f;
            float startPosition = 0.0f;
            float endPosition = 1.0f;
            juce::Colour colour = juce::Colours::black;
            bool radial = true;

            juce::ColourGradient getGradient (const Shape& shape) const
            {
                const auto centre = shape.owner.getShadowArea().getCentre();
                const auto end = shape.getEnd();
                const auto toAlpha = [this] (float alpha) { return colour.withAlpha (juce::jlimit (0.0f, 1.0f, opacity * alpha)); };
                return { toAlpha (startAlpha), centre + (end - centre) * startPosition, toAlpha (endAlpha), centre + (end - centre) * endPosition, radial };
            }
        };

        Shadow (const T& owner, float angle, float scale, float distance, Gradient gradientToUse, int blurRadius)
            : shape { owner, angle, scale, distance }, gradient (gradientToUse), blur (blurRadius)
        {
            static_assert (ShadowOwner<T>, "a shadow reads its owner's casting area and height");
        }

        Shape shape;
        Gradient gradient;
        melatonin::CachedBlur blur;
        juce::Rectangle<int> region; // what the blur can reach, in the owner's coordinates
        juce::Image image; // the shape at imageScale pixels per unit of the owner, covering the region
        juce::Point<int> imageOrigin; // where the image's first pixel lies, in those pixels
        float imageScale = 0.0f;
        juce::Image blurred; // the blur's result, the shadow's alpha in the owner's pixels
        bool drawn = false; // the image holds the shape; drawn once per region and scale, then only blurred from the cache
    };
} // namespace zeltra::Graphics
