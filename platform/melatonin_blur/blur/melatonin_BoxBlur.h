#pragma once

namespace melatonin::blur
{
    /** Half widths of the three box passes whose sequence approximates a Gaussian blur of the given
    radius (standard deviation radius / 2). A radius below 2 yields no blur at all. */
    std::array<int, 3> boxHalfWidths (float radius);

    /** How far one pixel can spread under a blur of this radius: the sum of the three half widths. */
    int extent (float radius);

    /** Blurs a software image in place, every channel on its own; pixels beyond the edges count as
    transparent, so whatever would spread past an edge is lost. Premultiplied ARGB stays valid. */
    void boxBlur (juce::Image& image, float radius);
} // namespace melatonin::blur
