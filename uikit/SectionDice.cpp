/*
 * Builds one dice button per section of a solved layout and finds what each randomises by walking
 * the editor's component tree. attach stores the editor, result and callbacks, then creates
 * buttons whose clicks run either an override action or roll. roll and collect look up the
 * section's cell IDs in the result and gather parameter IDs from every tagged widget whose layout
 * cell is among them.
 */
#include "SectionDice.h"

#include "ComponentProperties.h"

namespace cv
{
SectionDice::~SectionDice() = default;

void SectionDice::attach (juce::Component& editorToUse, const layout::Result& resultToUse, Filter filter,
                          Action action, std::map<juce::String, Override> overrides, const juce::String& helpText)
{
    editor = &editorToUse;
    result = &resultToUse;
    isRandomisable = std::move (filter);
    randomiseSection = std::move (action);
    dice.clear(); // each button leaves the editor as it is deleted

    for (auto& panel : result->panels)
    {
        if (panel.diceCellId.isEmpty())
            continue;

        // Overrides are keyed by panel name, not by cell ID.
        const auto entry = overrides.find (panel.name);
        const bool overridden = entry != overrides.end();
        // Hidden widgets count here: a section keeps its dice while a page of it is out of view.
        if (! overridden && collect (panel.name, false).isEmpty())
            continue;

        auto button = std::make_unique<IconButton> (panel.diceCellId, IconButton::dice);
        setHelp (*button, "Random " + panel.title, overridden ? entry->second.helpText : helpText);

        if (overridden)
            button->onClick = [run = entry->second.action] { if (run) run(); };
        else
            button->onClick = [this, section = panel.name] { roll (section); };

        editor->addAndMakeVisible (*button);
        dice.push_back ({ panel.diceCellId, std::move (button) });
    }
}

void SectionDice::roll (const juce::String& section) const
{
    if (! randomiseSection)
        return;
    // At click time only visible widgets count, so a page out of view is left untouched.
    const auto ids = collect (section, true);
    if (! ids.isEmpty())
        randomiseSection (section, ids);
}

juce::StringArray SectionDice::collect (const juce::String& section, bool visibleOnly) const
{
    juce::StringArray ids;
    if (editor == nullptr || result == nullptr)
        return ids;

    juce::StringArray cells;
    // A section name the result lacks leaves no cells and so no IDs; if several panels share a
    // name, the last one's cells are used.
    for (auto& panel : result->panels)
        if (panel.name == section)
            cells = panel.cellIds;

    for (auto* child : editor->getChildren())
        collectFrom (*child, cells, visibleOnly, ids);
    return ids;
}

void SectionDice::collectFrom (const juce::Component& c, const juce::StringArray& cells, bool visibleOnly,
                               juce::StringArray& ids) const
{
    if (visibleOnly && ! c.isVisible())
        return;

    const auto& props = c.getProperties();
    juce::StringArray own;
    if (auto* id = props.getVarPointer (property::parameterID))
        own.add (id->toString());
    if (auto* list = props.getVarPointer (property::parameterIDs))
        if (auto* array = list->getArray())
            for (auto& id : *array)
                own.add (id.toString());

    if (! own.isEmpty())
    {
        auto* cellProperty = props.getVarPointer (property::layoutCell);
        // A widget without a layout-cell property is matched by its first parameter ID instead.
        const auto cell = cellProperty != nullptr ? cellProperty->toString() : own[0];
        if (cells.contains (cell))
            for (auto& id : own)
                if ((! isRandomisable || isRandomisable (id)) && ! ids.contains (id))
                    ids.add (id);
    }

    // Children are searched even when their parent has no IDs; with visibleOnly, a hidden parent
    // stops the whole branch.
    for (auto* child : c.getChildren())
        collectFrom (*child, cells, visibleOnly, ids);
}
} // namespace cv
