// The effect's description of itself, which the framework reads wherever it shows or uses the
// product: the host's name for it, its folders, the editor header's texts, its tagline and
// accent, and the parameters the randomiser leaves alone.
#include "vantor/ProductDescription.h"

#ifndef JucePlugin_Name
 #error "The build gives the plug-in's name (juce_add_plugin's PRODUCT_NAME) as JucePlugin_Name"
#endif

const vantor::ProductDescription& vantor::thisProduct()
{
    static const ProductDescription product = [] {
        ProductDescription p;
        p.name = juce::String::fromUTF8 (JucePlugin_Name);
        p.internalName = "Sablewake";
        p.vendorFolder = "Corvane Sounds";
        p.title = "Drevane";
        p.subtitle = "Reactive texture";
        p.tagline = "reactive texture layer";
        p.accentColour = 0xff47c797;
        p.randomExclusions = juce::StringArray { "output", "mute" };
        return p;
    }();
    return product;
}
