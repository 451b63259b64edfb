/*
 * Keeps a bounded list of settings snapshots with an index on the current one. push cuts off the
 * redo tail and appends, the step methods move the index and return the entry to apply, and an
 * empty history has index -1.
 */
#include "vantor/UndoHistory.h"
#include "vantor/Snapshots.h"

namespace vantor
{
void UndoHistory::push (juce::ValueTree snapshot)
{
    // A snapshot equal to the current entry adds nothing, so repeated captures of unchanged
    // settings keep the redo entries.
    if (index >= 0 && snapshots::equal (entries[(size_t) index], snapshot))
        return;

    entries.erase (entries.begin() + (index + 1), entries.end());
    entries.push_back (std::move (snapshot));

    // With 100 entries already, the 101st drops the oldest, and index then points at the new last
    // entry, 99.
    if ((int) entries.size() > maxEntries)
        entries.erase (entries.begin());

    index = (int) entries.size() - 1;
}

const juce::ValueTree* UndoHistory::stepBack()
{
    if (index <= 0)
        return nullptr;

    --index;
    return &entries[(size_t) index];
}

const juce::ValueTree* UndoHistory::stepForward()
{
    if (! canRedo())
        return nullptr;

    ++index;
    return &entries[(size_t) index];
}

bool UndoHistory::canUndo (const std::function<juce::ValueTree()>& current) const
{
    if (index > 0)
        return true;

    return index == 0 && ! snapshots::equal (entries.front(), current());
}

void UndoHistory::clear()
{
    entries.clear();
    index = -1;
}
} // namespace vantor
