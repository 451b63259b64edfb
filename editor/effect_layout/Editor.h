#pragma once
#include "layout/Description.h"
#include "layout/Editor.h"
#include "layout/PaintLayout.h"
#include "layout/Result.h"
#include "vantor/EditorBase.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <map>
#include <memory>
#include <vector>

namespace effect_layout
{
// An editor driven by a layout description. It solves the description once, creates one
// widget for each cell that names a parameter, owns every component it or its subclass
// creates, and maps cell IDs to the components shown in them. On every resize it places the
// mapped components in their cells and paints the layout's panels at the editor's scale;
// every 33 ms it calls refresh() and repaints itself and every mapped component. A subclass
// whose members can deliver messages while they go (a Windows file dialog waits for its
// thread so) stops the timer first in its own destructor. Message thread only.
class Editor : public vantor::EditorBase,
               public cv::layout::Editor,
               public juce::Timer
{
public:
    using LabelOverrides = std::map<juce::String, juce::String>;

    static constexpr int refreshIntervalMs = 33;

    ~Editor() override;

    const cv::layout::Result& layoutResult() const override { return layout; }

    // Keeps the subclass's own state in step with the processor; called on every tick.
    virtual void refresh() {}

    void timerCallback() override;

    // Cell ID to the component shown in that cell, in key order.
    const std::map<juce::String, juce::Component*>& getComponents() const noexcept { return components; }
    juce::Component* findComponent (const juce::String& cellId) const;
    size_t numComboAttachments() const noexcept { return comboAttachments.size(); }

protected:
    // Solves the description and makes the parameter widgets of its cells. A control shows
    // the label override of its parameter ID, else the parameter's name; its help is named by
    // the parameter's full name and says the processor's product's help text.
    Editor (vantor::BaseProcessor& effectProcessor, cv::layout::Description description, const LabelOverrides& labels);

    // Applies the layout to the frame and starts the refresh timer. The subclass calls it once
    // its own components are mapped.
    void initialise();

    // Maps a component of the subclass under its cell ID, shows it, adds it and owns it.
    template <typename ComponentType>
    ComponentType& addMapped (const juce::String& cellId, std::unique_ptr<ComponentType> component)
    {
        auto& c = *component;
        components[cellId] = &c;
        addAndMakeVisible (c);
        ownedComponents.push_back (std::move (component));
        return c;
    }

    void layoutContent (juce::Rectangle<int> area) override;
    void paintContent (juce::Graphics& g, juce::Rectangle<int> area) override;
    // With every tab drawn selected the panels change only with the size.
    bool contentIsStatic() const override { return ! tabSelected; }

    // Destroyed in reverse order: the map first, then the attachments before the combo boxes
    // they hold on to, then the components themselves.
    cv::layout::Result layout;
    cv::layout::TabSelected tabSelected;
    std::vector<std::unique_ptr<juce::Component>> ownedComponents;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>> comboAttachments;
    std::map<juce::String, juce::Component*> components;

private:
    void addParameterWidgets (vantor::BaseProcessor& effectProcessor, const LabelOverrides& labels);
    std::unique_ptr<juce::Component> makeWidget (vantor::BaseProcessor& effectProcessor, juce::RangedAudioParameter& parameter,
                                                 const cv::layout::Cell& cell, const juce::String& label);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Editor)
};
} // namespace effect_layout
