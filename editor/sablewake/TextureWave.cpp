/*
 * Shows the loaded sample's waveform with its loop region and play position, and lets the mouse
 * move the region's edges. The waveform depends only on the sample and the display scale, so it is
 * painted into a cached picture keyed by both. The region, the play marker and, with no sample,
 * the drop prompt are painted over that picture on every paint from the live parameter values and
 * engine position. Dragging goes through a wave source whose callbacks write the "start" and "end"
 * parameters. Dropped files are checked with the source strip's test and handed to the drop
 * callback.
 */
#include "sablewake/TextureWave.h"
#include "Colours.h"
#include "Fonts.h"
#include "Painting.h"
#include "sablewake/SablewakeProcessor.h"
#include "sablewake/SourceStrip.h"
#include <cmath>
#include <memory>

namespace sablewake
{
namespace
{
float peakOver (const std::vector<vantor::SampleData::Bin>& overview, int from, int to)
{
    // Takes the largest absolute value among the bins from..to inclusive; the caller keeps both
    // indices inside the overview.
    float v = 0.0f;
    for (int i = from; i <= to; ++i)
        v = juce::jmax (v, std::abs (overview[(size_t) i].min), std::abs (overview[(size_t) i].max));
    return v;
}

// Moves one region parameter to a value in its own units, unless it already sits there.
void setRegionParameter (juce::RangedAudioParameter* p, float target)
{
    if (p == nullptr)
        return;
    const auto& range = p->getNormalisableRange();
    // The current value in parameter units, snapped the same way the target is, so a drag that
    // lands where the parameter already sits sends the host nothing.
    const float current = range.snapToLegalValue (p->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, p->getValue())));
    if (std::abs (current - target) > 1e-4f)
        p->setValueNotifyingHost (p->convertTo0to1 (range.snapToLegalValue (target)));
}

// The loop region of "start" and "end" as a wave source's region callbacks. No peaks: the view
// draws its own waveform, never the kit's bars.
cv::scope::WaveSource textureRegionSource (SablewakeProcessor& processor)
{
    auto* start = processor.parameters().getParameter ("start");
    auto* end = processor.parameters().getParameter ("end");
    auto* startValue = processor.valuePointer ("start");
    auto* endValue = processor.valuePointer ("end");
    // The handle of the drag under way: -1 between drags.
    auto dragged = std::make_shared<int> (-1);

    // The drag state sits in a shared int, so every copy of the returned source and each of its
    // callbacks sees the same handle.
    cv::scope::WaveSource s;
    s.region = [startValue, endValue] {
        // The parameters hold percentages and the region is in fractions of the sample, so 25
        // becomes 0.25.
        return std::make_pair (startValue->load() * 0.01f, endValue->load() * 0.01f);
    };
    s.setRegion = [start, end, dragged] (float a, float b) {
        // The drag hands over the other edge's effective (vary-moved) value; it is not the
        // user's to keep, so only the dragged edge is written.
        if (*dragged != 1)
            setRegionParameter (start, a * 100.0f);
        // With no drag under way, dragged is -1, so both tests pass and both edges are written.
        if (*dragged != 0)
            setRegionParameter (end, b * 100.0f);
    };
    s.beginDrag = [start, end, dragged] (int handle) {
        *dragged = handle != 0 ? 1 : 0;
        // Any nonzero handle means the end edge; the gesture is opened on that edge's parameter so
        // the host treats the drag's changes as one edit.
        if (auto* p = handle != 0 ? end : start)
            p->beginChangeGesture();
    };
    s.endDrag = [start, end, dragged] (int handle) {
        // Closes the gesture on the same parameter beginDrag opened, then marks no drag, so later
        // setRegion calls write both edges again.
        if (auto* p = handle != 0 ? end : start)
            p->endChangeGesture();
        *dragged = -1;
    };
    return s;
}
} // namespace

float columnPeak (const std::vector<vantor::SampleData::Bin>& overview, float t0, float t1)
{
    const int n = (int) overview.size();
    if (n < 1)
        return 0.0f;
    // Bins are spread evenly over 0..1: with 100 bins, t0 of 0.2 and t1 of 0.25 take bins 20
    // through 25. The last index is capped so a t1 of 1 stays in range, and a t0 at or past the
    // end gives 0.
    const int i1 = juce::jmin ((int) std::floor (t1 * (float) n), n - 1);
    const int i0 = (int) std::floor (t0 * (float) n);
    return juce::jlimit (0.0f, 1.0f, i0 > i1 ? 0.0f : peakOver (overview, i0, i1));
}

cv::scope::WaveSource TextureWave::source (SablewakeProcessor& processor)
{
    auto s = textureRegionSource (processor);
    // The play position is a fraction of the sample; a negative value means nothing is playing and
    // gives no marker. The lambda keeps a reference to the processor, so the processor must
    // outlive the source.
    s.markers = [&processor] {
        const float p = processor.getEngine().playPosition.load();
        return p >= 0.0f ? std::vector<float> { p } : std::vector<float>();
    };
    return s;
}

// region drives the mouse drags, while the two value pointers feed the overlay on each paint.
TextureWave::TextureWave (SablewakeProcessor& p)
    : processor (p), region (textureRegionSource (p)), startValue (p.valuePointer ("start")), endValue (p.valuePointer ("end"))
{
    cv::layout::tagParameters (*this, { "start", "end" }, "texture-wave");
}

void TextureWave::mouseDown (const juce::MouseEvent& e)
{
    // regionDrag carries the drag from press through dragTo to release, all against the same
    // region source.
    regionDrag.press (*this, region, e.position.x);
}

void TextureWave::mouseDrag (const juce::MouseEvent& e)
{
    regionDrag.dragTo (*this, region, e.position.x);
}

void TextureWave::mouseUp (const juce::MouseEvent&)
{
    regionDrag.release (region);
}

std::optional<double> TextureWave::parameterValue (const juce::String& id)
{
    // An id with no value pointer gives no value rather than zero.
    if (auto* value = processor.valuePointer (id.toRawUTF8()))
        return (double) value->load();
    return std::nullopt;
}

bool TextureWave::isInterestedInFileDrag (const juce::StringArray& paths)
{
    // The strip's own test: what the display takes, the import never passes over.
    return SourceStrip::acceptsAudioFiles (paths);
}

void TextureWave::filesDropped (const juce::StringArray& paths, int, int)
{
    // The drop position is ignored, and nothing happens when no callback is installed.
    if (drop)
        drop (paths);
}

void paintTextureWaveBackground (juce::Graphics& g, float w, float h, float s, const vantor::SampleData* sample)
{
    cv::drawScreen (g, { 0.0f, 0.0f, w, h }, s);

    // With no sample or an empty overview, only the screen is drawn.
    const int n = sample != nullptr ? (int) sample->overview.size() : 0;
    if (n < 1)
        return;

    // The inner area is inset 3 units on each side; the waveform is 4 units narrower still and
    // starts 5 units in, with c as the centre line.
    const float wp = juce::jmax (w - 6.0f * s, 0.0f), hp = juce::jmax (h - 6.0f * s, 0.0f);
    const float c = 3.0f * s + hp / 2.0f;
    const float ww = juce::jmax (wp - 4.0f * s, 0.0f);
    const float left = 5.0f * s;
    const auto cap = cv::colours::waveform.interpolatedWith (cv::colours::text, 0.4f);

    if (ww > 0.0f)
    {
        // Columns are 2 units apart and at least 2 pixels apart: at s = 1 and a width of 400, the
        // waveform is 390 wide and gets 195 columns, each covering 2/390 of the sample.
        const float step = juce::jmax (2.0f * s, 2.0f);
        const float unit = juce::jmax (s, 1.0f);
        for (float x = left; x < left + ww; x += step)
        {
            const float t0 = (x - left) / ww;
            const float t1 = juce::jmin ((x + step - left) / ww, 1.0f);
            const float v = columnPeak (sample->overview, t0, t1);
            // A full-scale peak reaches 44% of the inner height each way, 88% in all.
            const float amplitude = hp * v * 0.44f;
            // Columns fade toward the ends: shade is 0.55 at either edge and 1.0 in the middle.
            const float shade = std::sin (juce::MathConstants<float>::pi * t0) * 0.45f + 0.55f;
            // Columns start on whole pixels, so neighbours do not blur together.
            const float column = std::floor (x);

            g.setColour (cv::colours::waveform.withAlpha (0.4f * shade));
            // Even silence leaves a line at least one unit tall; bright caps mark the peaks only
            // when the amplitude exceeds 2 units.
            g.fillRect (column, c - juce::jmax (amplitude, 0.5f * s), unit, juce::jmax (2.0f * amplitude, s));
            if (amplitude > 2.0f * s)
            {
                g.setColour (cap.withAlpha (0.85f * shade));
                g.fillRect (column, c - amplitude, unit, unit);
                g.fillRect (column, c + amplitude - unit, unit, unit);
            }
        }
    }

    g.setColour (cv::colours::waveform.withAlpha (0.1f));
    g.fillRect (left, c - 0.25f * s, ww, juce::jmax (0.5f * s, 1.0f));
}

void paintTextureWaveOverlay (juce::Graphics& g, float w, float h, float s, bool hasOverview, float startPercent,
                              float endPercent, float play)
{
    const float wp = juce::jmax (w - 6.0f * s, 0.0f), hp = juce::jmax (h - 6.0f * s, 0.0f);
    const float c = 3.0f * s + hp / 2.0f;
    const float unit = juce::jmax (s, 1.0f);
    const auto teal = cv::colours::teal;

    if (hasOverview)
    {
        const float a = juce::jlimit (0.0f, 1.0f, startPercent * 0.01f);
        const float e = endPercent * 0.01f;
        // An end below the start collapses the region onto the start instead of drawing it
        // reversed: start 20 and end 10 give a = b = 0.2.
        const float b = a > e ? a : juce::jmin (e, 1.0f);
        const float xA = 3.0f * s + wp * a, xB = 3.0f * s + wp * b;

        // A region that covers the whole sample gets only short ticks at the corners, which leaves
        // the waveform undimmed.
        if (a <= 0.001f && b >= 0.999f)
        {
            g.setColour (teal.withAlpha (0.65f));
            for (const float x : { xA + 0.5f * s, xB - 1.5f * s })
            {
                g.fillRect (x, 3.0f * s, unit, 6.0f * s);
                g.fillRect (x, 3.0f * s + hp - 6.0f * s, unit, 6.0f * s);
            }
        }
        else
        {
            // Otherwise, everything outside the region is dimmed, the inside is faintly tinted,
            // and each edge gets a glow, a line and a dot at the top.
            g.setColour (cv::colours::screen.withAlpha (0.62f));
            g.fillRect (3.0f * s, 3.0f * s, xA - 3.0f * s, hp);
            g.fillRect (xB, 3.0f * s, 3.0f * s + wp - xB, hp);
            g.setColour (teal.withAlpha (0.05f));
            g.fillRect (xA, 3.0f * s, xB - xA, hp);
            for (const float x : { xA, xB })
            {
                g.setColour (teal.withAlpha (0.18f));
                g.fillRect (x - 1.5f * s, 3.0f * s, 3.0f * s, hp);
                g.setColour (teal.withAlpha (0.75f));
                g.fillRect (x - 0.5f * s, 3.0f * s, unit, hp);
                g.fillEllipse (x - 2.5f * s, 2.5f * s, 5.0f * s, 5.0f * s);
            }
        }

        if (play >= 0.0f)
        {
            // A negative play position draws no marker; a position past the end is drawn at the
            // end.
            const float x = 3.0f * s + wp * juce::jmin (play, 1.0f);
            g.setGradientFill (juce::ColourGradient (cv::colours::highlight.withAlpha (0.35f), { x, c },
                                                     cv::colours::highlight.withAlpha (0.0f), { x + 7.0f * s, c }, true));
            g.fillEllipse (x - 7.0f * s, c - 0.45f * hp, 14.0f * s, 0.9f * hp);
            g.setColour (cv::colours::highlight.brighter (0.3f));
            g.fillRect (x - 0.5f * s, 5.0f * s, unit, hp - 4.0f * s);
        }
        return;
    }

    // Without a waveform, a faint grid is drawn at each eighth of the width, with a centre line,
    // under a drop prompt.
    g.setColour (cv::colours::text.withAlpha (0.06f));
    for (int i = 1; i <= 7; ++i)
        g.fillRect (3.0f * s + (float) i * wp / 8.0f, 9.0f * s, juce::jmax (0.5f * s, 1.0f), hp - 12.0f * s);
    g.setColour (cv::colours::text.withAlpha (0.08f));
    g.fillRect (9.0f * s, c, wp - 12.0f * s, juce::jmax (0.75f * s, 1.0f));

    const auto font = cv::fontWithTypeface (cv::textTypeface(), 13.0f * s, juce::Font::plain);
    const juce::String prompt ("Drop audio here");
    // The text width is capped so the prompt fits; the icon, the gap and the text are centred as
    // one group, 26 units plus the text width.
    const float t = juce::jmin (font.getStringWidthFloat (prompt), wp - 42.0f * s);
    const float gx = 3.0f * s + wp / 2.0f - (26.0f * s + t) / 2.0f;

    // Screen-coloured patches mask the grid behind the icon and the text.
    g.setColour (cv::colours::screen);
    g.fillRect (gx - 4.0f * s, c - 11.0f * s, 22.4f * s, 22.0f * s);
    g.fillRect (gx + 18.4f * s, c - 9.0f * s, t + 8.0f * s, 18.0f * s);

    g.setColour (juce::Colour (0xffe1c7a8).withAlpha (0.75f));
    g.drawRoundedRectangle (gx, c - 9.0f * s, 14.4f * s, 18.0f * s, 2.0f * s, unit);
    juce::Path wave;
    // Draws one sine period of nine points across the middle 64% of the icon's width.
    for (int j = 0; j <= 8; ++j)
    {
        const juce::Point<float> p (gx + (0.18f + 0.64f * (float) j / 8.0f) * 14.4f * s,
                                    c + std::sin (6.28f * (float) j / 8.0f) * 2.88f * s);
        if (j == 0)
            wave.startNewSubPath (p);
        else
            wave.lineTo (p);
    }
    g.strokePath (wave, juce::PathStrokeType (unit));

    g.setColour (juce::Colour (0xffdfccb4));
    g.setFont (font);
    g.drawText (prompt, juce::Rectangle<float> (gx + 22.4f * s, c - 10.0f * s, t + 2.0f, 20.0f * s),
                juce::Justification::centredLeft, true);
}

cv::LayerKey textureWavePictureKey (float s, const vantor::SampleData* sample)
{
    // The sample by its serial number, not its content or address: a new sample with the same
    // overview is drawn afresh, and so is one that took a freed sample's place in memory.
    return cv::LayerKey (cv::LayerKey::Kind::picture).add (s, sample != nullptr ? sample->serial() : juce::uint64 { 0 });
}

void TextureWave::paint (juce::Graphics& g)
{
    const auto sample = processor.getSampleSlot().current;
    const float w = (float) getWidth(), h = (float) getHeight();
    const float s = displayScale();
    // The background is drawn again only when the scale or the sample's serial changes; the
    // overlay below is painted every time from the live start, end and play position.
    cache.draw (g, getLocalBounds().toFloat(), textureWavePictureKey (s, sample.get()),
                [&] (juce::Graphics& pg) { paintTextureWaveBackground (pg, w, h, s, sample.get()); });

    const bool hasOverview = sample != nullptr && ! sample->overview.empty();
    paintTextureWaveOverlay (g, w, h, s, hasOverview, startValue->load(), endValue->load(),
                             processor.getEngine().playPosition.load());
}
} // namespace sablewake
