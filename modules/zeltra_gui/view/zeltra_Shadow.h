#pragma once

namespace zeltra::Graphics
{
    /** What a shadow needs of the overlay that casts it: the control's casting area and the overlay's
        height and bounds, all in the overlay's coordinates. */
    template <typename T>
    concept ShadowOwner = requires (const T& owner)
    {
        {
            owner.getShadowArea()
            } -> std::convertible_to<juce::Rectangle<float>>;
        {
            owner.getHeight()
            } -> std::convertible_to<int>;
        {
            owner.getLocalBounds()
            } -> std::convertible_to<juce::Rectangle<int>>;
    };

    /** The key of a shadow's blurred mask in the shared store: everything the mask is made from. The
        mask is kept in the shadow's colour, premultiplied, so that it is drawn as a plain blit. */
    struct GradientShadowMaskKey
    {
        /** The mask trimmed to the pixels it darkens, its origin in the owner's device pixels; no image
            when it darkens none. */
        using Value = Picture;

        juce::Path path; // the shape, in the owner's coordinates
        juce::ColourGradient gradient; // its fill; only the alpha reaches the mask
        juce::Colour colour; // what the mask's levels are drawn in
        juce::Rectangle<int> pixels; // the part of the owner the mask covers, in device pixels
        float scale = 0.0f; // device pixels per unit of the owner
        int blurRadius = 0; // in units of the owner

        bool operator== (const GradientShadowMaskKey&) const = default;
    };

} // namespace zeltra::Graphics

template <>
struct std::hash<zeltra::Graphics::GradientShadowMaskKey>
{
    std::size_t operator() (const zeltra::Graphics::GradientShadowMaskKey& key) const noexcept
    {
        using zeltra::Graphics::combineHashes;
        const auto& gradient = key.gradient;
        auto seed = combineHashes (zeltra::Graphics::hashPath (key.path), gradient.point1.x, gradient.point1.y, gradient.point2.x, gradient.point2.y, gradient.isRadial);
        for (int i = 0; i < gradient.getNumColours(); ++i)
            seed = combineHashes (seed, gradient.getColourPosition (i), gradient.getColour (i).getARGB());
        return combineHashes (seed, key.colour.getARGB(), key.pixels.getX(), key.pixels.getY(), key.pixels.getWidth(), key.pixels.getHeight(), key.scale, key.blurRadius);
    }
};

namespace zeltra::Graphics
{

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
            static_assert (ShadowOwner<T>, "a shadow reads its owner's casting area, height and bounds");
        }

        /** Finds what the blur of the shape can reach inside the owner, and forgets the last mask. */
        void reset()
        {
            const auto reach = melatonin::blur::extent ((float) blur.getRadius()) + 1;
            region = shape.getPath().getBounds().getSmallestIntegerContainer().expanded (reach).getIntersection (shape.owner.getLocalBounds());
            image = {};
        }

        /** Draws the shadow: its blurred mask in the gradient's colour, made at the context's pixel density
            (or found in the store, where every overlay of the process that casts the same shadow finds
            it), blitted onto the pixels it was made for. */
        void draw (juce::Graphics& g, SharedStore& store)
        {
            if (region.isEmpty())
                return;

            // The view is shown scaled; masks drawn and blurred at the pixels they land on cost a fraction
            // of ones at the owner's own size, and the blur they get is the same on screen.
            const auto scale = juce::jlimit (0.01f, 16.0f, g.getInternalContext().getPhysicalPixelScaleFactor());

            if (! image.isValid() || ! juce::exactlyEqual (imageScale, scale))
            {
                const GradientShadowMaskKey key { shape.getPath(), gradient.getGradient (shape), gradient.colour.withAlpha (1.0f), (region.toFloat() * scale).getSmallestIntegerContainer(), scale, blur.getRadius() };
                const auto mask = store.get (key, [&key, this] { return makeMask (key); });
                image = mask->image;
                imageOrigin = mask->origin;
                imageScale = scale;
            }

            if (! image.isValid())
                return;

            // Drawn one to one onto the pixels it was made for; a soft shadow shows no difference
            // between a blit at the nearest whole pixel and a resampled sub-pixel position.
            const juce::Graphics::ScopedSaveState saved (g);
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            g.setOpacity (1.0f);
            g.drawImageTransformed (image, juce::AffineTransform::translation (imageOrigin.toFloat()).scaled (1.0f / scale));
        }

        Shape shape;
        Gradient gradient;
        melatonin::CachedBlur blur;
        juce::Rectangle<int> region; // what the blur can reach, in the owner's coordinates
        juce::Image image; // the coloured blurred mask as last drawn, at imageScale pixels per unit of the owner
        juce::Point<int> imageOrigin; // where the mask's first pixel lies, in those pixels
        float imageScale = 0.0f;

    private:
        GradientShadowMaskKey::Value makeMask (const GradientShadowMaskKey& key)
        {
            // The shadow has one colour, so its shape lives in an alpha mask, and the mask covers only
            // the shape and the blur's reach: the same pixels as a cleared image of the whole owner, at a
            // fraction of the blurring.
            juce::Image mask (juce::Image::SingleChannel, juce::jmax (1, key.pixels.getWidth()), juce::jmax (1, key.pixels.getHeight()), true, zeltra::Graphics::PictureImageType());
            {
                juce::Graphics maskContext (mask);
                maskContext.addTransform (juce::AffineTransform::scale (key.scale).translated (-key.pixels.getPosition().toFloat()));
                maskContext.setGradientFill (key.gradient);
                maskContext.fillPath (key.path);
            }

            const auto blurred = blur.render (mask, key.scale);

            // A mask drawn through JUCE's brush is clipped to its alpha, pixel run by pixel run, at many
            // times the cost of blitting an image; it is put in the colour once instead, and trimmed to
            // what it darkens: the gradients fade out well inside the blur's reach.
            auto picture = Picture::trimmedCopy (colourMask (blurred, key.colour));
            picture.origin += key.pixels.getPosition();
            return picture;
        }
    };
} // namespace zeltra::Graphics
