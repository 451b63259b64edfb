#include "effect_layout/Editor.h"

#include "ChoiceButtons.h"
#include "ComponentProperties.h"
#include "KnobState.h"
#include "layout/ParameterView.h"
#include "layout/Solver.h"
#include "vantor/BaseProcessor.h"
#include "vantor/HelpTable.h"
#include "vantor/Knob.h"
#include "vantor/ParamButton.h"

namespace effect_layout
{
const char* const Editor::varyHelpSuffix = " (Alt+drag: random range)";

Editor::Editor (vantor::BaseProcessor& processor, cv::layout::Description description, const LabelOverrides& labels,
                const juce::String& helpProduct)
    : vantor::EditorBase (processor),
      layout (cv::layout::layoutSolve (std::move (description)))
{
    // The frame fills every pixel, so nothing behind the editor needs painting.
    setOpaque (true);
    addParameterWidgets (processor, labels, helpProduct);
}

Editor::~Editor() = default;

void Editor::addParameterWidgets (vantor::BaseProcessor& processor, const LabelOverrides& labels,
                                  const juce::String& helpProduct)
{
    for (const auto& cell : layout.cells)
    {
        auto* parameter = processor.parameters.getParameter (cell.id);
        if (parameter == nullptr || components.count (cell.id) > 0)
            continue;

        const auto override = labels.find (cell.id);
        const auto label = override != labels.end() ? override->second : parameter->getName (32);
        auto widget = makeWidget (processor, *parameter, cell, label);

        cv::layout::tagParameter (*widget, cell.id, {});

        // Only a knob takes the vary gesture, so only a knob's help mentions it.
        auto text = vantor::helpText (helpProduct, cell.id);
        if (dynamic_cast<vantor::Knob*> (widget.get()) != nullptr && processor.vary.indexOf (cell.id) >= 0)
            text += varyHelpSuffix;
        // The help name is the full parameter name, also where the control shows a shorter label.
        cv::setHelp (*widget, parameter->getName (64), text);

        addMapped (cell.id, std::move (widget));
    }
}

std::unique_ptr<juce::Component> Editor::makeWidget (vantor::BaseProcessor& processor, juce::RangedAudioParameter& parameter,
                                                     const cv::layout::Cell& cell, const juce::String& label)
{
    if (dynamic_cast<juce::AudioParameterBool*> (&parameter) != nullptr)
        return std::make_unique<vantor::ParamButton> (processor, cell.id, label);

    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter))
    {
        if (choice->choices.size() > 5 || cell.widgetKind == cv::layout::WidgetKind::comboBox)
        {
            auto box = std::make_unique<juce::ComboBox>();
            box->addItemList (choice->choices, 1);
            box->setJustificationType (juce::Justification::centred);
            comboAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
                processor.parameters, cell.id, *box));
            return box;
        }

        auto buttons = std::make_unique<cv::ChoiceButtons> (choice->choices, false);
        buttons->attach (*choice, cell.id);
        return buttons;
    }

    // The knob's size class follows its row: large and small rows, medium for any other.
    const int role = cell.rowKind == cv::layout::RowKind::large ? cv::KnobSize::large
                   : cell.rowKind == cv::layout::RowKind::small ? cv::KnobSize::small
                                                                : cv::KnobSize::medium;
    auto knob = std::make_unique<vantor::Knob> (processor, cell.id, label);
    knob->setRole (role);
    knob->setMetrics (cv::knobMetrics (role), cell.w);
    return knob;
}

void Editor::initialise()
{
    initialiseLayout (layout);
    startTimer (refreshIntervalMs);
}

juce::Component* Editor::findComponent (const juce::String& cellId) const
{
    const auto found = components.find (cellId);
    return found != components.end() ? found->second : nullptr;
}

void Editor::layoutContent (juce::Rectangle<int>)
{
    // The cells are in whole-editor design pixels, so the content area is not needed.
    const float s = scale();
    for (const auto& [id, component] : components)
        layout.place (*component, id, s);
}

void Editor::paintContent (juce::Graphics& g, juce::Rectangle<int>)
{
    cv::layout::paintLayout (layout, g, scale(), tabSelected);
}

void Editor::timerCallback()
{
    refresh();
    repaint();
    for (const auto& entry : components)
        entry.second->repaint();
}
} // namespace effect_layout
