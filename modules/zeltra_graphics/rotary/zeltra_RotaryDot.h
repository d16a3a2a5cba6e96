#pragma once

namespace zeltra::Graphics::Rotary
{
    /** A scale drawn around a rotary control: marks on a circle, spread evenly over a swept angle.
        Angles run clockwise from straight up. A shape is cheap to make and is meant to be built on the
        stack in a paint; draw() fills it in the context's current colour. Message thread only. */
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

        static constexpr float degreesToRadians = 0.017453292f;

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

        /** The angle at proportion t of the sweep (t = 0 … count − 1 over the main marks), clamped to
            the sweep whichever sign range has. */
        float angleAt (float t, int count) const noexcept;
    };

    /** One dot per main mark. */
    class Dot : public Base
    {
    public:
        Dot (juce::Point<float> centre, float diameter, int count, float outerOffset, float dotSize, float rangeDegrees, float rotationDegrees);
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
        ~DotSub() override = default;

        void draw (juce::Graphics&) override;

        int subdivisions = 0;
        float subDotRadius = 0.0f;
    };
} // namespace zeltra::Graphics::Rotary
