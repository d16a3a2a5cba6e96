// Writes the button header for one drawing, as the maker's generator does: the build runs it on the
// test drawing, so the generated code is compiled like any other header.
#include <zeltra_core/zeltra_core.h>

#include <iostream>

int main (int argc, char* argv[])
{
    if (argc != 5)
    {
        std::cerr << "usage: svgsmith <drawing.svg> <header.h> <namespace> <class>\n";
        return 2;
    }

    const juce::File drawingFile (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1])));
    const juce::File headerFile (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[2])));
    const auto drawing = zeltra::SVG::readDrawing (drawingFile);

    if (drawing == nullptr)
    {
        std::cerr << "svgsmith: cannot read " << drawingFile.getFullPathName() << "\n";
        return 1;
    }

    // A drawing too long for one literal is held in a member array that the images array names.
    const auto literal = zeltra::SVG::createLiteral (drawing.get());
    const auto image = literal.isNotEmpty() ? juce::String() : zeltra::SVG::createImageMember ("normalImage", drawing.get());
    const auto pointers = image
                          + zeltra::SVG::createImagesArray (literal.isNotEmpty() ? literal : "        normalImage")
                          + "\n"
                          + zeltra::SVG::createPathArray ("paths", zeltra::SVG::createParsePathLines (drawing.get()));
    const auto setImages = zeltra::SVG::createFromSVGCall ("images[normal]") + ".get()";
    const auto header = zeltra::SVG::createDrawableButtonHeader (juce::String::fromUTF8 (argv[3]), juce::String::fromUTF8 (argv[4]), setImages, pointers, 0);

    if (header.isEmpty())
    {
        std::cerr << "svgsmith: the namespace and class must be C++ identifiers\n";
        return 1;
    }

    if (! headerFile.getParentDirectory().createDirectory() || ! headerFile.replaceWithText (header, false, false, "\n"))
    {
        std::cerr << "svgsmith: cannot write " << headerFile.getFullPathName() << "\n";
        return 1;
    }

    return 0;
}
