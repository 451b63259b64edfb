#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include <functional>
#include <memory>

namespace vantor
{
// The state chunk's format: the names in its tree and the checks that a stored chunk from
// outside passes before it reaches the parameters. Plain functions; any thread.
namespace statechunk
{
extern const juce::Identifier paramsType;           // "PARAMS"
extern const juce::Identifier extraType;            // "EXTRA"
extern const juce::Identifier randomAmountProperty; // "randomAmount"
extern const juce::Identifier presetProperty;       // "preset"
extern const juce::Identifier presetNameProperty;   // "presetName"
extern const juce::Identifier idProperty;           // "id"
extern const juce::Identifier valueProperty;        // "value"

inline constexpr double defaultRandomAmount = (double) 0.3f;

// Replaces every "EXTRA" child of `tree` by one that `fill` writes.
void replaceExtra (juce::ValueTree& tree, const std::function<void (juce::ValueTree&)>& fill);

// A stored amount from outside: kept inside 0..1, and NaN never reaches the randomiser.
double sanitisedAmount (double amount);

// The stored program index as an int without overflowing on a huge number.
int storedProgram (const juce::var& value);

// Drops each parameter child whose value is not a finite number, so that the parameter
// keeps its current value.
void dropNonFiniteValues (juce::ValueTree& tree);

// The chunk's XML, read as JUCE's binary wrapper holds it; null for a damaged chunk.
std::unique_ptr<juce::XmlElement> xmlFromChunk (const void* data, int sizeInBytes);

// Adds a child with the current value for each parameter the tree does not mention.
void keepUnmentionedValues (juce::ValueTree& tree, const juce::Array<juce::AudioProcessorParameter*>& parameters);

// Moves each parameter the tree mentions exactly to its stored value.
void settleOnStoredValues (const juce::ValueTree& tree, const juce::Array<juce::AudioProcessorParameter*>& parameters);
} // namespace statechunk
} // namespace vantor
