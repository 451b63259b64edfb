#pragma once
// The strip of small widgets that picks the texture sound: one widget per source item (combo
// box, label, colour chip, choice buttons, spacer, icon button, text button), laid out in a
// 40-unit-high strip at any scale. Clicks, selections and file drops reach the owner through
// callbacks keyed by item ID; the owner sets widget texts by item ID. Message thread.
#include "layout/Description.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>
#include <vector>

namespace cv
{
class SourceBar : public juce::Component,
                  public juce::FileDragAndDropTarget
{
public:
    explicit SourceBar (std::vector<layout::SourceItem> items);
    ~SourceBar() override;

    std::function<void (const juce::String& id)> onClick;
    std::function<void (const juce::String& id, int index)> onSelect;
    std::function<bool (const juce::StringArray& files)> acceptsFiles;
    std::function<void (const juce::StringArray& files, const juce::String& id)> onFilesDropped;

    // The widget of the first item with that ID; null for an unknown ID or a spacer.
    juce::Component* find (const juce::String& id) const;
    void setText (const juce::String& id, const juce::String& text);

    bool isDragOver() const noexcept { return dragOver; }

    void paint (juce::Graphics&) override;
    void resized() override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

private:
    std::vector<layout::SourceItem> items;
    std::vector<std::unique_ptr<juce::Component>> widgets;
    bool dragOver = false;
};
} // namespace cv
