/*
 * Draws what surrounds knobs and toggles: blurred shadows, a label pill, the socket under a push
 * toggle and the rings of dots around a rotary. Layout calls updateBounds, which places an overlay
 * from its control's bounds; a change of size resets the shadows, and the next paint makes their
 * masks again. Before drawing and blurring a mask, paint looks in a process-wide store keyed by
 * the numbers the mask is made from. The toggle overlay reuses the placement and the shadow
 * painting of the knob overlay, while the rotary marker fades between two layers as the mouse
 * enters and leaves. The shared store and the counters are unguarded, so all of it belongs on the
 * message thread.
 */
#include <deque>
#include <map>

namespace zeltra::Overlay::Graphics
{
    namespace
    {
        struct ShadowSettings
        {
            // The rows below are matched to these by position, so a reordered float would change
            // the shadows without a compile error.
            float angle, scale, distance, startAlpha, endAlpha, startPosition, endPosition;
            int blurRadius;
        };

        // Three shadows of one overhead light spread wide: one left, one straight down, one right.
        constexpr std::array<ShadowSettings, 3> knobShadows { {
            { -110.5f, 0.7766f, 0.46287f, 1.0f, 0.05f, -0.2f, 1.0f, 12 },
            { -90.0f, 0.84f, 0.60265f, 1.0f, 0.0f, 0.0f, 1.2f, 20 },
            { -49.0f, 0.856f, 0.4367f, 1.0f, 0.0f, 0.0f, 0.9f, 14 },
        } };

        constexpr float labelCornerSize = 8.0f;

        int roundToInt (float value) { return juce::roundToInt (value); }

        // The mask as premultiplied ARGB in one colour: drawn as an image it needs neither a clip made
        // from its alpha nor a fill through that clip.
        juce::Image colourise (const juce::Image& mask, juce::Colour colour)
        {
            // One premultiplied colour per mask level, so the loop below does a lookup instead of
            // colour arithmetic for each pixel. With opaque black, level 128 becomes alpha 128
            // with all colour channels 0.
            std::array<juce::PixelARGB, 256> shades;
            for (size_t level = 0; level < shades.size(); ++level)
                shades[level] = colour.withMultipliedAlpha ((float) level / 255.0f).getPixelARGB();

            // Left uncleared, since the loop writes each pixel.
            juce::Image result (juce::Image::ARGB, mask.getWidth(), mask.getHeight(), false, juce::SoftwareImageType());
            const juce::Image::BitmapData source (mask, juce::Image::BitmapData::readOnly);
            const juce::Image::BitmapData target (result, juce::Image::BitmapData::writeOnly);

            for (int y = 0; y < source.height; ++y)
            {
                const auto* in = source.getLinePointer (y);
                auto* out = reinterpret_cast<juce::PixelARGB*> (target.getLinePointer (y));
                // Takes the first byte of a source pixel as its coverage, so the mask has to be a
                // single-channel image.
                for (int x = 0; x < source.width; ++x)
                    out[x] = shades[in[x * source.pixelStride]];
            }

            return result;
        }

        // Shadows of the same shape, gradient, blur and display scale come out the same, and a view has
        // knobs of equal size, both orientations and a reopened editor make them all again: the made
        // shadows are shared by content. The images are never written once made. Message thread only;
        // bounded by the bytes held, the oldest going first.
        class SharedShadows : public juce::DeletedAtShutdown
        {
        public:
            // Resets the singleton's pointer, so that nobody reaches the deleted store through it.
            ~SharedShadows() override { clearSingletonInstance(); }

            struct Made
            {
                // Images are reference-counted handles. A shadow that copied them keeps the pixels
                // alive after the entry here is dropped, so the byte limit covers what the store
                // holds and not what overlays still show.
                juce::Image mask, blurred, coloured;
            };

            // The pointer leads into the map and holds only until add or clear removes the entry;
            // copy the images out before calling either.
            const Made* find (const juce::String& key) const
            {
                const auto found = made.find (key);
                return found != made.end() ? &found->second : nullptr;
            }

            void add (const juce::String& key, Made shadow)
            {
                const auto bytes = sizeOf (shadow);
                // A shadow larger than the whole limit would empty the store and still not fit. A
                // key already present must not enter the order twice, or the second eviction would
                // look up an entry that is gone.
                if (bytes > maximumBytes || made.count (key) != 0)
                    return;

                while (heldBytes + bytes > maximumBytes && ! order.empty())
                {
                    // The size is taken while the entry still exists, and the key is popped last
                    // because both calls read it from the front of the queue.
                    heldBytes -= sizeOf (made.at (order.front()));
                    made.erase (order.front());
                    order.pop_front();
                }

                made.emplace (key, std::move (shadow));
                order.push_back (key);
                // The map, the queue and this sum change together: each key in the map stands once
                // in the queue, and the sum is the size of all entries.
                heldBytes += bytes;
            }

            void clear()
            {
                made.clear();
                order.clear();
                heldBytes = 0;
            }

            JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL_INLINE (SharedShadows)

        private:
            static size_t sizeOf (const Made& shadow)
            {
                // The mask's size stands for all three images, which assumes the blurred and
                // coloured ones are equally large. A 100 by 100 mask counts as 60,000 bytes, so
                // 279 of those fit under the limit.
                const auto pixels = (size_t) shadow.mask.getWidth() * (size_t) shadow.mask.getHeight();
                return pixels * (1 + 1 + 4); // two masks and the coloured copy
            }

            // The twenty-one shadows of one view at MEDIUM take well under 2 MB; this keeps a few
            // appearances, orientations and scales.
            static constexpr size_t maximumBytes = 16u * 1024u * 1024u;

            std::map<juce::String, Made> made;
            std::deque<juce::String> order;
            size_t heldBytes = 0;
        };

        // Whatever changes a mask's pixels has to be spelled out here, or two different shadows
        // would share one image. Numbers carry six decimals, so values that differ only beyond
        // that count as the same. The gradient is computed from the shadow's current settings,
        // which is why paintShadows stores the opacity before it calls this.
        juce::String describe (const zeltra::Graphics::Shadow<DrawShadow>& shadow, juce::Rectangle<int> pixels, float scale)
        {
            // The path is made from these numbers alone, and spelling them out is far cheaper than the path.
            const auto gradient = shadow.gradient.getGradient (shadow.shape);
            const auto area = shadow.shape.owner.getShadowArea();
            juce::String key;
            // The separators keep neighbouring numbers apart: without them 1 followed by 12 would
            // read the same as 11 followed by 2.
            key << juce::String (shadow.shape.angle, 6) << "|" << juce::String (shadow.shape.scale, 6) << "|" << juce::String (shadow.shape.distance, 6)
                << "|" << juce::String (area.getX(), 6) << "," << juce::String (area.getY(), 6) << "," << juce::String (area.getWidth(), 6) << ","
                << juce::String (area.getHeight(), 6) << "|" << shadow.shape.owner.getHeight()
                << "|" << pixels.toString() << "|" << juce::String (scale, 6)
                << "|" << shadow.blur.getRadius() << "|" << shadow.gradient.colour.toString()
                << "|" << gradient.point1.toString() << "|" << gradient.point2.toString() << "|" << (gradient.isRadial ? "r" : "l");

            // Stops go in with their positions, since equal colours at other places make another
            // gradient.
            for (int i = 0; i < gradient.getNumColours(); ++i)
                key << "|" << gradient.getColour (i).toString() << "@" << juce::String (gradient.getColourPosition (i), 6);

            return key;
        }
    } // namespace

    //==============================================================================
    DrawShadow::DrawShadow (juce::Component& targetToShadow)
        : target (targetToShadow)
    {
        for (const auto& settings : knobShadows)
        {
            zeltra::Graphics::Shadow<DrawShadow>::Gradient gradient;
            gradient.startAlpha = settings.startAlpha;
            gradient.endAlpha = settings.endAlpha;
            gradient.startPosition = settings.startPosition;
            gradient.endPosition = settings.endPosition;
            gradient.colour = juce::Colours::black;
            gradient.radial = true;
            shadows.push_back (std::make_unique<zeltra::Graphics::Shadow<DrawShadow>> (
                *this,
                settings.angle,
                settings.scale,
                settings.distance,
                gradient,
                settings.blurRadius));
        }

        setInterceptsMouseClicks (false, false);
        // Comes after the loop because the first setBounds calls resized, which walks the shadows;
        // run earlier, it would find none to give a region.
        updateDrawShadowBounds();
    }

    DrawShadow::~DrawShadow() = default;

    // Does two things: moves the overlay and returns the casting area in its coordinates. For a
    // control 80 wide the overlay is 176 by 220, and a casting area centred on (40, 40) puts its
    // corner at (-34, -12).
    juce::Rectangle<float> DrawShadow::place (juce::Rectangle<float> castingArea, float controlWidth)
    {
        const auto length = heightPerWidth * controlWidth;
        const auto width = roundToInt (widthPerHeight * length);
        const auto height = roundToInt (length);
        const auto centre = castingArea.getCentre();

        // Half the rounded width is taken off a truncated centre, so the overlay sits on whole
        // pixels and may be off the exact centre by less than one.
        const auto x = (int) (centre.x + (0.5f - anchorX) * widthPerHeight * length) - width / 2;
        const auto y = (int) (centre.y + (0.5f - anchorY) * length) - height / 2;
        setBounds (x, y, width, height);

        return { anchorX * (float) width - castingArea.getWidth() / 2.0f,
                 anchorY * (float) height - castingArea.getHeight() / 2.0f,
                 castingArea.getWidth(),
                 castingArea.getHeight() };
    }

    void DrawShadow::updateDrawShadowBounds()
    {
        const auto bounds = target.getBounds().toFloat();
        const auto w = bounds.getWidth();
        const auto h = juce::jmax (bounds.getHeight(), 0.0f);
        // The casting area is at most as high as it is wide, measured from the control's top, so a
        // label below the knob casts nothing. A control of 80 by 100 at the origin gives 64 by 64
        // at (8, 8); one narrower than both insets gives a width of 0, not a negative one.
        const juce::Rectangle<float> casting { bounds.getX() + areaInset,
                                               bounds.getY() + areaInset,
                                               juce::jmax (w - 2.0f * areaInset, 0.0f),
                                               juce::jmax (juce::jmin (h, w) - 2.0f * areaInset, 0.0f) };
        area = place (casting, w);
    }

    void DrawShadow::updateBounds()
    {
        updateDrawShadowBounds();
    }

    void DrawShadow::resized()
    {
        resetShadows();
    }

    void DrawShadow::resetShadows()
    {
        for (auto& shadow : shadows)
        {
            // Every shadow has one colour, so its shape lives in an alpha mask drawn in that colour, and
            // the mask covers only the shape and the blur's reach: the same pixels as a cleared ARGB image
            // of the whole overlay, at a fraction of the blurring.
            const auto reach = melatonin::blur::extent ((float) shadow->blur.getRadius()) + 1;
            // Cut to the overlay's own bounds, since nothing outside them is shown.
            shadow->region = shadow->shape.getPath().getBounds().getSmallestIntegerContainer().expanded (reach).getIntersection (getLocalBounds());
            if (shadow->region.isEmpty())
                shadow->region = { 0, 0, 1, 1 };

            // Only the mask is released here. The old coloured image stays in the shadow but isn't
            // drawn again, because the cleared flag makes the next paint replace it first.
            shadow->image = {};
            shadow->drawn = false;
        }
        repaint();
    }

    void DrawShadow::setOpacity (float newOpacity)
    {
        // Skips a reset for a value that is practically the same, which spares the masks a lookup
        // or a new blur.
        if (juce::approximatelyEqual (opacity, newOpacity))
            return;

        opacity = newOpacity;
        resetShadows();
    }

    // Counts the blurs that were really run; a shadow found in the store leaves it alone.
    int DrawShadow::sharedBlurCount = 0;

    void DrawShadow::clearSharedShadows()
    {
        // Asks for an existing store only, so clearing never creates one. Overlays that already
        // took their images go on drawing them until their next reset or change of scale.
        if (auto* shared = SharedShadows::getInstanceWithoutCreating())
            shared->clear();
    }

    void DrawShadow::paint (juce::Graphics& g)
    {
        // The pill goes first so that the shadows fall on top of it.
        if (labelBacking)
            paintLabelBacking (g);

        paintShadows (g);
    }

    void DrawShadow::paintShadows (juce::Graphics& g)
    {
        // The view is shown scaled; a mask drawn and blurred at the pixels it lands on costs a fraction
        // of one at the overlay's own size, and the blur it gets is the same on screen.
        const auto scale = juce::jlimit (0.01f, 16.0f, g.getInternalContext().getPhysicalPixelScaleFactor());

        for (auto& shadow : shadows)
        {
            // A reset leaves no region empty, so this concerns a shadow that no reset has reached
            // yet.
            if (shadow->region.isEmpty())
                continue;

            // Has to precede the key and the mask, as both are made from this gradient.
            shadow->gradient.opacity = opacity;

            // Compared exactly, because the image is drawn one to one and fits only the scale it
            // was made for.
            if (! shadow->drawn || ! juce::exactlyEqual (shadow->imageScale, scale))
            {
                // Rounded outwards so no part of the region is lost. A region at (10, 20) of 100
                // by 60 becomes (15, 30) of 150 by 90 at scale 1.5.
                const auto pixels = (shadow->region.toFloat() * scale).getSmallestIntegerContainer();
                shadow->imageOrigin = pixels.getPosition();
                shadow->imageScale = scale;
                shadow->drawn = true;
                // Goes up for a shadow taken from the store too, unlike sharedBlurCount.
                ++masksMade;

                auto& shared = *SharedShadows::getInstance();
                const auto key = describe (*shadow, pixels, scale);

                if (const auto* found = shared.find (key))
                {
                    // These copies share their pixels with the store and with other overlays, so
                    // drawing into them would change those as well.
                    shadow->image = found->mask;
                    shadow->blurred = found->blurred;
                    shadow->coloured = found->coloured;
                }
                else
                {
                    // Cleared on creation, since the path leaves the margin for the blur
                    // untouched. At least one pixel each way, because an image can't have an empty
                    // side.
                    shadow->image = juce::Image (juce::Image::SingleChannel, juce::jmax (1, pixels.getWidth()), juce::jmax (1, pixels.getHeight()), true, juce::SoftwareImageType());
                    {
                        // The context has a block of its own, so it is finished with the image
                        // before the blur reads it.
                        juce::Graphics imageContext (shadow->image);
                        // Scales first and then moves the region's corner to the image's origin:
                        // at scale 1.5 the overlay's point (10, 20) becomes (15, 30), less the
                        // origin (15, 30) gives (0, 0).
                        imageContext.addTransform (juce::AffineTransform::scale (scale).translated (-shadow->imageOrigin.toFloat()));
                        imageContext.setGradientFill (shadow->gradient.getGradient (shadow->shape));
                        imageContext.fillPath (shadow->shape.getPath());
                    }

                    shadow->blurred = shadow->blur.render (shadow->image, scale);
                    shadow->coloured = colourise (shadow->blurred, shadow->gradient.colour);
                    // The store may turn the entry down or drop it later; this shadow holds its
                    // own handles and isn't affected.
                    shared.add (key, { shadow->image, shadow->blurred, shadow->coloured });
                    ++sharedBlurCount;
                }
            }

            // Drawn one to one onto the pixels it was made for; a soft shadow shows no difference
            // between a blit at the nearest whole pixel and a resampled sub-pixel position.
            const juce::Graphics::ScopedSaveState saved (g);
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            // The shadow's strength is already in its pixels. The alpha of a colour set earlier on
            // this context, such as the pill's, would otherwise fade the image a second time.
            g.setOpacity (1.0f);
            // Undoes the context's scale: the origin (15, 30) at scale 1.5 goes to (10, 20) in the
            // overlay, which the context puts back on pixel (15, 30).
            g.drawImageTransformed (shadow->coloured,
                                    juce::AffineTransform::translation (shadow->imageOrigin.toFloat()).scaled (1.0f / scale));
        }
    }

    void DrawShadow::paintLabelBacking (juce::Graphics& g)
    {
        // Only a slider has a text box to back, so other controls get no pill even with
        // labelBacking set.
        auto* slider = dynamic_cast<juce::Slider*> (&target);
        if (slider == nullptr)
            return;

        auto& lookAndFeel = slider->getLookAndFeel();
        // The look gives the text box in the slider's coordinates, while painting happens in the
        // overlay's.
        const auto textBox = getLocalArea (slider, lookAndFeel.getSliderLayout (*slider).textBoxBounds).toFloat();

        auto textWidth = 0.0f;
        if (auto* knob = dynamic_cast<LookAndFeel::Graphics::Knob_V1*> (&lookAndFeel))
            textWidth = knob->getLabelWidth (*slider); // 0 unless an editor drawn by Omni holds the knob

        // A box 20 high with a label 50 wide gives a pill 60 wide. With a text width of 0 a pill
        // half as wide as it is high remains.
        const auto width = textBox.getHeight() / 2.0f + textWidth;
        g.setColour (findColour (juce::ResizableWindow::backgroundColourId));
        g.fillRoundedRectangle (juce::Rectangle<float> (width, textBox.getHeight())
                                    .withCentre ({ textBox.getCentreX(), textBox.getCentreY() }),
                                labelCornerSize);
    }

    //==============================================================================
    ToggleShadow::ToggleShadow (juce::Component& targetToShadow)
        : DrawShadow (targetToShadow),
          button (dynamic_cast<juce::ToggleButton*> (&targetToShadow))
    {
        // With a target that isn't a toggle button the pointer is null, and the overlay then
        // listens to nothing and paints nothing.
        if (button != nullptr)
            button->addListener (this);

        // The base constructor placed the overlay by the knob's rule and can't reach this
        // override, so the toggle's own placement is applied here.
        ToggleShadow::updateBounds();
    }

    ToggleShadow::~ToggleShadow()
    {
        // Uses the raw pointer once more, so the button has to outlive its overlay.
        if (button != nullptr)
            button->removeListener (this);
    }

    // Places the overlay around the cap, which starts half the extrusion depth below the button's
    // top. For a 60 by 60 button at the origin and a depth of 12, the cap area begins at (8, 14)
    // and measures 44 by 38.
    void ToggleShadow::updateBounds()
    {
        auto offset = 0.0f;
        if (auto* push = dynamic_cast<LookAndFeel::Graphics::Toggle::Push*> (&target.getLookAndFeel()))
            offset = push->getExtrusionDepth() * 0.5f;

        const auto bounds = target.getBounds().toFloat();
        const auto w = bounds.getWidth();
        const auto h = juce::jmax (bounds.getHeight(), 0.0f);
        // No more than the height, so what is left for the cap doesn't go below zero.
        const auto m = juce::jmin (offset, h);
        const juce::Rectangle<float> cap { bounds.getX() + areaInset,
                                           bounds.getY() + m + areaInset,
                                           juce::jmax (w - 2.0f * areaInset, 0.0f),
                                           juce::jmax (juce::jmin (h - m, w) - 2.0f * areaInset, 0.0f) };
        // The call also sets the overlay's bounds; the area it returns is what paint centres the
        // socket on.
        capArea = place (cap, w);
    }

    juce::Colour ToggleShadow::getSocketColour (juce::Colour buttonColour)
    {
        const auto r = (int) buttonColour.getRed(), gr = (int) buttonColour.getGreen(), b = (int) buttonColour.getBlue();
        // The mean of the strongest and weakest channel, from 0 to 1. The colour (200, 100, 50)
        // gives 125 of 255, about 0.49, and so just counts as dark.
        const auto lightness = (float) (juce::jmax (r, gr, b) + juce::jmin (r, gr, b)) / 2.0f / 255.0f;
        constexpr float inverseContrast = 1.0f / socketContrast;

        const auto shift = [lightness, inverseContrast] (int channel) {
            // Light colours have their channels scaled towards 0, dark ones have the distance to
            // 255 scaled instead, so the socket stands out from either. If the contrast were 2, a
            // channel of 200 in a light colour would become 100, and one of 40 in a dark colour
            // 147.
            const auto value = lightness >= 0.5f ? (float) channel * inverseContrast
                                                 : 255.0f - (float) (255 - channel) * inverseContrast;
            return (juce::uint8) juce::jlimit (0, 255, (int) value);
        };

        return juce::Colour (shift (r), shift (gr), shift (b), buttonColour.getAlpha());
    }

    void ToggleShadow::paint (juce::Graphics& g)
    {
        if (button == nullptr)
            return;

        auto* push = dynamic_cast<LookAndFeel::Graphics::Toggle::Push*> (&button->getLookAndFeel());
        // The depth and inset below come from this look, so without it there is no socket and no
        // shadow.
        if (push == nullptr)
            return;

        const auto buttonWidth = (float) button->getWidth();
        const auto buttonHeight = (float) button->getHeight();
        // Takes off the same half depth as updateBounds, so the socket is as high as the part of
        // the button the cap area was cut from: 54 for a 60 high button with a depth of 12.
        const auto socketHeight = buttonHeight - juce::jmin (push->getExtrusionDepth() * 0.5f, buttonHeight);
        const auto socket = juce::Rectangle<float> (buttonWidth, socketHeight).withCentre (capArea.getCentre());

        const auto base = getSocketColour (button->findColour (juce::TextButton::buttonColourId));
        // The gradient ends 10 below the socket, so its lower edge stops short of the lightest
        // shade.
        g.setGradientFill (juce::ColourGradient (base.withMultipliedLightness (0.72f), 0.0f, socket.getY(), base.withMultipliedLightness (1.5f), 0.0f, socket.getY() + socketHeight + 10.0f, false));
        g.fillEllipse (socket);

        const auto inset = push->getCapInset();
        // Limited to half of each side, so a large inset shrinks the inner ellipse to nothing at
        // most and never turns it inside out.
        const auto inner = socket.reduced (juce::jmin (inset, socket.getWidth() / 2.0f), juce::jmin (inset, socket.getHeight() / 2.0f));
        const auto darker = [] (juce::uint8 channel) { return (juce::uint8) ((float) channel * 0.8f); };
        g.setColour (juce::Colour (darker (base.getRed()), darker (base.getGreen()), darker (base.getBlue()), base.getAlpha()));
        g.fillEllipse (inner);

        // The cap casts its shadow only while it stands up.
        if (button->getToggleState() == push->inverted)
            paintShadows (g);
    }

    void ToggleShadow::buttonClicked (juce::Button*)
    {
        // The toggle state decides whether the shadows are drawn, so a click makes the overlay out
        // of date.
        repaint();
    }

    void ToggleShadow::buttonStateChanged (juce::Button*)
    {
        // Covers changes that come without a click, such as a toggle state set from code; hovering
        // and pressing lead here as well.
        repaint();
    }

    //==============================================================================
    RotaryMarker::Dots::Dots (int countToUse, int subdivisionsToUse, float sizeToUse)
        : count (countToUse), subdivisions (subdivisionsToUse), size (sizeToUse)
    {
        // Lets the mouse through to the knob, which the dots lie over.
        setInterceptsMouseClicks (false, false);
    }

    void RotaryMarker::Dots::paint (juce::Graphics& g)
    {
        const auto width = (float) getWidth();
        const juce::Point<float> centre { width / 2.0f, (float) getHeight() / 2.0f };

        // Zero subdivisions means the plain ring, drawn at about half opacity in the off colour;
        // any other count draws the ring with smaller dots between, in the on colour.
        if (subdivisions == 0)
        {
            g.setColour (findColour (juce::TextButton::textColourOffId).withAlpha ((juce::uint8) 0x80));
            zeltra::Graphics::Rotary::Dot (centre, width, count, outerOffset, size, rangeDegrees, 0.0f).draw (g);
        }
        else
        {
            g.setColour (findColour (juce::TextButton::textColourOnId));
            zeltra::Graphics::Rotary::DotSub (centre, width, count, subdivisions, outerOffset, size, subDotRatio, rangeDegrees, 0.0f).draw (g);
        }
    }

    RotaryMarker::RotaryMarker (juce::Component& knobToMark)
        : EnterParent (knobToMark), knob (knobToMark)
    {
        // The order matters: the mouse handlers take the first layer as the resting ring and the
        // second as the one shown under the mouse, and updateBounds reads the first one's size.
        dots.push_back (std::make_unique<Dots> (3, 0, 8.0f));
        dots.push_back (std::make_unique<Dots> (3, 4, 8.0f));

        setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*dots[0]);
        // Added without being shown, so the subdivided ring stays hidden until the first fade in.
        addChildComponent (*dots[1]);
        updateBounds();
    }

    RotaryMarker::~RotaryMarker()
    {
        auto& animator = juce::Desktop::getInstance().getAnimator();
        // The desktop's animator lives on after these layers, so running fades are stopped before
        // the layers go; false leaves them as they are instead of jumping to the end.
        for (auto& layer : dots)
            animator.cancelAnimation (layer.get(), false);
    }

    void RotaryMarker::updateBounds()
    {
        auto shift = 0;
        // Moves the ring with the knob's cap, less one dot's size: a depth of 12 and a size of 8
        // shift it 4 down, while a depth of 2 shifts it 6 up.
        if (auto* knobLook = dynamic_cast<LookAndFeel::Graphics::Knob_V1*> (&knob.getLookAndFeel()))
            shift = roundToInt (knobLook->getMinExtrusionDepth() - dots[0]->size);

        const auto bounds = knob.getBounds();
        // Surrounds the knob's top part, at most as high as the knob is wide, so the ring is
        // centred on the dial and not on dial and label together.
        setBounds (bounds.getX() - margin,
                   bounds.getY() + shift - margin,
                   juce::jmax (bounds.getWidth() + 2 * margin, 0),
                   juce::jmax (juce::jmin (bounds.getHeight(), bounds.getWidth()) + 2 * margin, 0));
    }

    void RotaryMarker::resized()
    {
        for (auto& layer : dots)
            layer->setBounds (getLocalBounds());
    }

    void RotaryMarker::mouseEnterParent (const juce::MouseEvent&)
    {
        auto& animator = juce::Desktop::getInstance().getAnimator();
        // The two fades overlap, so one ring gives way to the other. Fading in also makes the
        // layer visible, which the second one needs because it starts hidden.
        animator.fadeOut (dots[0].get(), fadeOutMilliseconds);
        animator.fadeIn (dots[1].get(), fadeInMilliseconds);
    }

    void RotaryMarker::mouseExitParent (const juce::MouseEvent&)
    {
        auto& animator = juce::Desktop::getInstance().getAnimator();
        // Reverses the entry fades and leaves the plain ring showing, as after construction.
        animator.fadeIn (dots[0].get(), fadeInMilliseconds);
        animator.fadeOut (dots[1].get(), fadeOutMilliseconds);
    }
} // namespace zeltra::Overlay::Graphics
