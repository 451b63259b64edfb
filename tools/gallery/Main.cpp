// drevane-gallery OUTPUT_FOLDER: renders every gallery page at 1x and 2x pixel density into
// PNG files named PAGE@1x.png and PAGE@2x.png.
#include "Gallery.h"
#include "KitResources.h"

#include <iostream>

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    // Held for the program's life, so every page shares one set of caches and faces; released
    // before JUCE shuts down.
    const cv::KitResources kit;
    if (argc < 2)
    {
        std::cerr << "usage: drevane-gallery OUTPUT_FOLDER\n";
        return 2;
    }

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    int failures = 0;
    for (auto* page : gallery::pages())
    {
        for (const int density : { 1, 2 })
        {
            juce::Image image (juce::Image::ARGB, page->width * density, page->height * density, true);
            {
                juce::Graphics g (image);
                g.addTransform (juce::AffineTransform::scale ((float) density));
                gallery::Canvas canvas { page->width, page->height, (float) density };
                page->paint (g, canvas);
            }

            const auto file = folder.getChildFile (page->name + "@" + juce::String (density) + "x.png");
            file.deleteFile();
            juce::FileOutputStream out (file);
            juce::PNGImageFormat png;
            if (! out.openedOk() || ! png.writeImageToStream (image, out))
            {
                std::cerr << "cannot write " << file.getFullPathName() << "\n";
                ++failures;
                continue;
            }
            std::cout << file.getFullPathName() << "\n";
        }
    }
    return failures == 0 ? 0 : 1;
}
