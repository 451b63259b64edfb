#pragma once
// The presets the preset bar offers, as a list it steps through and saves into: the
// processor's factory programs, then the user presets on disk. Built afresh on every call;
// remembers only which entry it loaded last. Message thread only.
#include <juce_core/juce_core.h>
#include <optional>
#include <vector>

namespace vantor
{
class BaseProcessor;

class PresetList
{
public:
    // One selectable preset: a factory program (program >= 0) or a user preset file, with the
    // category it is listed under (empty for a factory program).
    struct Entry
    {
        juce::String name;
        int program = -1;
        juce::File file;
        juce::String category;
    };

    explicit PresetList (BaseProcessor&);

    // The factory programs, then the user presets in the processor's listing order: one
    // listing of the preset folder.
    std::vector<Entry> entries() const;
    // Loads the entry; false when it did not load (a user preset that does not parse).
    bool selectEntry (const Entry&);
    // Steps with wrap-around from the entry this list selected last while that entry's name
    // is still the current preset's, else from the first entry with that name (or entry 0).
    // An entry that does not load is stepped past, in the same direction, at most once round.
    void step (int delta);

    enum class SaveResult { saved, blankName, failed };

    // Writes the current settings as a user preset of this name and category (both trimmed).
    // Once written, the typed name becomes the preset's name and a change message goes out;
    // a blank name or a failed write changes nothing.
    SaveResult save (const juce::String& name, const juce::String& category);

private:
    int currentIndex (const std::vector<Entry>& list) const;

    BaseProcessor& processor;
    // What this list last loaded: a user preset may share its name with a factory program.
    std::optional<Entry> lastSelected;
};
} // namespace vantor
