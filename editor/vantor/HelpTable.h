#pragma once
// The help texts of parameter controls, keyed by product and parameter ID. The table holds the
// rows of this module's product (thisProductHelpRows) under its internal name. It is built
// once on the first lookup (any thread; the function-local static guards it) and is read-only
// afterwards. In this program the message thread looks texts up while widgets are built.
#include <juce_core/juce_core.h>
#include <map>

namespace vantor
{
// One product's rows: parameter ID to help text, ordered by ID (code point order).
using HelpRows = std::map<juce::String, juce::String>;

// The help text for a control of that product and parameter ID; empty when there is none.
juce::String helpText (const juce::String& product, const juce::String& id);

// The rows of this module's product. Declared by the framework and defined once beside the
// effect's editor, as the effect defines its description (vantor::thisProduct).
HelpRows thisProductHelpRows();

// The lookup rule inside one product's rows: the row of exactly that ID, else the row of the
// longest key (at least two code points) that ends the ID, else empty.
juce::String lookUpHelp (const HelpRows& rows, const juce::String& id);
} // namespace vantor
