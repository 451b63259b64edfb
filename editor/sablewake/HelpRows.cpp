// The help texts of the effect's parameter controls, the rows the framework's help table
// keeps under the effect's name.
#include "vantor/HelpTable.h"

// The table is built once as a static array. Each call turns it into a new HelpRows, converting
// each parameter ID and its text from UTF-8. The keys are the parameter IDs that the layout's
// controls and the editor's help lookup use, such as "hp" or "routing".
vantor::HelpRows vantor::thisProductHelpRows()
{
    static const std::pair<const char*, const char*> rows[] = {
        { "start", "Start point inside the texture sample" },
        { "end", "End point inside the texture sample" },
        { "rise", "How fast the texture follows a louder input" },
        { "fall", "How fast the texture fades when the input gets quieter" },
        { "sens", "Input sensitivity of the envelope follower" },
        { "envelope", "Let the input level drive the texture level" },
        { "hp", "High-pass filter on the texture" },
        { "lp", "Low-pass filter on the texture" },
        { "mute", "Mute the input and keep only the texture" },
        { "output", "Output level" },
        { "mode", "Follow: texture rises with the input. Duck: texture drops when you play" },
        { "routing", "Filters in series or in parallel" },
        { "width", "Stereo width of the texture" },
    };

    HelpRows built;
    for (const auto& [id, text] : rows)
        built.emplace (juce::String::fromUTF8 (id), juce::String::fromUTF8 (text));
    return built;
}
