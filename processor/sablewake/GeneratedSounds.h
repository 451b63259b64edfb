#pragma once
// The thirteen built-in texture sounds: their table, their recipes and the renderer that
// turns a recipe into a seamless, loudness-normalised stereo loop. Rendering runs on the
// thread that selects a sound (message thread, or a host thread for a program change);
// the table is safe to read from any thread.
#include "vantor/SampleData.h"
#include <memory>
#include <vector>

namespace sablewake
{
struct GeneratedSound
{
    const char* id;
    const char* name;
};

// The sounds in listing order.
const std::vector<GeneratedSound>& generatedSounds();

// The weights of the generators that make one sound.
struct NoiseRecipe
{
    float crackle = 0.0f;
    float clicksPerSecond = 20.0f;
    float rumble = 0.0f;
    float rain = 0.0f;
    float dropsPerSecond = 120.0f;
    float body = 0.0f;
    float hiss = 0.0f;
    float hum = 0.0f;
    float humHz = 50.0f;
    float buzz = 0.0f;
    float staticAmount = 0.0f;
    float white = 0.0f;
    float pink = 0.0f;
    float brown = 0.0f;
    float toneHz = 16000.0f;
    float spread = 0.8f;
    int kind = 1;
};

// Display name of a generated-sound ID; empty when the ID is unknown (IDs match exactly).
juce::String generatedSoundName (const juce::String& id);

// Recipe of an ID; the defaults for an unknown one.
NoiseRecipe generatedRecipe (const juce::String& id);

// Renders the sound of an ID as a loop of the given length; null for an unknown ID.
// The same arguments always give the same samples.
std::shared_ptr<vantor::SampleData> renderGeneratedSound (const juce::String& id, double sampleRate, double seconds);

// Renders any recipe; renderGeneratedSound is this with the table's recipe and name.
std::shared_ptr<vantor::SampleData> renderNoise (const NoiseRecipe& recipe, const juce::String& name,
                                                 double sampleRate, double seconds);
} // namespace sablewake
