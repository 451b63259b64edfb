#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include <functional>
#include <vector>

namespace vantor
{
// The undo history of settings snapshots: at most `maxEntries`, a pointer to the entry
// that is current, and the entries after it to redo. It only stores and steps; the
// processor captures and applies the snapshots. Message thread.
class UndoHistory
{
public:
    static constexpr int maxEntries = 100;

    // Adds `snapshot` after the current entry, dropping what could be redone, unless it
    // equals the current entry.
    void push (juce::ValueTree snapshot);

    // The entry before or after the current one, made current; null when there is none.
    const juce::ValueTree* stepBack();
    const juce::ValueTree* stepForward();

    // Whether undo would change something: an earlier entry, or settings (`current`, asked
    // only when needed) that differ from the only entry.
    bool canUndo (const std::function<juce::ValueTree()>& current) const;
    bool canRedo() const noexcept { return index >= 0 && index < (int) entries.size() - 1; }

    int getIndex() const noexcept { return index; }
    int getSize() const noexcept { return (int) entries.size(); }
    void clear();

private:
    std::vector<juce::ValueTree> entries;
    int index = -1;
};
} // namespace vantor
