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
Editor::Editor (vantor::BaseProcessor& effectProcessor, cv::layout::Description description, const LabelOverrides& labels)
    : vantor::EditorBase (effectProcessor),
      layout (cv::layout::layoutSolve (std::move (description)))
{
    // The frame fills every pixel, so nothing behind the editor needs painting.
    setOpaque (true);
    addParameterWidgets (effectProcessor, labels);
}

Editor::~Editor()
{
    // The refresh reaches every mapped component: it stops before the first of them goes.
    stopTimer();
}

void Editor::addParameterWidgets (vantor::BaseProcessor& effectProcessor, const LabelOverrides& labels)
{
    for (const auto& cell : layout.cells)
    {
        auto* parameter = effectProcessor.parameters().getParameter (cell.id);
        if (parameter == nullptr || components.count (cell.id) > 0)
            continue;

        const auto override = labels.find (cell.id);
        const auto label = override != labels.end() ? override->second : parameter->getName (32);
        auto widget = makeWidget (effectProcessor, *parameter, cell, label);

        cv::layout::tagParameter (*widget, cell.id, {});
        addMapped (cell.id, std::move (widget));
    }
}

std::unique_ptr<juce::Component> Editor::makeWidget (vantor::BaseProcessor& effectProcessor, juce::RangedAudioParameter& parameter,
                                                     const cv::layout::Cell& cell, const juce::String& label)
{
    // The help name is the full parameter name, also where the control shows a shorter label.
    // The framework's widgets set their help themselves (a knob's mentions the vary gesture).
    const auto helpName = parameter.getName (64);

    if (dynamic_cast<juce::AudioParameterBool*> (&parameter) != nullptr)
        return std::make_unique<vantor::ParamButton> (effectProcessor, cell.id, label, helpName);

    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter))
    {
        std::unique_ptr<juce::Component> widget;
        if (choice->choices.size() > 5 || cell.widgetKind == cv::layout::WidgetKind::comboBox)
        {
            auto box = std::make_unique<juce::ComboBox>();
            box->addItemList (choice->choices, 1);
            box->setJustificationType (juce::Justification::centred);
            comboAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
                effectProcessor.parameters(), cell.id, *box));
            widget = std::move (box);
        }
        else
        {
            auto buttons = std::make_unique<cv::ChoiceButtons> (choice->choices, false);
            buttons->attach (*choice, cell.id);
            widget = std::move (buttons);
        }
        cv::setHelp (*widget, helpName, vantor::helpText (effectProcessor.product(), cell.id));
        return widget;
    }

    // The knob's size class follows its row: large and small rows, medium for any other.
    const auto role = cell.rowKind == cv::layout::RowKind::large ? cv::KnobSize::large
                    : cell.rowKind == cv::layout::RowKind::small ? cv::KnobSize::small
                                                                 : cv::KnobSize::medium;
    auto knob = std::make_unique<vantor::Knob> (effectProcessor, cell.id, label, helpName);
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
