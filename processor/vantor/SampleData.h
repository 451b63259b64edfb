#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>
#include <vector>

namespace vantor
{
// One texture sound: two channels of audio with their rate, origin, display name and a
// fixed-size overview for drawing. Its producer (the noise renderer or the file loader)
// fills it on its own thread and builds the overview last; from then on it is shared
// read-only by every thread, the audio thread included.
struct SampleData
{
    static constexpr int overviewBins = 2048;

    struct Bin
    {
        float min = 0.0f;
        float max = 0.0f;
    };

    juce::AudioBuffer<float> buffer;
    double sampleRate = 44100.0;
    juce::String path;
    juce::String name;
    std::vector<Bin> overview;

    int getNumFrames() const noexcept { return buffer.getNumSamples(); }

    // Minimum and maximum of the channels' average per bin; producer's thread only.
    void buildOverview();

    // How many samples exist in the module right now (any thread): what the retired-sample
    // rules keep alive can be counted.
    static int liveCount() noexcept { return Counted::live.load(); }

    // A number no other sample of this module has had or will have, never 0: what a picture
    // drawn from a sample is keyed by. An address would not do, as a new sample may take the
    // block a freed one had. A copy, or a sample assigned to, gets a new number.
    juce::uint64 serial() const noexcept { return serialNumber.value; }

private:
    struct Serial
    {
        Serial() noexcept : value (next()) {}
        Serial (const Serial&) noexcept : value (next()) {}
        Serial& operator= (const Serial&) noexcept
        {
            value = next();
            return *this;
        }
        static juce::uint64 next() noexcept { return ++last; }
        static inline std::atomic<juce::uint64> last { 0 };
        juce::uint64 value;
    };
    Serial serialNumber;

    struct Counted
    {
        Counted() noexcept { ++live; }
        Counted (const Counted&) noexcept { ++live; }
        Counted& operator= (const Counted&) noexcept = default;
        ~Counted() { --live; }
        static inline std::atomic<int> live { 0 };
    };
    Counted counted;
};

// Linear interpolation in one channel of raw frames. The position is clamped to
// 0..frames - 1.001, so a negative position reads the first frame.
inline float readFrames (const float* x, int frames, double position) noexcept
{
    if (frames < 2)
        return 0.0f;
    const double last = (double) frames - 1.001;
    // Written so that a NaN position lands on the first frame too.
    const double p = position > 0.0 ? (position < last ? position : last) : 0.0;
    const int i = (int) p;
    const float f = (float) (p - (double) i);
    return x[i] + f * (x[i + 1] - x[i]);
}

// One channel of a sample at a fractional frame position (0 with fewer than 2 frames).
inline float readSample (const SampleData& sample, int channel, double position) noexcept
{
    const auto& b = sample.buffer;
    if (channel < 0 || channel >= b.getNumChannels())
        return 0.0f;
    return readFrames (b.getReadPointer (channel), b.getNumSamples(), position);
}
} // namespace vantor
