#pragma once
#include "effect_layout/Editor.h"

namespace sablewake
{
class SablewakeProcessor;
class SourceStrip;

// The effect's editor: its layout with a widget for each of the twelve controls, the
// sound-source strip under "$source" and the four live displays (texture waveform, follow
// trace, filter curve, texture gain). The strip keeps its own state (selected category, last
// sound shown, import dialog); the editor's refresh keeps it in step with the processor.
// Message thread only.
class SablewakeEditor : public effect_layout::Editor
{
public:
    explicit SablewakeEditor (SablewakeProcessor& processor);
    ~SablewakeEditor() override;

    void refresh() override;

    SourceStrip& getSourceStrip() noexcept { return *sourceBar; }

    static juce::String followHelpText();
    static juce::String gainHelpText();

private:
    // The processor by its own type, hiding JUCE's base reference to the same object.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow-field")
    SablewakeProcessor& processor;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    SourceStrip* sourceBar = nullptr; // owned among the editor's components

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SablewakeEditor)
};
} // namespace sablewake
