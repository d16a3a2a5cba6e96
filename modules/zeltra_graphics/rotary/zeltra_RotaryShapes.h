#pragma once

namespace zeltra::Graphics::Rotary
{
    /** A filled ring band from radius to outerRadius over the sweep. Each shape has a point form (a
        centre and a diameter, the sweep as range and rotation in degrees) and a rectangle form (fitted
        into an area, sweeping a proportion of the full sweep from −maxDegrees to +maxDegrees). */
    class Arc : public Base
    {
    public:
        Arc (juce::Point<float> centre, float diameter, float thickness, float rangeDegrees, float rotationDegrees);
        Arc (const juce::Rectangle<float>& area, float proportion, float thickness, float maxDegrees);
        ~Arc() override = default;

        void draw (juce::Graphics&) override;

    protected:
        /** Adds the band between two angles, unless the band has no outer edge to scale the inner one by. */
        void addBand (float fromAngle, float toAngle);
    };

    /** The ring band cut into count segments by gaps, each gap gapRatio × range / count wide. */
    class Dash : public Arc
    {
    public:
        Dash (juce::Point<float> centre, float diameter, float thickness, int count, float gapRatio, float rangeDegrees, float rotationDegrees);
        Dash (const juce::Rectangle<float>& area, float proportion, float thickness, int count, float gapRatio, float maxDegrees);
        ~Dash() override = default;

        void draw (juce::Graphics&) override;

        float gapHalfAngle = 0.0f;
        std::vector<float> gapAngles; // the centres of the count + 1 gaps

    private:
        void setGaps (int count, float gapRatio);
    };

    /** A tick per main mark from radius to outerRadius, stroked, with an optional arc along the sweep
        (arcMode 1) at the ticks' inner edge (arcAtRadius) or at their outer edge. */
    class Line : public Base
    {
    public:
        Line (juce::Point<float> centre, float diameter, int count, float length, float thickness, int arcMode, bool arcAtRadius, float rangeDegrees, float rotationDegrees);
        Line (const juce::Rectangle<float>& area, float proportion, int count, float length, float thickness, int arcMode, bool arcAtRadius, float maxDegrees);
        ~Line() override = default;

        void draw (juce::Graphics&) override;

        int count = 0;
        int arcMode = 0;
        bool arcAtRadius = false;
        float thickness = 0.0f;
    };

    /** Ticks with shorter, thinner ticks between them, hanging from the same edge as the arc. */
    class LineSub : public Line
    {
    public:
        LineSub (juce::Point<float> centre, float diameter, int count, int subdivisions, float length, float thickness, float subLengthRatio, float subThicknessRatio, int arcMode, bool arcAtRadius, float rangeDegrees, float rotationDegrees);
        LineSub (const juce::Rectangle<float>& area, float proportion, int count, int subdivisions, float length, float thickness, float subLengthRatio, float subThicknessRatio, int arcMode, bool arcAtRadius, float maxDegrees);
        ~LineSub() override = default;

        void draw (juce::Graphics&) override;

        int subdivisions = 0;
        float subLength = 0.0f;
        float subThickness = 0.0f;
    };

    /** A filled regular polygon per main mark; with polygonRotation 0 a vertex points at the centre. */
    class Polygon : public Base
    {
    public:
        Polygon (juce::Point<float> centre, float diameter, int count, float outerOffset, int sides, float size, float polygonRotationDegrees, float rangeDegrees, float rotationDegrees);
        Polygon (const juce::Rectangle<float>& area, float proportion, int count, float outerOffset, int sides, float size, float polygonRotationDegrees, float maxDegrees);
        ~Polygon() override = default;

        void draw (juce::Graphics&) override;

        int count = 0;
        int sides = 0;
        float size = 0.0f; // circumradius of each polygon
        float polygonRotation = 0.0f;

    protected:
        void addMarkPolygon (juce::Path&, float angle, float distance, float circumradius) const;
    };

    /** Polygons with smaller ones between them, touching the main polygons' inner edge (subInside) or
        their outer edge. */
    class PolygonSub : public Polygon
    {
    public:
        PolygonSub (juce::Point<float> centre, float diameter, int count, int subdivisions, float outerOffset, int sides, float size, float subSizeRatio, bool subInside, float polygonRotationDegrees, float rangeDegrees, float rotationDegrees);
        PolygonSub (const juce::Rectangle<float>& area, float proportion, int count, int subdivisions, float outerOffset, int sides, float size, float subSizeRatio, bool subInside, float polygonRotationDegrees, float maxDegrees);
        ~PolygonSub() override = default;

        void draw (juce::Graphics&) override;

        int subdivisions = 0;
        float subSize = 0.0f; // circumradius of each sub-polygon
        bool subInside = false;
    };
} // namespace zeltra::Graphics::Rotary
