#pragma once
#include "vantor/EditorBase.h"
#include <memory>
#include <vector>

namespace vantor
{
// The framework's fallback editor: one knob, switch or choice box per parameter, in a centred
// grid inside the frame's plain arrangement. Resizable at a fixed aspect ratio. Message
// thread only.
class GenericEditor : public EditorBase
{
public:
    explicit GenericEditor (BaseProcessor&);
    ~GenericEditor() override;

    int getColumns() const noexcept { return columns; }
    int getRows() const noexcept { return rows; }
    const std::vector<std::unique_ptr<juce::Component>>& getWidgets() const noexcept { return widgets; }

protected:
    void layoutContent (juce::Rectangle<int> area) override;

private:
    std::vector<std::unique_ptr<juce::Component>> widgets;
    int columns = 1;
    int rows = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenericEditor)
};
} // namespace vantor
