#pragma once
// The texture display: the current sample's overview as a shaded bar waveform, the loop region
// of the "start" and "end" parameters with two handles the user drags, the engine's play
// position, and a prompt when there is no sample. Audio files dropped on it go to `drop`.
// The screen and the waveform are drawn once per sample object and pixel size into a picture;
// region, marker and prompt are drawn live. Message thread only.
#include "AnimatedComponent.h"
#include "StaticPicture.h"
#include "layout/ParameterView.h"
#include "scope/RegionDrag.h"
#include "scope/WaveSource.h"
#include "vantor/SampleData.h"
#include <functional>

namespace sablewake
{
class SablewakeProcessor;

class TextureWave : public cv::AnimatedComponent,
                    public cv::layout::ParameterView,
                    public juce::FileDragAndDropTarget
{
public:
    explicit TextureWave (SablewakeProcessor& processor);

    // The display's callbacks into the processor, as a kit wave would take them: the play
    // position as its one marker, and the region with its drag. A drag writes only the
    // parameter of the handle it began with, so a vary range on the other edge never lands in
    // its parameter. The view itself drags through the region's callbacks and paints the rest.
    static cv::scope::WaveSource source (SablewakeProcessor& processor);

    std::optional<double> parameterValue (const juce::String& id) override;

    bool isInterestedInFileDrag (const juce::StringArray& paths) override;
    void filesDropped (const juce::StringArray& paths, int x, int y) override;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    std::function<void (const juce::StringArray&)> drop;

    int cacheBuilds() const noexcept { return cache.builds(); }
    // -1 while no edge is dragged, 0 the start edge, 1 the end edge.
    int draggedHandle() const noexcept { return regionDrag.handle(); }

private:
    SablewakeProcessor& processor;
    cv::scope::WaveSource region; // the region's callbacks only
    cv::scope::RegionDrag regionDrag;
    std::atomic<float>* startValue;
    std::atomic<float>* endValue;
    cv::StaticPicture cache; // per sample object, size and pixel scale
};

// The peak one waveform column shows for the stretch t0 to t1 (fractions of the sample): the
// largest |min| or |max| over the overview pairs from index floor (t0 n) to floor (t1 n), the
// last pair at most, limited to 0..1; 0 when that range is empty or there is no overview.
float columnPeak (const std::vector<vantor::SampleData::Bin>& overview, float t0, float t1);

// The static part: screen, waveform columns and centre line (the last two only with an
// overview), over (0, 0, width, height) at display scale s.
void paintTextureWaveBackground (juce::Graphics& g, float width, float height, float s, const vantor::SampleData* sample);

// What the static part depends on besides its pixel size: the display scale and which sample
// object it shows (none at all included).
cv::LayerKey textureWavePictureKey (float s, const vantor::SampleData* sample);

// The live part: with an overview the region (start and end in percent) and the play marker
// (none when play < 0), without one the prompt.
void paintTextureWaveOverlay (juce::Graphics& g, float width, float height, float s, bool hasOverview, float startPercent,
                              float endPercent, float play);
} // namespace sablewake
