#pragma once
// A product of the tests' own, for the framework processors that tests build in place of the
// effect: the framework shows and uses whatever description it is handed, so its tests hand
// it this one and never the effect's.
#include "vantor/ProductDescription.h"

namespace drevane::test
{
inline vantor::ProductDescription testProduct (const juce::String& tagline = "test effect",
                                               juce::uint32 accentColour = 0xff102030)
{
    vantor::ProductDescription p;
    p.name = "Test Effect";
    p.internalName = "TestEffect";
    p.vendorFolder = "Test Vendor";
    p.title = "Test";
    p.subtitle = "Test subtitle";
    p.tagline = tagline;
    p.accentColour = accentColour;
    return p;
}
} // namespace drevane::test
