/*
 * Builds the preset bar's list from the processor on each call, loads an entry by program index or
 * by file, steps through the list with wrap-around, and saves the current settings as a user
 * preset file. selectEntry records a loaded entry in lastSelected. currentIndex uses that record
 * to tell apart entries that share the current preset's name, so step starts from the right place.
 * save reports its outcome as a SaveResult and announces success with a change message.
 */
#include "vantor/PresetList.h"

#include "vantor/BaseProcessor.h"

namespace vantor
{
PresetList::PresetList (BaseProcessor& p) : processor (p) {}

std::vector<PresetList::Entry> PresetList::entries() const
{
    auto presets = processor.userPresets();
    const int programs = processor.getNumPrograms();
    std::vector<Entry> list;
    // jmax keeps a negative program count from wrapping to a huge size_t in the reserve.
    list.reserve ((size_t) juce::jmax (0, programs) + presets.size());
    for (int i = 0; i < programs; ++i)
        list.push_back ({ processor.getProgramName (i), i, {}, {} });
    for (auto& preset : presets)
        list.push_back ({ std::move (preset.name), -1, std::move (preset.file), std::move (preset.category) });
    return list;
}

bool PresetList::selectEntry (const Entry& entry)
{
    bool selected = false;
    if (entry.program >= 0)
    {
        selected = entry.program < processor.getNumPrograms();
        processor.setCurrentProgram (entry.program);
    }
    else
    {
        selected = processor.loadUserPreset (entry.file);
    }

    if (selected)
        lastSelected = entry;
    return selected;
}

int PresetList::currentIndex (const std::vector<Entry>& list) const
{
    const auto current = processor.getCurrentPresetName();

    // First pass: the exact entry loaded last, matched by name, program and file, so a user preset
    // named like a factory program is found at its own place.
    if (lastSelected.has_value() && lastSelected->name == current)
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].name == current && list[i].program == lastSelected->program && list[i].file == lastSelected->file)
                return (int) i;

    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == current)
            return (int) i;
    // No entry has the current name, so stepping starts from entry 0.
    return 0;
}

void PresetList::step (int delta)
{
    const auto list = entries();
    if (list.empty())
        return;
    const int n = (int) list.size();
    // The double modulo below keeps the index in range for a negative delta: with n = 5, cur = 0
    // and delta = -1, k = 1 gives ((-1 % 5) + 5) % 5 = 4, the last entry.
    const int cur = currentIndex (list);
    // A preset that does not load leaves the name where it was; stepping from there again
    // would try it again for ever.
    for (int k = 1; k <= n; ++k)
        if (selectEntry (list[(size_t) (((cur + k * delta) % n + n) % n)]))
            return;
}

PresetList::SaveResult PresetList::save (const juce::String& typedName, const juce::String& typedCategory)
{
    const auto name = typedName.trim();
    if (name.isEmpty())
        return SaveResult::blankName;

    const auto file = processor.userPresetFile (typedCategory.trim(), name);
    bool written = false;
    // An empty path from userPresetFile leaves written false, so the save reports failed.
    if (file.getFullPathName().isNotEmpty())
    {
        // The category folder is created first, so a new category can be written into.
        file.getParentDirectory().createDirectory();
        if (auto xml = processor.captureSnapshot().createXml())
            written = xml->writeTo (file);
    }

    if (! written)
        return SaveResult::failed;

    // The name is set only after a successful write; the change message lets listeners such as the
    // bar show it.
    processor.setCurrentPresetName (name);
    processor.sendChangeMessage();
    return SaveResult::saved;
}
} // namespace vantor
