#pragma once
// The texture gain meter: the engine's current follow gain as a bar from -24 dB to 0 dB with
// its value in decibels, repainted every display frame. The screen behind it is drawn once per
// pixel size into a picture. Message thread only.
#include "AnimatedComponent.h"
#include "Underlay.h"

namespace sablewake
{
class SablewakeProcessor;

class TextureGain : public cv::AnimatedComponent
{
public:
    explicit TextureGain (SablewakeProcessor& processor);

    void paint (juce::Graphics&) override;

    // Draws the cached screen picture of area into g, rebuilding the cache first when its
    // pixel size changed; the backdrop goes in at the given opacity when above 0. With beneath
    // the picture starts with what it paints (in g's coordinates) and is opaque.
    static void panelImage (juce::Image& cache, juce::Graphics& g, juce::Rectangle<float> area, float s,
                            float backdropOpacity, const std::function<void (juce::Graphics&)>& beneath = {});

    // The value line for a follow gain: "-6.0 dB", or "-∞ dB" at 0.001 and below.
    static juce::String valueText (float gain);

    int panelBuilds() const noexcept { return builds; }

    // What lies beneath the meter, drawn into its picture when set: the meter is then opaque.
    void setUnderlay (cv::Underlay);

private:
    SablewakeProcessor& processor;
    juce::Image panel;
    cv::Underlay underlay;
    int underlayVersion = 0;
    juce::Point<int> underlayPosition;
    int builds = 0;
};

// The live part of the meter over the local area A at scale s for a gain already clamped
// to 0..1.
void paintTextureGainMeter (juce::Graphics& g, juce::Rectangle<float> area, float s, float gain);
} // namespace sablewake
