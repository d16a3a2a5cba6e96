/*
 * Draws a round push button with a standby symbol, whose cap sits raised on an extrusion when
 * released and sinks when held or engaged. getCapArea turns the button's state into the cap's
 * place, and the extrusion, symbol and glow all derive from it. Painting runs from extrusion to
 * cap to symbol, with a faint glow last while engaged. The symbol path and the glow picture are
 * kept between paints and fetched again from a shared store when their bounds or key change.
 */
namespace zeltra::LookAndFeel::Graphics::Toggle
{
    namespace
    {
        juce::Colour shadedCapColour (juce::Colour body)
        {
            // Lightness exactly one half counts as light.
            const auto largest = juce::jmax (body.getRed(), body.getGreen(), body.getBlue());
            const auto smallest = juce::jmin (body.getRed(), body.getGreen(), body.getBlue());
            return (int) largest + (int) smallest < 255 ? body.brighter (0.15f) : body.darker (0.15f);
        }
    } // namespace

    // Supplies the outline alone: fitStandbySymbol turns it into a path, and the fill colour is
    // set by drawStandbySymbol, not by the style written here.
    const juce::String Push::standbySymbol = R"svg(
<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">
<svg width="67px" height="68px" version="1.1" xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" xml:space="preserve" xmlns:serif="http://www.serif.com/" style="fill-rule:evenodd;clip-rule:evenodd;stroke-linejoin:round;stroke-miterlimit:2;">
    <path d="M16.629,6.679C15.476,7.338 14.367,8.062 13.307,8.848C11.493,10.193 9.823,11.717 8.324,13.393C8.324,13.393 8.324,13.393 8.324,13.393C3.142,19.189 0,26.802 0,35.14C0,53.266 14.861,67.987 33.224,67.987C51.587,67.987 66.448,53.266 66.448,35.14C66.448,26.802 63.306,19.189 58.124,13.393C58.124,13.393 58.124,13.393 58.124,13.393C56.625,11.717 54.955,10.193 53.141,8.848C52.081,8.062 50.972,7.338 49.82,6.679C47.906,5.586 45.465,6.253 44.372,8.167C43.279,10.081 43.945,12.522 45.859,13.615C46.736,14.115 47.579,14.666 48.384,15.263C48.384,15.263 48.384,15.263 48.384,15.263C49.763,16.285 51.031,17.443 52.17,18.717C56.084,23.094 58.462,28.843 58.462,35.14C58.462,48.884 47.148,60 33.224,60C19.3,60 7.987,48.884 7.987,35.14C7.987,28.843 10.364,23.094 14.278,18.717C15.417,17.443 16.686,16.285 18.064,15.263C18.064,15.263 18.064,15.263 18.064,15.263C18.87,14.666 19.713,14.115 20.589,13.615C22.503,12.522 23.169,10.081 22.076,8.167C20.984,6.253 18.542,5.586 16.629,6.679ZM29.231,3.993L29.231,34.763C29.231,36.967 31.02,38.756 33.224,38.756C35.428,38.756 37.217,36.967 37.217,34.763L37.217,3.993C37.217,1.789 35.428,-0 33.224,0C31.02,0 29.231,1.789 29.231,3.993Z" style="fill:#a5a5a5;"/>
</svg>
)svg";

    // Both shadows read their settings from other members in the initialiser list, which requires
    // those members to be declared ahead of the shadows.
    Push::Push()
        : capShadow (melatonin::ShadowParameters { shadowColour.withAlpha (capShadowOpacity), capShadowRadius, capShadowOffset, 0, false }), symbolShadow (melatonin::ShadowParameters { shadowColour.withAlpha (symbolShadowOpacity), symbolShadowRadius, symbolShadowOffset, 0, false })
    {
    }

    Push::~Push() = default;

    bool Push::isHeldDown (const juce::ToggleButton& button)
    {
        return button.getState() == juce::Button::buttonDown;
    }

    // With inverted set, a toggle that is off counts as engaged, and one that is on as released.
    bool Push::isEngaged (const juce::ToggleButton& button) const
    {
        return button.getToggleState() != inverted;
    }

    juce::Colour Push::getCapColour (const juce::ToggleButton& button) const
    {
        return shadedCapColour (button.findColour (juce::TextButton::buttonColourId));
    }

    juce::Colour Push::getOnColour (const juce::ToggleButton& button) const
    {
        return button.findColour (juce::TextButton::buttonOnColourId);
    }

    juce::Colour Push::getSymbolColour (const juce::ToggleButton& button) const
    {
        // Being held takes precedence over the toggle state, so a press shows the same dimmed,
        // less saturated on colour whether the button was on or off.
        if (isHeldDown (button))
            return getOnColour (button).darker (0.1414f).withMultipliedSaturation (0.5656f);

        const auto base = isEngaged (button) ? getOnColour (button) : getCapColour (button).contrasting (0.5f);
        return base.brighter (0.1414f);
    }

    juce::Rectangle<float> Push::getCapArea (const juce::ToggleButton& button) const
    {
        const auto width = (float) button.getWidth();
        const auto height = (float) button.getHeight();
        const auto heldDown = isHeldDown (button);
        // The travel is taken off the height in every state, so engaging moves the cap down
        // without resizing it. Take a 60 x 70 button with a depth of 20 and an inset of 5: the cap
        // is 50 x 50 at (5, 5) when released, 50 x 50 at (5, 15) when engaged and 40 x 40 at (10,
        // 20) when held.
        const auto travel = juce::jmin (extrusionDepth * 0.5f, height);
        const auto top = heldDown || isEngaged (button) ? travel : 0.0f;
        const auto inset = heldDown ? capInset * 2.0f : capInset;

        return { inset, top + inset, juce::jmax (width - 2.0f * inset, 0.0f), juce::jmax (height - travel - 2.0f * inset, 0.0f) };
    }

    // The highlight and down flags are ignored; the state is read from the button itself, so every
    // part drawn here sees the same one.
    void Push::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
    {
        drawCapExtrusion (g, button);
        drawCap (g, button);
        drawStandbySymbol (g, button);
    }

    juce::Path Push::getExtrusionPath (const juce::ToggleButton& button) const
    {
        const auto cap = getCapArea (button);

        // The released cap always sits at the inset, so the half-ellipse's fixed top lines up with it.
        juce::Path path;
        path.addRectangle (cap.getX(), cap.getY() + cap.getHeight() * 0.5f, cap.getWidth(), extrusionDepth);
        // The angles select the lower half of the ellipse. For a released 60 x 70 button with a
        // depth of 20 and an inset of 5, the half-ellipse spans y 44 to 69, and the rectangle from
        // 30 to 50 joins it to the cap's middle.
        path.addPieSegment (cap.getX(), extrusionDepth - 1.0f, cap.getWidth(), cap.getHeight(), juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi * 3.0f, 0.0f);
        return path;
    }

    void Push::drawCapExtrusion (juce::Graphics& g, juce::ToggleButton& button)
    {
        // A sunken cap shows no extrusion, which also means the path is drawn just for the
        // released position it is built for.
        if (isHeldDown (button) || isEngaged (button))
            return;

        g.setColour (getCapColour (button).darker (0.1f));
        g.fillPath (getExtrusionPath (button));
    }

    void Push::drawCap (juce::Graphics& g, juce::ToggleButton& button)
    {
        const auto cap = getCapArea (button);
        const auto colour = getCapColour (button);
        const auto heldDown = isHeldDown (button);
        auto face = cap;

        // A held cap has no rim, and its doubled inset makes it match the inner face of an engaged
        // cap. Pressing an engaged button therefore leaves the face in place and swaps the rim for
        // the inner shadow.
        if (! heldDown)
        {
            g.setGradientFill (juce::ColourGradient::vertical (colour.withMultipliedLightness (2.0f), cap.getY(), colour.withMultipliedLightness (0.72f), cap.getBottom()));
            g.fillEllipse (cap);
            face = cap.reduced (capInset);
        }

        juce::Path faceShape;
        faceShape.addEllipse (face);
        g.setColour (colour.brighter (0.1f));
        g.fillPath (faceShape);

        if (heldDown)
            capShadow.render (g, faceShape);
    }

    juce::Path Push::fitStandbySymbol (juce::Rectangle<float> bounds)
    {
        // Parses the document on each call, which is why getSymbolPath keeps the result. The
        // parsed document must outlive the getPath call, which receives a plain pointer to it.
        const auto document = juce::parseXML (standbySymbol);
        return zeltra::SVG::getPath (document.get(), bounds, zeltra::SVG::ElementType::all);
    }

    juce::Path Push::getSymbolPath (const juce::ToggleButton& button)
    {
        const auto cap = getCapArea (button);
        const auto bounds = cap.withSizeKeepingCentre (cap.getWidth() * 0.5f, cap.getHeight() * 0.5f);

        // The count forces the first fetch even if the bounds happen to equal the initial
        // symbolBounds. Holding the button shrinks the cap and so changes the bounds: a cap of 50
        // gives a symbol area of 25, a held one of 40 gives 20.
        if (symbolParseCount == 0 || bounds != symbolBounds)
        {
            symbolPath = *store->get (StandbySymbolKey { bounds }, [bounds] { return fitStandbySymbol (bounds); });
            symbolBounds = bounds;
            ++symbolParseCount;
        }

        return symbolPath;
    }

    juce::Image Push::makeGlowImage (const PushGlowKey& key)
    {
        // Button-sized at the device's density, so that the blur loses what spreads past the button's
        // edges at any scale, as the glow always has.
        const auto width = juce::jmax (1, (int) std::ceil ((float) key.bounds.getWidth() * key.scale));
        const auto height = juce::jmax (1, (int) std::ceil ((float) key.bounds.getHeight() * key.scale));

        juce::Image image (juce::Image::ARGB, width, height, true, zeltra::Graphics::PictureImageType());
        juce::Graphics glow (image);
        // Lets the cap be drawn in button coordinates whatever the density.
        glow.addTransform (juce::AffineTransform::scale (key.scale));
        glow.setColour (key.colour);
        glow.fillEllipse (key.cap);
        return image;
    }

    const juce::Image& Push::getGlow (const juce::ToggleButton& button, float scale)
    {
        // The colour and cap area carry the held and engaged states into the key, so a change of
        // state leads to a new lookup. The returned reference is to the picture held in glow; use
        // it before a call with another key replaces it.
        const PushGlowKey key { button.getLocalBounds(), getCapArea (button), getSymbolColour (button).withAlpha (0.075f), scale };

        if (glow == nullptr || ! (key == glowKey))
        {
            glow = store->get (key, [&] { return glowBlur.render (makeGlowImage (key), scale); });
            glowKey = key;
            ++glowCount;
        }

        return *glow;
    }

    void Push::drawGlow (juce::Graphics& g, const juce::ToggleButton& button)
    {
        const auto device = zeltra::Graphics::DevicePixels::of (g);

        // Other contexts (vector, recording) get the glow at the layout's size, resampled, as ever.
        if (! device.blitsWholePixels)
        {
            g.drawImageAt (getGlow (button, 1.0f), 0, 0);
            return;
        }

        // Made at the device's density, the glow is blitted as it stands.
        device.drawPicture (g, getGlow (button, device.scale), {}, {});
    }

    void Push::drawStandbySymbol (juce::Graphics& g, juce::ToggleButton& button)
    {
        const auto symbol = getSymbolPath (button);

        g.setColour (getSymbolColour (button));
        g.fillPath (symbol);
        symbolShadow.render (g, symbol);

        // The glow covers the whole cap at low opacity, so it goes over the symbol and its shadow.
        // A button without area is skipped.
        if (isEngaged (button) && button.getWidth() > 0 && button.getHeight() > 0)
            drawGlow (g, button);
    }
} // namespace zeltra::LookAndFeel::Graphics::Toggle
