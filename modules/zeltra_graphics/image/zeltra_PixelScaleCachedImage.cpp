/*
 * Keeps a component painted at device resolution and blits that picture when it is painted. A
 * paint first decides what is out of date, by pixel size, format, image type, scale and the valid
 * area in component coordinates. Then either the picture source supplies a whole picture or the
 * stale part of the component's own image is redrawn, and both ways end in the same blit.
 * Invalidating only shrinks the valid area; the drawing waits for the next paint.
 */
namespace zeltra::Graphics
{
    namespace
    {
        // JUCE 8.0.6's contexts do not say which image type they prefer; later ones do.
        template <typename Context>
        std::unique_ptr<juce::ImageType> preferredImageTypeOf (Context& context)
        {
            // The check depends on the template parameter, so a JUCE without this method discards
            // the branch instead of failing to compile.
            if constexpr (requires { context.getPreferredImageTypeForTemporaryImages(); })
            {
                return context.getPreferredImageTypeForTemporaryImages();
            }
            else
            {
                if (dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&context) != nullptr)
                    return std::make_unique<PictureImageType>();

                return std::make_unique<juce::NativeImageType>();
            }
        }

        // A component's own picture is made at every opening and goes with its editor, so unlike the
        // shared ones it is left to the heap below the size malloc maps by itself.
        std::unique_ptr<juce::ImageType> ownPictureTypeFor (const juce::ImageType& preferred)
        {
            if (dynamic_cast<const MappedImageType*> (&preferred) != nullptr)
                return std::make_unique<MappedImageType> (MappedImageType::ownPictureMinimum);

            // Null tells the caller to use the preferred type as it is.
            return nullptr;
        }
    } // namespace

    std::unique_ptr<juce::ImageType> getPreferredImageType (juce::LowLevelGraphicsContext& context)
    {
        return preferredImageTypeOf (context);
    }

    //==============================================================================
    PixelScaleCachedImage::PixelScaleCachedImage (juce::Component& c) noexcept
        : owner (c)
    {
    }

    void PixelScaleCachedImage::paint (juce::Graphics& g)
    {
        auto& context = g.getInternalContext();
        const auto bounds = owner.getLocalBounds();
        const auto pixelScale = context.getPhysicalPixelScaleFactor();

        // A context that folds the drawing away has no density to keep a picture at.
        if (bounds.isEmpty() || ! std::isfinite (pixelScale) || pixelScale <= 0.0f)
        {
            owner.paintEntireComponent (g, false);
            return;
        }

        // Rounded outwards: 101 by 50 at scale 1.25 is 126.25 by 62.5, so the picture gets 127 by
        // 63 pixels.
        const auto pixelBounds = (bounds.toFloat() * pixelScale).getSmallestIntegerContainer();
        const auto format = owner.isOpaque() ? juce::Image::RGB : juce::Image::ARGB;
        const auto type = getPreferredImageType (context);
        auto imageIsClear = false;

        if (source != nullptr)
        {
            // One invalid corner is enough to ask for a whole picture. A source that returned null
            // is asked again at the next paint, as sourced is then still false.
            const auto stale = ! sourced || sourcedBounds != pixelBounds || sourcedFormat != format
                               || type->getTypeID() != imageTypeID || ! juce::exactlyEqual (pixelScale, scale)
                               || ! validArea.containsRectangle (bounds);

            if (stale)
            {
                // Set before the source is called, since paintWholePicture() reads scale. The
                // function passed to the source refers to this call's locals, so it must not be
                // kept for later.
                scale = pixelScale;
                imageTypeID = type->getTypeID();
                const auto picture = source (pixelScale, imageTypeID, [&] { return paintWholePicture (pixelBounds, format, *type); });
                image = {};
                drawn = picture != nullptr ? *picture : Picture();
                sourced = picture != nullptr;
                sourcedBounds = pixelBounds;
                sourcedFormat = format;
                validArea = bounds;
            }
        }
        else if (image.isNull() || image.getBounds() != pixelBounds || image.getFormat() != format || type->getTypeID() != imageTypeID)
        {
            const auto ownType = ownPictureTypeFor (*type);
            image = juce::Image (format, pixelBounds.getWidth(), pixelBounds.getHeight(), format == juce::Image::ARGB, ownType != nullptr ? *ownType : *type);
            // Records the context's type rather than ownType, because the next paint compares
            // against what the context prefers.
            imageTypeID = type->getTypeID();
            imageIsClear = true;
            validArea.clear();
        }
        else if (! juce::exactlyEqual (pixelScale, scale))
        {
            // Two scales can round to one size: 10 units need 13 pixels at 1.21 and at 1.25. The
            // buffer is reused, its content redrawn.
            validArea.clear();
        }

        if (source == nullptr)
        {
            scale = pixelScale;

            if (! validArea.containsRectangle (bounds))
            {
                render (bounds, imageIsClear);
                // Trimmed again after a redraw, as the new pixels may reach further than the old
                // ones. The result shares image's pixels.
                drawn = Picture::trimmed (image);
            }

            validArea = bounds;
        }

        if (drawn.image.isNull())
            return;

        // The context's scale times its inverse is within the renderer's tolerance of 1, and at low
        // quality the fractional part of the offset is rounded away: the renderer blits.
        const juce::Graphics::ScopedSaveState saved (g);
        // Both kinds of picture are painted without the component's own alpha, which comes in
        // here.
        g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        // The origin counts device pixels, so it is applied before scaling down: (2, 1) at scale 2
        // lands at (1, 0.5).
        g.drawImageTransformed (drawn.image, juce::AffineTransform::translation (drawn.origin.toFloat()).scaled (1.0f / scale), false);
    }

    void PixelScaleCachedImage::render (const juce::Rectangle<int>& bounds, bool imageIsClear)
    {
        juce::RectangleList<int> stale (bounds);
        stale.subtract (validArea);

        // Every device pixel that a stale area touches is cleared and drawn whole.
        juce::RectangleList<int> stalePixels;

        for (const auto& area : stale)
            stalePixels.add ((area.toFloat() * scale).getSmallestIntegerContainer());

        juce::Graphics imageGraphics (image);
        // Clipped before the scale is added, because stalePixels are already device pixels.
        imageGraphics.reduceClipRegion (stalePixels);

        if (! imageIsClear && image.hasAlphaChannel())
        {
            // The fill replaces instead of blending: transparent black blended over old pixels
            // would leave them, and translucent parts would build up with each redraw.
            auto& context = imageGraphics.getInternalContext();
            context.setFill (juce::Colours::transparentBlack);
            context.fillRect (image.getBounds(), true);
            context.setFill (juce::Colours::black);
        }

        imageGraphics.addTransform (juce::AffineTransform::scale (scale));
        owner.paintEntireComponent (imageGraphics, true);
    }

    Picture PixelScaleCachedImage::paintWholePicture (juce::Rectangle<int> pixelBounds, juce::Image::PixelFormat format, const juce::ImageType& type)
    {
        juce::Image whole (format, pixelBounds.getWidth(), pixelBounds.getHeight(), format == juce::Image::ARGB, type);
        {
            // The inner scope ends the drawing before the pixels are read, as a native context may
            // finish its work only when it is destroyed.
            juce::Graphics pictureGraphics (whole);
            pictureGraphics.addTransform (juce::AffineTransform::scale (scale));
            owner.paintEntireComponent (pictureGraphics, true);
        }

        // A shared picture keeps only its drawing pixels.
        return Picture::trimmedCopy (whole);
    }

    void PixelScaleCachedImage::setPictureSource (PictureSource newSource)
    {
        source = std::move (newSource);
        // Nothing counts as valid now, so the next paint asks the new source or, without one,
        // redraws the component's own image.
        validArea.clear();
    }

    bool PixelScaleCachedImage::invalidateAll()
    {
        validArea.clear();
        // True lets JUCE pass the repaint on; false would stop it here.
        return true;
    }

    bool PixelScaleCachedImage::invalidate (const juce::Rectangle<int>& area)
    {
        validArea.subtract (area);
        return true;
    }

    void PixelScaleCachedImage::releaseResources()
    {
        // validArea may stay as it is: the null image, or sourced being false, makes the next
        // paint start afresh.
        image = juce::Image();
        drawn = {};
        sourced = false;
    }
} // namespace zeltra::Graphics
