#pragma once
// The kit's shared surfaces: raised section panels, recessed display screens, page tabs,
// lines with a soft glow and a hairline width that never drops below one physical pixel.
// Free painters for paint() on the message thread. drawPanel and drawScreen keep their static
// surfaces in the module's layer cache, drawn once per size and pixel phase; every painter
// leaves the context's clip and transform as it found them.
#include <juce_graphics/juce_graphics.h>

namespace cv
{
// A raised panel: soft drop shadow, gradient body, header sheen, outline, accent line and an
// optional title. Lengths are design lengths times scale.
void drawPanel (juce::Graphics& g, juce::Rectangle<float> bounds, const juce::String& title, float scale);

// A section title in capitals, shrunk to fit the area (not below 9 x scale). Style 1 is the
// brighter title colour and never uses an ellipsis.
void drawPanelTitle (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title, float scale,
                     juce::Justification justification, int style);

// A page-tab pill tinted with the accent, brighter when selected.
void drawTab (juce::Graphics& g, juce::Rectangle<float> bounds, float cornerRadius, juce::Colour accent,
              bool selected, const juce::String& text, juce::Font font, float scale);

// The dark recessed screen behind every live display.
void drawScreen (juce::Graphics& g, juce::Rectangle<float> bounds, float scale);

// A line width of at least one physical pixel, in logical pixels.
float hairline (juce::Graphics& g, float width);

// A path stroked with a wide faint halo under a brighter core.
void strokeGlow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float width);

// A vertical glowing line at x from top to bottom.
void glowLine (juce::Graphics& g, float x, float top, float bottom, juce::Colour colour, float width, float alpha);

// The panel without its title and the screen, painted straight into the context. drawPanel and
// drawScreen draw these once per size and pixel phase into the layer cache and blit them.
void paintPanelSurface (juce::Graphics& g, juce::Rectangle<float> bounds, float scale);
void paintScreenSurface (juce::Graphics& g, juce::Rectangle<float> bounds, float scale);

// The context's physical pixels per logical pixel, never below 1.
float physicalScale (juce::Graphics& g);
} // namespace cv
