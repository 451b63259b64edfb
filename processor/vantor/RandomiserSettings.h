#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include <atomic>
#include <set>

namespace vantor
{
// The randomiser's settings and generator: the amount (saved as the state's
// "randomAmount", read by state saves on any thread), the IDs it leaves alone and the
// random source. randomize() runs on the message thread.
class RandomiserSettings
{
public:
    RandomiserSettings();

    float getAmount() const noexcept { return (float) amount.load(); }
    double getStoredAmount() const noexcept { return amount.load(); }
    // From the user: kept inside 0..1, NaN becomes the default.
    void setAmount (float newAmount);
    // From a restored state, already checked.
    void restoreAmount (double stored) { amount.store (stored); }

    void exclude (const juce::String& id) { excluded.insert (id); }
    void exclude (const juce::StringArray& ids);
    bool isRandomizable (const juce::String& id) const { return excluded.count (id) == 0; }

    void seed (juce::int64 seedValue) { random.setSeed (seedValue); }

    // Moves each randomizable parameter that `wanted` names by the current amount.
    void randomize (const juce::Array<juce::AudioProcessorParameter*>& parameters,
                    const std::function<bool (const juce::String&)>& wanted);

private:
    std::atomic<double> amount;
    std::set<juce::String> excluded;
    juce::Random random;
};
} // namespace vantor
