#pragma once
// The help texts of parameter controls: each product's description carries its rows (parameter
// ID to help text), and the widgets look their text up there by parameter ID. Read-only, any
// thread; in this program the message thread looks texts up while widgets are built.
#include "vantor/ProductDescription.h"

namespace vantor
{
// The help text for that product's control of that parameter ID: the row of exactly that ID,
// else the row of the longest key (at least two code points) that ends the ID, else empty.
juce::String helpText (const ProductDescription& product, const juce::String& id);
} // namespace vantor
