#pragma once

namespace zeltra::Graphics
{
    /** Half of the smaller side of the area, less the inset: the radius of the largest circle that
        fits the area. Every shape fitted into a rectangle takes its size from this. */
    float getHalfSide (const juce::Rectangle<float>& area, float inset = 0.0f) noexcept;
} // namespace zeltra::Graphics

namespace zeltra::Graphics::Rotary
{
    /** More marks than any dial has pixels around it: beyond this a paint would only allocate (a count
        near INT_MAX ran out of memory inside paint), so a scale asking for more draws no marks. */
    inline constexpr long long maximumMarks = 4096;

    /** The angles of count main marks spread from rotation − range to rotation + range (radians,
        clockwise from straight up). None for a count below one or above maximumMarks; one mark sits at
        the start. */
    std::vector<float> getMarkAngles (int count, float range, float rotation);

    /** The angles of the sub-marks, subdivisions of them between each pair of count main marks;
        the sub-marks past the last main mark sit on it. */
    std::vector<float> getSubMarkAngles (int count, int subdivisions, float range, float rotation);

    /** A scale drawn around a rotary control: marks on a circle, spread evenly over a swept angle.
        Angles run clockwise from straight up. A shape is cheap to make and is meant to be built on the
        stack in a paint; draw() paints it in the context's current colour. Message thread only. */
    class Base
    {
    public:
        virtual ~Base() = default;

        virtual void draw (juce::Graphics&) = 0;

        /** The point at an angle and a distance from the centre. */
        juce::Point<float> pointAt (float angle, float distance) const noexcept;

        /** The angles of count main marks, from rotation − range to rotation + range. */
        std::vector<float> getMarkAngles (int count) const;

        /** The angles of the sub-marks between count main marks, subdivisions between each pair;
            sub-marks past the last main mark sit on it. */
        std::vector<float> getSubMarkAngles (int count, int subdivisions) const;

        //==============================================================================
        /** Builds the outlines of the scale numbers beside the marks in the context's current font
            and fills them in its current colour. Each label is "text,visible,alternate,alternateText"
            (see getLabelText); labels beyond count are not drawn. gap is the distance from the marks'
            outer edge (inside: from the marks' circle inwards), lift raises the labels by that many
            font heights. */
        void drawNumbers (juce::Graphics&, const juce::StringArray& labels, int count, float gap, float lift, bool inside);

        /** A design guide: a cross at the centre and ticks at the corners of the square that holds the
            numbers, with the width to stroke it. */
        std::pair<double, juce::Path> getGuide() const;

        /** The marks, sub-marks, numbers and guide as they stand after the last draw() and
            drawNumbers(), as one SVG group for a vector drawing. Stroked shapes export their marks
            stroked with the widths given, the others filled. */
        juce::String getSVG (const juce::Colour& marksColour, const juce::Colour& numbersColour, float marksWidth, float subMarksWidth) const;

        /** Half of the smaller side of the area, less the inset. */
        float getHalfSide (const juce::Rectangle<float>& area, float inset) const noexcept;

        //==============================================================================
        static constexpr float degreesToRadians = 0.017453292f;
        static constexpr double guideStrokeWidth = 0.3;

        juce::Point<float> centre;
        float radius = 0.0f;
        float range = 0.0f;
        float rotation = 0.0f;
        float outerRadius = 0.0f;
        juce::Path marks;
        juce::Path subMarks;
        juce::Path numbers;
        float numbersExtent = 0.0f;
        int stroked = 0;

    protected:
        Base() = default;

        /** Centred in the area, sweeping the proportion (0 … 1) of the full sweep from −maxDegrees to
            +maxDegrees, always starting at −maxDegrees. radius and outerRadius are the shape's to set. */
        Base (const juce::Rectangle<float>& area, float proportion, float maxDegrees, int stroked);

        /** Around the centre, from rotation − range to rotation + range (both in degrees). radius and
            outerRadius are the shape's to set. */
        Base (juce::Point<float> centre, float rangeDegrees, float rotationDegrees, int stroked);
    };

    /** One dot per main mark. */
    class Dot : public Base
    {
    public:
        Dot (juce::Point<float> centre, float diameter, int count, float outerOffset, float dotSize, float rangeDegrees, float rotationDegrees);
        Dot (const juce::Rectangle<float>& area, float proportion, int count, float outerOffset, float dotSize, float maxDegrees);
        ~Dot() override = default;

        void draw (juce::Graphics&) override;

        int count = 0;
        float dotRadius = 0.0f;
    };

    /** Main dots with smaller dots between them. */
    class DotSub : public Dot
    {
    public:
        DotSub (juce::Point<float> centre, float diameter, int count, int subdivisions, float outerOffset, float dotSize, float subDotRatio, float rangeDegrees, float rotationDegrees);
        DotSub (const juce::Rectangle<float>& area, float proportion, int count, int subdivisions, float outerOffset, float dotSize, float subDotRatio, float maxDegrees);
        ~DotSub() override = default;

        void draw (juce::Graphics&) override;

        int subdivisions = 0;
        float subDotRadius = 0.0f;
    };
} // namespace zeltra::Graphics::Rotary
