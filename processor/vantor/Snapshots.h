#pragma once
#include <juce_audio_processors/juce_audio_processors.h>

namespace vantor
{
// Settings snapshots: the parameter values they carry, applied to the parameters and
// compared. Plain functions; message thread (setValues notifies the host).
namespace snapshots
{
// Sets each parameter to the snapshot's value, or to its default where the snapshot has
// no finite value for it, each as one gesture.
void setValues (const juce::ValueTree& snapshot, const juce::Array<juce::AudioProcessorParameter*>& parameters);

// Sets one parameter as one gesture.
void setWithGesture (juce::RangedAudioParameter& parameter, float normalised);

// Whether two snapshots hold the same "EXTRA" and "VARY" children and the same values
// (within a tolerance) for the same parameters.
bool equal (const juce::ValueTree& stored, const juce::ValueTree& other);
} // namespace snapshots
} // namespace vantor
