// The effect's description of itself, which the framework reads wherever it shows or uses the
// product: the host's name for it, its folders, the editor header's texts, its tagline and
// accent, the parameters the randomiser leaves alone and the help texts of its controls.
#include "sablewake/Product.h"

#ifndef JucePlugin_Name
 #error "The build gives the plug-in's name (juce_add_plugin's PRODUCT_NAME) as JucePlugin_Name"
#endif

namespace sablewake
{
namespace
{
vantor::HelpRows helpRows()
{
    static const std::pair<const char*, const char*> rows[] = {
        { "start", "Start point inside the texture sample" },
        { "end", "End point inside the texture sample" },
        { "rise", "How fast the texture follows a louder input" },
        { "fall", "How fast the texture fades when the input gets quieter" },
        { "sens", "Input sensitivity of the envelope follower" },
        { "envelope", "Let the input level drive the texture level" },
        { "hp", "High-pass filter on the texture" },
        { "lp", "Low-pass filter on the texture" },
        { "mute", "Mute the input and keep only the texture" },
        { "output", "Output level" },
        { "mode", "Follow: texture rises with the input. Duck: texture drops when you play" },
        { "routing", "Filters in series or in parallel" },
        { "width", "Stereo width of the texture" },
    };

    vantor::HelpRows built;
    for (const auto& [id, text] : rows)
        built.emplace (juce::String::fromUTF8 (id), juce::String::fromUTF8 (text));
    return built;
}
} // namespace

const vantor::ProductDescription& thisProduct()
{
    static const vantor::ProductDescription product = [] {
        vantor::ProductDescription p;
        p.name = juce::String::fromUTF8 (JucePlugin_Name);
        p.internalName = "Sablewake";
        p.vendorFolder = "Corvane Sounds";
        p.title = "Drevane";
        p.subtitle = "Reactive texture";
        p.tagline = "reactive texture layer";
        p.accentColour = 0xff47c797;
        p.randomExclusions = juce::StringArray { "output", "mute" };
        p.helpRows = helpRows();
        return p;
    }();
    return product;
}
} // namespace sablewake
