// Writes the product icon at one of the sizes of the freedesktop icon theme, for the menu entry that
// installing the Standalone app adds. Usage: varo_desktop_icon <icon> <size> <output PNG>
#include <juce_graphics/juce_graphics.h>

#include <iostream>

int main (int argc, char* argv[])
{
    if (argc != 4)
    {
        std::cerr << "usage: " << argv[0] << " <icon> <size> <output PNG>\n";
        return 2;
    }

    const auto here = juce::File::getCurrentWorkingDirectory();
    const auto source = here.getChildFile (argv[1]);
    const auto size = juce::String (argv[2]).getIntValue();
    const auto output = here.getChildFile (argv[3]);

    const auto icon = juce::ImageFileFormat::loadFrom (source);
    if (! icon.isValid() || size <= 0)
    {
        std::cerr << "no image in " << source.getFullPathName() << ", or no size\n";
        return 1;
    }

    output.deleteFile();
    juce::FileOutputStream stream (output);
    if (! stream.openedOk()
        || ! juce::PNGImageFormat().writeImageToStream (icon.rescaled (size, size, juce::Graphics::highResamplingQuality), stream))
    {
        std::cerr << "could not write " << output.getFullPathName() << "\n";
        return 1;
    }
    return 0;
}
