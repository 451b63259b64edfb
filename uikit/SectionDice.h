#pragma once
// The dice buttons in the section headers of a solved layout: each randomises only the
// parameters of the widgets tagged with its section's cells. The editor frame owns one and
// places the buttons; message thread only.
#include "IconButton.h"
#include "layout/Result.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace cv
{
class SectionDice
{
public:
    using Filter = std::function<bool (const juce::String& parameterId)>;
    using Action = std::function<void (const juce::String& section, const juce::StringArray& parameterIds)>;

    // A section whose dice does something of its own instead of randomising its parameters.
    struct Override
    {
        juce::String helpText;
        std::function<void()> action;
    };

    struct Die
    {
        juce::String cellId;
        std::unique_ptr<IconButton> button;
    };

    SectionDice() = default;
    ~SectionDice();

    SectionDice (const SectionDice&) = delete;
    SectionDice& operator= (const SectionDice&) = delete;

    // Makes a dice, as a child of the editor, for every section that has a dice cell and either
    // an override or something to randomise; replaces the dice of an earlier call. The result
    // must outlive this object.
    void attach (juce::Component& editor, const layout::Result& result, Filter isRandomisable,
                 Action randomiseSection, std::map<juce::String, Override> overrides, const juce::String& helpText);

    // The parameter IDs the section's dice would randomise, in the order they are first met in
    // the editor's tree; empty before attach.
    juce::StringArray collect (const juce::String& section, bool visibleOnly) const;

    const std::vector<Die>& getDice() const noexcept { return dice; }

private:
    void collectFrom (const juce::Component& c, const juce::StringArray& cells, bool visibleOnly,
                      juce::StringArray& ids) const;
    void roll (const juce::String& section) const;

    juce::Component* editor = nullptr;
    const layout::Result* result = nullptr;
    Filter isRandomisable;
    Action randomiseSection;
    std::vector<Die> dice;
};
} // namespace cv
