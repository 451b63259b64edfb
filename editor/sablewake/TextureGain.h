#pragma once
// The texture gain meter: the engine's current follow gain as a bar from -24 dB to 0 dB with
// its value in decibels, repainted every display frame. The screen, the title and the scale
// are drawn once per pixel size into a picture. Message thread only.
#include "AnimatedComponent.h"
#include "StaticPicture.h"

namespace sablewake
{
class SablewakeProcessor;

class TextureGain : public cv::AnimatedComponent
{
public:
    explicit TextureGain (SablewakeProcessor& processor);

    void paint (juce::Graphics&) override;

    // Draws the cached picture of the meter's static part over area into g: the screen with the
    // title and the scale at display scale s, drawn first when its pixel size changed.
    static void panelImage (cv::StaticPicture& picture, juce::Graphics& g, juce::Rectangle<float> area, float s);

    // The value line for a follow gain: "-6.0 dB", or "-∞ dB" at 0.001 and below.
    static juce::String valueText (float gain);

    int panelBuilds() const noexcept { return panel.builds(); }

private:
    SablewakeProcessor& processor;
    cv::StaticPicture panel;
};

// The meter over the local area A at scale s for a gain already clamped to 0..1, without its
// screen: the static scale, then the live level.
void paintTextureGainMeter (juce::Graphics& g, juce::Rectangle<float> area, float s, float gain);

// What does not move: the title, the bar's body and the scale beneath it.
void paintTextureGainScale (juce::Graphics& g, juce::Rectangle<float> area, float s);

// What the gain moves: the value, the bar's fill, the 0 dB mark over it and the glow.
void paintTextureGainLevel (juce::Graphics& g, juce::Rectangle<float> area, float s, float gain);
} // namespace sablewake
