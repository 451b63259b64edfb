/*
 * Holds the factory programs as lists of parameter ID and value pairs, and the generated sound
 * that each program index picks.
 */
#include "sablewake/FactoryPresets.h"

namespace sablewake
{
std::vector<vantor::FactoryPreset> factoryPresets()
{
    // Each preset lists only some parameters, in the units the engine reads: milliseconds for rise
    // and fall, hertz for hp and lp, decibels for texture and percent for start, end and width.
    return {
        { "Needle Bed", { { "rise", 4.0f }, { "fall", 420.0f }, { "sens", 14.0f }, { "texture", -14.0f }, { "lp", 9000.0f } } },
        { "Wet Window", { { "rise", 35.0f }, { "fall", 900.0f }, { "hp", 300.0f }, { "texture", -10.0f }, { "width", 140.0f } } },
        { "Cassette Air", { { "envelope", 0.0f }, { "texture", -28.0f }, { "lp", 8000.0f }, { "hp", 120.0f } } },
        { "Ground Loop", { { "rise", 20.0f }, { "fall", 160.0f }, { "sens", 18.0f }, { "texture", -16.0f }, { "hp", 40.0f }, { "lp", 4000.0f } } },
        { "Static Pulse", { { "rise", 1.0f }, { "fall", 60.0f }, { "sens", 20.0f }, { "texture", -12.0f }, { "hp", 600.0f }, { "lp", 6000.0f } } },
        { "Storm Under", { { "mode", 1.0f }, { "rise", 15.0f }, { "fall", 1200.0f }, { "sens", 18.0f }, { "texture", -10.0f }, { "lp", 7000.0f } } },
        { "Brown Fog", { { "rise", 120.0f }, { "fall", 1600.0f }, { "texture", -14.0f }, { "lp", 1200.0f } } },
        { "Ghost Rhythm", { { "mute", 1.0f }, { "rise", 1.0f }, { "fall", 70.0f }, { "sens", 24.0f }, { "texture", -6.0f }, { "hp", 200.0f }, { "start", 10.0f }, { "end", 35.0f } } },
    };
}

juce::String programSoundId (int index)
{
    // The table has one sound for each of the nine programs, Init included; the index is clamped
    // to its ends, so -3 reads the first entry and 12 the last.
    static const char* const sounds[] = { "crackle", "crackle", "rain", "hiss", "hum50",
                                          "static", "downpour", "brown", "buzz" };
    return sounds[juce::jlimit (0, (int) std::size (sounds) - 1, index)];
}
} // namespace sablewake
