/*
 * Turns a button's state into a drawn icon. The icons are SVG texts put together during static
 * initialisation, and each button class has a table of pointers into those texts, one entry per
 * state. On a paint, the state picks an entry, the text becomes an outline fitted to the button's
 * bounds, and that outline is stroked or filled in a colour derived from the button's own. The
 * plain and two-state icons share one painting routine, while the copy button works out its own
 * opacity and joins them for the outline and the drawing. The frames, the drawings and the tables
 * depend on one another in that order, so their definitions must keep it.
 */
namespace zeltra::Buttons
{
    namespace
    {
        // Highlighted icons are brightened by this amount; disabled (and idle toggles) drawn at this opacity.
        constexpr float highlightBrightness = 1.0f;
        // paintIcon sets this as the alpha outright, while CopyAB multiplies the colour's own
        // alpha by it.
        constexpr float fadedOpacity = 0.25f;
        // Measured in the button's own units, because the outline is fitted before it is stroked:
        // a larger button gets a larger icon with lines of the same width.
        constexpr float iconStrokeWidth = 1.2f;

        // The copy button's hover glow: its opacity is multiplied by pi, so it only ever brightens.
        constexpr float copyHoverGain = juce::MathConstants<float>::pi;
        // Taken off each side, so a 24 × 24 copy button fits its drawing into 20 × 20.
        constexpr int copyInset = 2;

        // Degrees run clockwise from twelve o'clock, with y growing downwards: 0 gives (cx, cy -
        // radius) and 90 gives (cx + radius, cy).
        juce::Point<double> polar (double cx, double cy, double radius, double degrees)
        {
            const auto angle = juce::degreesToRadians (degrees);
            return { cx + radius * std::sin (angle), cy - radius * std::cos (angle) };
        }

        // Three decimals keep the path text short and are still far finer than a pixel at icon
        // sizes.
        juce::String number (double value)
        {
            return juce::String (value, 3);
        }

        juce::String point (juce::Point<double> p)
        {
            return number (p.x) + "," + number (p.y);
        }

        // Two half circles, since an SVG arc whose ends coincide draws nothing. With centre 24,24
        // and radius 5 the path runs from 19,24 to 29,24 and back; the same sweep flag on both
        // arcs sends them round opposite sides.
        juce::String circlePath (double cx, double cy, double r)
        {
            const auto radii = number (r) + "," + number (r);
            return "M" + point ({ cx - r, cy }) + "A" + radii + " 0 1,0 " + point ({ cx + r, cy }) + "A" + radii + " 0 1,0 "
                   + point ({ cx - r, cy }) + "Z";
        }

        // A gear: six teeth with flat tops and round notches between them.
        juce::String gearPath (double cx, double cy, double outer, double inner)
        {
            constexpr int teeth = 6;
            // Half-widths in degrees of a tooth at its top and at its root. The root must be the
            // wider for the flanks to slope, and must stay under half the pitch (19 < 30), or
            // neighbouring teeth would overlap.
            constexpr double pitch = 360.0 / teeth, halfTop = 11.0, halfRoot = 19.0;
            juce::String d;

            for (int i = 0; i < teeth; ++i)
            {
                // The first tooth is centred on 30 degrees. Its top runs from 19 to 41, its flank
                // drops to the inner radius at 49, and the notch follows that radius to 71; the
                // next tooth starts at 79.
                const auto middle = 30.0 + i * pitch;
                // For every tooth but the first, this line is also the rising flank out of the
                // notch before it.
                d << (i == 0 ? "M" : "L") << point (polar (cx, cy, outer, middle - halfTop));
                d << "A" << number (outer) << "," << number (outer) << " 0 0,1 " << point (polar (cx, cy, outer, middle + halfTop));
                d << "L" << point (polar (cx, cy, inner, middle + halfRoot));
                // Sweep flag 1 goes clockwise, the way the angles grow, so the arc follows the
                // inner circle around the gear's centre instead of bulging the other way.
                d << "A" << number (inner) << "," << number (inner) << " 0 0,1 " << point (polar (cx, cy, inner, middle + pitch - halfRoot));
            }

            // The last notch ends at 371 degrees, which is 11, and closing the path draws the
            // flank from there up to the first tooth at 19.
            return d + "Z";
        }

        // A bar with round ends pointing away from the centre, reaching from near to far.
        juce::String rayPath (double cx, double cy, double near, double far, double width, double degrees)
        {
            // The end caps have this radius and lie inside near and far, so far - near must be at
            // least the width. With 8.2, 11.3 and 1.5 the straight sides run from 8.95 to 10.55
            // and the caps reach the full 8.2 and 11.3.
            const auto r = width * 0.5;
            const auto angle = juce::degreesToRadians (degrees);
            // Unit vectors outwards along the ray and sideways across it; at 0 degrees they are
            // (0, -1) and (1, 0), a ray pointing straight up.
            const juce::Point<double> along { std::sin (angle), -std::cos (angle) }, across { std::cos (angle), std::sin (angle) };
            const auto at = [&] (double distance, double side) {
                return juce::Point<double> { cx, cy } + along * distance + across * side;
            };
            const auto radii = number (r) + "," + number (r);
            // Out along one side, round the far cap, back along the other side and round the near
            // cap. Sweep flag 0 suits both caps because the sides are walked in opposite
            // directions.
            return "M" + point (at (near + r, r)) + "L" + point (at (far - r, r)) + "A" + radii + " 0 0,0 " + point (at (far - r, -r)) + "L"
                   + point (at (near + r, -r)) + "A" + radii + " 0 0,0 " + point (at (near + r, r)) + "Z";
        }

        // Opening tags only, left for svg() to close. Each sets the coordinate space its paths are
        // written in, so a path moved to another frame changes its size and place in the button.
        const juce::String v48 = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 48 48">)";
        const juce::String v30 = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 30">)";
        const juce::String w30 = R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30">)";
        const juce::String w24 = R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24">)";

        // The path data goes between quotes unescaped, so it must contain none. The extra text is
        // added as it stands, for elements that are not paths, such as the rectangle in portrait.
        juce::String svg (const juce::String& frame, std::initializer_list<juce::String> paths, const juce::String& extra = {})
        {
            auto text = frame;
            for (const auto& d : paths)
                text << "<path d=\"" << d << "\"/>";
            return text + extra + "</svg>";
        }

        // The drawings, made once when the library loads and kept for its lifetime.
        struct Drawings
        {
            // These strings own the characters that the image tables point to, so none may be
            // changed or replaced once the tables exist.
            std::string plus = svg (v48, { "M24.0605 10L24.0239 38", "M10 24L38 24" }).toStdString();
            std::string minus = svg (v48, { "M10.5 24L38.5 24" }).toStdString();
            std::string folder = svg (w30, { "M3.125,5C3.125,4.31 3.685,3.75 4.375,3.75L11.875,3.75L15,7.5L25.625,7.5C26.315,7.5 26.875,8.06 26.875,8.75L26.875,25C26.875,25.69 26.315,26.25 25.625,26.25L4.375,26.25C3.685,26.25 3.125,25.69 3.125,25L3.125,5Z", "M26.875,13.75L3.125,13.75", "M3.125,10L3.125,17.5", "M26.875,10L26.875,17.5" }).toStdString();
            std::string folderOpen = svg (w30, { "M3.125,5L3.125,25L6.25,12.5L25.313,12.5L25.313,8.75C25.313,8.06 24.753,7.5 24.063,7.5L15.625,7.5L12.5,3.75L4.375,3.75C3.685,3.75 3.125,4.31 3.125,5Z", "M25.625,25L28.125,12.5L6.133,12.5L3.125,25L25.625,25Z" }).toStdString();
            std::string undo = svg (v48, { "M11.2721 36.7279C14.5294 39.9853 19.0294 42 24 42C33.9411 42 42 33.9411 42 24C42 14.0589 33.9411 6 24 6C19.0294 6 14.5294 8.01472 11.2721 11.2721C9.61407 12.9301 6 17 6 17", "M6 9V17H14" }).toStdString();
            std::string upChevron = svg (v48, { "M13 30L25 18L37 30" }).toStdString();
            std::string upTriangleSmall = svg (v30, { "M7.5,14.125L15,6.625L22.5,14.125L7.5,14.125Z" }).toStdString();
            std::string upTriangle = svg (v48, { "M12 29L24 17L36 29H12Z" }).toStdString();
            std::string downChevron = svg (v48, { "M36 18L24 30L12 18" }).toStdString();
            std::string downTriangleSmall = svg (v30, { "M22.5,15.875L15,23.375L7.5,15.875L22.5,15.875Z" }).toStdString();
            std::string downTriangle = svg (v48, { "M36 19L24 31L12 19H36Z" }).toStdString();
            // Two open arcs and a full circle. They rely on being stroked: a fill would close each
            // arc with a straight line.
            std::string rings = svg (v48, { "M24 40.8331C26.123 42.7333 28.9266 43.8887 32 43.8887C38.6274 43.8887 44 38.5161 44 31.8887C44 26.5878 40.5629 22.0897 35.7957 20.5015", "M27.1711 27.4992C27.7058 28.8588 27.9995 30.3397 27.9995 31.8891C27.9995 38.5165 22.6269 43.8891 15.9995 43.8891C9.37209 43.8891 3.99951 38.5165 3.99951 31.8891C3.99951 26.5741 7.45492 22.0662 12.2418 20.4893", "M24 27.8892C30.6274 27.8892 36 22.5166 36 15.8892C36 9.26174 30.6274 3.88916 24 3.88916C17.3726 3.88916 12 9.26174 12 15.8892C12 22.5166 17.3726 27.8892 24 27.8892Z" }).toStdString();
            std::string cubes = svg (v48, { "M24 27L14 21L4 27V39L14 45L24 39V27Z", "M44 27L34 21L24 27V39L34 45L44 39V27Z", "M34 9L24 3L14 9V21L24 27L34 21V9Z" }).toStdString();
            std::string hexagon = svg (v48, { "M34.0003 41L44 24L34.0003 7H14.0002L4 24L14.0002 41H34.0003Z", circlePath (24.0, 24.0, 5.0) }).toStdString();
            std::string gear = svg (v48, { gearPath (24.0, 23.95, 20.0, 15.0), circlePath (24.0, 24.0, 7.0) }).toStdString();
            // Its outer radius is 12.17 of 30 units, about 41% of the frame, against 20 of 48,
            // about 42%, in gear. Settings shows this one while pressed, so the gear shrinks
            // slightly under the click.
            std::string gearSmall = svg (w30, { gearPath (15.0, 14.985, 12.17, 9.1), circlePath (15.0, 15.0, 4.375) }).toStdString();
            std::string fullScreen = svg (v30, { "M26.25,26.187L18.063,18M26.25,18.625L26.25,26.25L18.625,26.25", "M3.75,3.75L12,11.937M3.75,11.375L3.75,3.75L11.375,3.75" }).toStdString();
            // The arrows of fullScreen, each moved two units towards the middle: the corner at
            // 26.25,26.25 comes to 24.25,24.25 and the one at 3.75,3.75 to 5.75,5.75.
            std::string fullScreenIn = svg (v30, { "M24.25,24.187L16.063,16M24.25,16.625L24.25,24.25L16.625,24.25", "M5.75,5.75L14,13.937M5.75,13.375L5.75,5.75L13.375,5.75" }).toStdString();
            std::string portrait = svg (w30, { "M6.161,6.161C1.28,11.043 1.28,18.957 6.161,23.839L6.161,19.419", "M23.839,23.839C28.72,18.957 28.72,11.043 23.839,6.161L23.839,10.581" }, R"(<rect x="10.139" y="4.835" width="9.723" height="20.329"/>)").toStdString();
            // The frame is portrait's rectangle given a quarter turn: 4.835 to 25.165 is now its
            // width and 10.139 to 19.861 its height.
            std::string landscape = svg (w30, { "M6.161,23.839C11.043,28.72 18.957,28.72 23.839,23.839L19.419,23.839", "M23.839,6.161C18.957,1.28 11.043,1.28 6.161,6.161L10.581,6.161", "M25.165,19.861L4.835,19.861L4.835,10.139L25.165,10.139L25.165,19.861Z" }).toStdString();
            std::string moon = svg (v48, { "M28.0527 4.41085C22.5828 5.83695 18.5455 10.8106 18.5455 16.7273C18.5455 23.7564 24.2436 29.4545 31.2727 29.4545C37.1894 29.4545 42.1631 25.4172 43.5891 19.9473C43.8585 21.256 44 22.6115 44 24C44 35.0457 35.0457 44 24 44C12.9543 44 4 35.0457 4 24C4 12.9543 12.9543 4 24 4C25.3885 4 26.744 4.14149 28.0527 4.41085Z" }).toStdString();
            std::string sun = svg (v48, { circlePath (24.0, 24.0, 12.0), "M9.15039 9.15088L11.3778 11.3783", "M3 24H6.15", "M9.15039 38.8495L11.3778 36.6221", "M38.8495 38.8495L36.6221 36.6221", "M44.9996 24H41.8496", "M38.8495 9.15088L36.6221 11.3783", "M24 3V6.15", "M24 45.0001V41.8501" }).toStdString();
            // NightAndDay fills this drawing, so its rays are closed bars with an area of their
            // own; single lines like those in sun would vanish in a fill.
            std::string sunSmall = svg (w24, { circlePath (12.0, 12.0, 6.0), rayPath (12.0, 12.0, 8.2, 11.3, 1.5, 0.0), rayPath (12.0, 12.0, 8.2, 11.3, 1.5, 45.0), rayPath (12.0, 12.0, 8.2, 11.3, 1.5, 90.0), rayPath (12.0, 12.0, 8.2, 11.3, 1.5, 135.0), rayPath (12.0, 12.0, 8.2, 11.3, 1.5, 180.0), rayPath (12.0, 12.0, 8.2, 11.3, 1.5, 225.0), rayPath (12.0, 12.0, 8.2, 11.3, 1.5, 270.0), rayPath (12.0, 12.0, 8.2, 11.3, 1.5, 315.0) }).toStdString();
            std::string copyDown = svg (w24, { "M9.516,19.331L14.674,10.534L19.561,10.534L11.999,23.631L9.516,19.331ZM5.506,3.782L10.545,12.647L8.102,16.879L0.54,3.782L5.506,3.782ZM20.977,8.083L10.78,8.014L8.337,3.782L23.46,3.782L20.977,8.083Z" }).toStdString();
            std::string copyUp = svg (w24, { "M5.885,13.493L12.649,13.484L15.174,17.844L3.373,17.844L5.885,13.493ZM15.604,17.844L12.214,11.99L14.727,7.624L20.627,17.844L15.604,17.844ZM14.512,7.252L11.137,13.114L6.1,13.121L12,2.901L14.512,7.252Z" }).toStdString();
            std::string copyRight = svg (w24, { "M23.673,12L3.792,23.478L3.792,0.522L23.673,12Z" }).toStdString();
            std::string copyLeft = svg (w24, { "M0.327,12L20.208,0.522L20.208,23.478L0.327,12Z" }).toStdString();
            // No viewBox: the fit maps its 24 × 24 size, so a 24 × 24 button draws it at scale 1.
            std::string eighthNote = R"(<svg xmlns="http://www.w3.org/2000/svg" width="24px" height="24px"><path id="eighth_note" d="M12.233,15.527L12.233,2L13.633,2C14.179,2 14.179,3.498 16.287,6.528C16.679,7.091 17.269,7.773 17.555,8.146L17.555,8.147C17.856,8.538 18.025,8.769 18.068,8.839C18.651,9.794 18.94,10.765 18.94,11.748C18.94,12.154 18.895,12.599 18.803,13.083C18.714,13.556 18.608,13.997 18.485,14.408C18.358,14.834 18.218,15.188 18.069,15.471C17.955,15.689 17.839,15.836 17.735,15.923C17.602,16.035 17.466,16.077 17.34,16.077C17.162,16.077 17.036,16.012 16.948,15.923C16.86,15.834 16.796,15.709 16.796,15.532C16.796,15.441 16.836,15.262 16.946,15.005C17.313,14.132 17.494,13.126 17.494,11.986C17.494,10.703 16.72,9.551 15.229,8.499C14.996,8.342 14.221,7.867 14.179,7.854L14.179,17.587C14.225,19.005 12.839,20.637 10.742,21.48C8.303,22.463 5.821,22.011 5.201,20.473C4.582,18.934 6.059,16.888 8.498,15.906C9.835,15.368 11.184,15.261 12.233,15.527Z" style="fill:rgb(235,235,235);"/></svg>)";
        };

        // Must stay below the frames and above the image tables. Objects in one translation unit
        // are initialised in the order of their definitions, and the tables take c_str() of these
        // strings as they are built.
        const Drawings drawings;

        juce::Colour brightenedWhenHighlighted (juce::Colour colour, bool highlighted)
        {
            // An amount of 1 halves each channel's distance to white, so 55 becomes 155; the alpha
            // is kept and white stays white.
            return highlighted ? colour.brighter (highlightBrightness) : colour;
        }

        // Filled as SVG fills: every open sub-path counts as closed. JUCE would otherwise add the winding of
        // open lines together across sub-paths and fill the space between a drawing's separate strokes.
        juce::Path closeEverySubPath (const juce::Path& path)
        {
            juce::Path closed;
            // A new path starts with the non-zero rule, so without this copy the even-odd choice
            // made in drawPath would be lost.
            closed.setUsingNonZeroWinding (path.isUsingNonZeroWinding());
            // True from the start of a sub-path until it is closed.
            bool open = false;

            for (juce::Path::Iterator it (path); it.next();)
            {
                switch (it.elementType)
                {
                    case juce::Path::Iterator::startNewSubPath:
                        // A new start while the last sub-path is still open means that one never
                        // had a close of its own.
                        if (open)
                            closed.closeSubPath();
                        closed.startNewSubPath (it.x1, it.y1);
                        open = true;
                        break;
                    case juce::Path::Iterator::lineTo:
                        closed.lineTo (it.x1, it.y1);
                        break;
                    case juce::Path::Iterator::quadraticTo:
                        closed.quadraticTo (it.x1, it.y1, it.x2, it.y2);
                        break;
                    case juce::Path::Iterator::cubicTo:
                        closed.cubicTo (it.x1, it.y1, it.x2, it.y2, it.x3, it.y3);
                        break;
                    case juce::Path::Iterator::closePath:
                        closed.closeSubPath();
                        // Remembered so that a sub-path already closed in the source is not closed
                        // a second time.
                        open = false;
                        break;
                    default:
                        break;
                }
            }

            // The last sub-path has no later start to close it.
            if (open)
                closed.closeSubPath();

            return closed;
        }

        // The path is taken by value, so changing its winding rule cannot touch an outline held in
        // the shared store.
        void drawPath (juce::Graphics& g, juce::Path path, juce::Colour colour, SVG::PathStyle style, const juce::PathStrokeType& stroke)
        {
            // An empty path is the normal result for a state without a drawing.
            if (g.getInternalContext().isClipEmpty() || path.isEmpty())
                return;

            g.setColour (colour);

            switch (style)
            {
                case SVG::PathStyle::stroke:
                    // Stroked as it is, without closing the sub-paths, or a chevron would gain a
                    // third side.
                    g.strokePath (path, stroke);
                    break;
                case SVG::PathStyle::fillEvenOdd:
                    path.setUsingNonZeroWinding (false);
                    g.fillPath (closeEverySubPath (path));
                    break;
                case SVG::PathStyle::fill:
                // Fills by the winding rule the path came with.
                default:
                    g.fillPath (closeEverySubPath (path));
                    break;
            }
        }

        juce::Path getIconPath (const juce::Button& button, const ImageTable& images, bool highlighted, bool down, int inset)
        {
            // The index is at most 2 + 4 = 6, within the table's eight entries.
            const auto* text = images[static_cast<size_t> (getImageIndex (highlighted, down, button.getToggleState()))];

            // Buttons without a second set of drawings have null in entries 4 to 6, so they show
            // nothing while toggled on.
            if (text == nullptr || *text == 0)
                return {};

            const auto area = button.getLocalBounds().toFloat().reduced (static_cast<float> (inset));

            // Refers to this call's locals, so it must run before the method returns and must not
            // be kept for later.
            const auto fit = [&] { return SVG::getPath (juce::String::fromUTF8 (text), area, SVG::ElementType::all); };

            // A button keeps its size and its drawings, so the outline is fitted once per drawing and
            // area and shared while the editors' store exists; without it, each paint fits its own.
            if (const auto store = Graphics::SharedStore::findHeld())
                return *(*store)->get (IconOutlineKey { text, area }, fit);

            return fit();
        }

        void paintIcon (juce::Graphics& g, bool highlighted, bool down, const juce::Button& button, const ImageTable& images, SVG::PathStyle style, const juce::PathStrokeType& stroke, int inset, bool followToggle)
        {
            // With followToggle false, the toggle state affects neither colour nor opacity, but
            // getIconPath still uses it to choose the drawing.
            const auto on = followToggle && button.getToggleState();
            auto colour = button.findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);

            auto opacity = button.isEnabled() ? 1.0f : fadedOpacity;
            // A plain button also reports a toggle state of false; without this test it would be
            // faded all the time.
            const auto canToggle = button.isToggleable() || button.getClickingTogglesState();

            // Sets the opacity instead of multiplying it, so a toggle that is both off and
            // disabled is drawn at 0.25, not 0.0625.
            if (followToggle && canToggle && ! button.getToggleState())
                opacity = fadedOpacity;

            // withAlpha replaces the colour's own alpha, so a translucent text colour is drawn
            // opaque on an enabled button.
            colour = brightenedWhenHighlighted (colour, highlighted).withAlpha (opacity);
            drawPath (g, getIconPath (button, images, highlighted, down, inset), colour, style, stroke);
        }
    } // namespace

    int getImageIndex (bool highlighted, bool down, bool toggledOn) noexcept
    {
        // Down is tested first because a button pressed with the mouse is usually highlighted too:
        // highlighted, down and toggled on gives 2 + 4 = 6.
        return (down ? 2 : highlighted ? 1
                                       : 0)
               + (toggledOn ? 4 : 0);
    }

    void paintButton (juce::Graphics& g, bool highlighted, bool down, const juce::Button& button, const ImageTable& images, SVG::PathStyle style, const juce::PathStrokeType& stroke, int inset)
    {
        paintIcon (g, highlighted, down, button, images, style, stroke, inset, true);
    }

    void paintOffButton (juce::Graphics& g, bool highlighted, bool down, const juce::Button& button, const ImageTable& images, SVG::PathStyle style, const juce::PathStrokeType& stroke, int inset)
    {
        paintIcon (g, highlighted, down, button, images, style, stroke, inset, false);
    }

    juce::PathStrokeType getIconStroke()
    {
        // Rounded caps give open lines such as the plus and the chevrons soft ends.
        return { iconStrokeWidth, juce::PathStrokeType::beveled, juce::PathStrokeType::rounded };
    }

    juce::PathStrokeType getToggleIconStroke()
    {
        return { iconStrokeWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt };
    }

    //==============================================================================
#define ZELTRA_DEFINE_ICON_BUTTON(ClassName, routine, styleExpression, strokeExpression)     \
    ClassName::ClassName (const juce::String& buttonName) : juce::Button (buttonName) {}     \
    ClassName::~ClassName() = default;                                                       \
    void ClassName::paintButton (juce::Graphics& g, bool highlighted, bool down)             \
    {                                                                                        \
        routine (g, highlighted, down, *this, images, styleExpression, strokeExpression, 0); \
    }

    // Buttons::paintButton is qualified because inside the class the bare name finds the member
    // function; paintOffButton has no such namesake. The style is pasted into the member's body as
    // an expression, which lets NightAndDay use highlighted and down in it.
    ZELTRA_DEFINE_ICON_BUTTON (Plus, Buttons::paintButton, SVG::PathStyle::stroke, getIconStroke())
    ZELTRA_DEFINE_ICON_BUTTON (Minus, Buttons::paintButton, SVG::PathStyle::stroke, getIconStroke())
    ZELTRA_DEFINE_ICON_BUTTON (Folder, Buttons::paintButton, SVG::PathStyle::stroke, getIconStroke())
    ZELTRA_DEFINE_ICON_BUTTON (Undo, Buttons::paintButton, SVG::PathStyle::stroke, getIconStroke())
    ZELTRA_DEFINE_ICON_BUTTON (Up, Buttons::paintButton, SVG::PathStyle::stroke, getIconStroke())
    ZELTRA_DEFINE_ICON_BUTTON (Down, Buttons::paintButton, SVG::PathStyle::stroke, getIconStroke())
    ZELTRA_DEFINE_ICON_BUTTON (Application, Buttons::paintButton, SVG::PathStyle::stroke, getIconStroke())
    ZELTRA_DEFINE_ICON_BUTTON (Settings, Buttons::paintButton, SVG::PathStyle::stroke, getIconStroke())
    ZELTRA_DEFINE_ICON_BUTTON (FullScreenThree, Buttons::paintButton, SVG::PathStyle::stroke, getIconStroke())
    ZELTRA_DEFINE_ICON_BUTTON (Orientation, paintOffButton, SVG::PathStyle::stroke, getToggleIconStroke())
    ZELTRA_DEFINE_ICON_BUTTON (NightAndDay, paintOffButton, (highlighted || down) ? SVG::PathStyle::fill : SVG::PathStyle::stroke, getToggleIconStroke())

#undef ZELTRA_DEFINE_ICON_BUTTON

    CopyAB::CopyAB (const juce::String& buttonName) : juce::Button (buttonName)
    {}
    CopyAB::~CopyAB() = default;

    void CopyAB::paintButton (juce::Graphics& g, bool highlighted, bool down)
    {
        auto colour = findColour (juce::TextButton::textColourOffId);
        // Scales the colour's own alpha, unlike paintIcon, so a translucent text colour stays
        // translucent here.
        auto gain = isEnabled() ? 1.0f : fadedOpacity;

        if (highlighted)
        {
            colour = colour.brighter (highlightBrightness);
            // A disabled button under the mouse gets 0.25 × pi, about 0.79, so an opaque colour
            // ends at alpha 200.
            gain *= copyHoverGain;
        }

        // Without the limit, an opaque colour under the mouse would reach 801, which the cast to
        // eight bits would wrap to 33, nearly invisible.
        const auto alpha = juce::jmin (255, juce::roundToInt (colour.getAlpha() * gain));
        // The stroke is passed only because drawPath takes one; the fill style ignores it.
        drawPath (g, getIconPath (*this, images, highlighted, down, copyInset), colour.withAlpha (static_cast<juce::uint8> (alpha)), SVG::PathStyle::fill, getIconStroke());
    }

    //==============================================================================
    const ImageTable Plus::images { drawings.plus.c_str(), drawings.plus.c_str(), drawings.plus.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr };
    const ImageTable Minus::images { drawings.minus.c_str(), drawings.minus.c_str(), drawings.minus.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr };
    // The folder opens under the mouse and shuts again while pressed.
    const ImageTable Folder::images { drawings.folder.c_str(), drawings.folderOpen.c_str(), drawings.folder.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr };
    const ImageTable Undo::images { drawings.undo.c_str(), drawings.undo.c_str(), drawings.undo.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr };
    const ImageTable Up::images { drawings.upChevron.c_str(), drawings.upTriangleSmall.c_str(), drawings.upTriangle.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr };
    const ImageTable Down::images { drawings.downChevron.c_str(), drawings.downTriangleSmall.c_str(), drawings.downTriangle.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr };
    const ImageTable Application::images { drawings.rings.c_str(), drawings.cubes.c_str(), drawings.rings.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr };
    const ImageTable Settings::images { drawings.hexagon.c_str(), drawings.gear.c_str(), drawings.gearSmall.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr };
    const ImageTable FullScreenThree::images { drawings.fullScreen.c_str(), drawings.fullScreenIn.c_str(), drawings.fullScreen.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr };
    // Off shows portrait and on shows landscape, whatever the mouse does. The toggle shows in the
    // drawing alone, as paintOffButton keeps one colour.
    const ImageTable Orientation::images { drawings.portrait.c_str(), drawings.portrait.c_str(), drawings.portrait.c_str(), nullptr, drawings.landscape.c_str(), drawings.landscape.c_str(), drawings.landscape.c_str(), nullptr };
    // Pressing previews the other state: the moon gives way to the sun while off, and the sun to
    // the moon while on.
    const ImageTable NightAndDay::images { drawings.moon.c_str(), drawings.moon.c_str(), drawings.sun.c_str(), nullptr, drawings.sun.c_str(), drawings.sunSmall.c_str(), drawings.moon.c_str(), nullptr };
    // A const object at namespace scope is private to its file by default; the header's extern
    // declaration is what makes this one visible elsewhere, so the two must stay together.
    const ImageTable eighthNoteImages { drawings.eighthNote.c_str(), drawings.eighthNote.c_str(), drawings.eighthNote.c_str(), nullptr, drawings.eighthNote.c_str(), drawings.eighthNote.c_str(), drawings.eighthNote.c_str(), nullptr };
    // The toggle matters only under the mouse, where the arrow points right while off and left
    // while on; at rest and pressed, both states share their drawings.
    const ImageTable CopyAB::images { drawings.copyDown.c_str(), drawings.copyRight.c_str(), drawings.copyUp.c_str(), nullptr, drawings.copyDown.c_str(), drawings.copyLeft.c_str(), drawings.copyUp.c_str(), nullptr };
} // namespace zeltra::Buttons
