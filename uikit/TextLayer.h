#pragma once
// Text drawn once per text, font, colour, box and pixel placement into the kit's layer cache
// and blitted on later paints: the labels and values that every refresh repaints. Each call
// draws what the Graphics call it is named after draws, and leaves the context's font and
// colour set to the given ones as that call's caller would. For text that is the whole of its
// picture (labels, captions, help): a painter that fills a layer of its own draws its text
// straight into it. Message thread (paint) only.
#include <juce_graphics/juce_graphics.h>

namespace cv
{
// g.drawText (text, area, justification, useEllipses) in font and colour.
void drawTextLayer (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Colour colour,
                    juce::Rectangle<float> area, juce::Justification justification, bool useEllipses);

// g.drawFittedText (text, area, justification, maximumLines, minimumScale) in font and colour.
void drawFittedTextLayer (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Colour colour,
                          juce::Rectangle<int> area, juce::Justification justification, int maximumLines,
                          float minimumScale);
} // namespace cv
