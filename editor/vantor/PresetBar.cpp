#include "vantor/PresetBar.h"

#include "Theme.h"
#include "TextLayer.h"
#include "layout/Rounding.h"
#include "vantor/BaseProcessor.h"
#include "vantor/FolderOpener.h"
#include "vantor/UserPresets.h"

#include <map>
#include <utility>

namespace vantor
{
using cv::layout::roundHalfEvenToInt;

namespace
{
juce::Font nameFont (float height)
{
    return cv::fontWithTypeface (cv::textMediumTypeface(), height, juce::Font::bold);
}
} // namespace

const char* const PresetBar::saveFailedText = "The preset could not be saved.";

PresetBar::NameButton::NameButton() : juce::Button ("preset") {}

void PresetBar::NameButton::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const auto h = (float) getHeight();
    const auto size = compact ? h * 12.5f / 22.0f : juce::jmin (0.56f * h, 13.5f) * juce::jmax (h / 26.0f, 1.0f);
    cv::drawFittedTextLayer (g, getButtonText(), nameFont (size), highlighted ? cv::colours::white : cv::colours::text,
                             getLocalBounds(), juce::Justification::centred, 1, 0.8f);
}

PresetBar::PresetBar (BaseProcessor& p)
    : processor (p),
      presets (p),
      prevButton ("prev", cv::IconButton::chevronUp),
      nextButton ("next", cv::IconButton::chevronDown),
      saveButton ("save", cv::IconButton::save)
{
    addAndMakeVisible (prevButton);
    addAndMakeVisible (nextButton);
    addAndMakeVisible (saveButton);
    addAndMakeVisible (nameButton);

    prevButton.onClick = [this] { presets.step (-1); };
    nextButton.onClick = [this] { presets.step (+1); };
    nameButton.onClick = [this] { showMenu(); };
    saveButton.onClick = [this] { showSaveDialog(); };

    cv::setHelp (nameButton, "Preset", "Click to browse factory and user presets");
    cv::setHelp (prevButton, "Previous preset", {});
    cv::setHelp (nextButton, "Next preset", {});
    cv::setHelp (saveButton, "Save preset", "Save the current sound as a user preset");

    onSaveFailed = [this] (const juce::String& message) { showSaveFailure (message); };

    processor.addChangeListener (this);
    refreshName();
}

PresetBar::~PresetBar()
{
    processor.removeChangeListener (this);
    // An open menu holds on to the look-and-feel that goes with the editor; only one menu
    // can be open at a time, so dismissing all of them closes ours.
    if (menuOpen)
        juce::PopupMenu::dismissAllActiveMenus();
    // A dialog left open would save into a processor whose editor is gone, and a message left
    // open would stay modal over the host: both close with the bar (the dialog's result then
    // finds no bar and does nothing).
    for (auto* box : { saveDialog.getComponent(), failureBox.getComponent() })
        if (box != nullptr)
        {
            box->setVisible (false);
            if (auto* parent = box->getParentComponent())
                parent->removeChildComponent (box);
            box->exitModalState (0);
        }
}

void PresetBar::refreshName()
{
    nameButton.setButtonText (processor.getCurrentPresetName());
    if (compact)
        resized();
    repaint();
}

void PresetBar::setCompact (bool shouldBeCompact)
{
    compact = shouldBeCompact;
    nameButton.compact = shouldBeCompact;
    resized();
    repaint();
}

void PresetBar::changeListenerCallback (juce::ChangeBroadcaster*)
{
    refreshName();
}

void PresetBar::resized()
{
    // Each part gets what is left of the width, up to what it asks for.
    const int w = getWidth(), h = getHeight();

    if (! compact)
    {
        // Right to left: save, a gap, next, previous, a gap; the name takes the rest.
        auto area = getLocalBounds();
        saveButton.setBounds (area.removeFromRight (h));
        area.removeFromRight (h / 3);
        nextButton.setBounds (area.removeFromRight (2 * h / 3));
        prevButton.setBounds (area.removeFromRight (2 * h / 3));
        area.removeFromRight (h / 4);
        nameButton.setBounds (area);
        return;
    }

    // Previous, name, next, a gap and save as one group centred in the bar.
    const auto x = (float) h / 22.0f;
    const auto textWidth = nameFont (12.5f * x).getStringWidthFloat (nameButton.getButtonText());
    const int nameW = roundHalfEvenToInt ((double) textWidth + 16.0 * (double) x);
    const int group = juce::jmin (nameW + 3 * h + h / 4, w);

    juce::Rectangle<int> area ((w - group) / 2, 0, group, h);
    prevButton.setBounds (area.removeFromLeft (h));
    saveButton.setBounds (area.removeFromRight (h));
    area.removeFromRight (h / 4);
    nextButton.setBounds (area.removeFromRight (h));
    nameButton.setBounds (area);
}

juce::PopupMenu PresetBar::buildMenu (const std::vector<Entry>& list) const
{
    const auto current = processor.getCurrentPresetName();

    // One pass: each entry carries its category from the listing the list was made from, so
    // the menu lists nothing again and looks no entry up. The user presets come category by
    // category, so a category's sub-menu is looked up only when the category changes.
    juce::PopupMenu factory;
    std::map<juce::String, juce::PopupMenu> categories;
    auto user = categories.end();
    for (size_t i = 0; i < list.size(); ++i)
    {
        const auto& entry = list[i];
        if (entry.program < 0 && (user == categories.end() || user->first != entry.category))
            user = categories.try_emplace (entry.category).first;
        auto& sub = entry.program >= 0 ? factory : user->second;
        sub.addItem ((int) i + 1, entry.name, true, entry.name == current);
    }

    juce::PopupMenu menu;
    menu.addSectionHeader ("Factory");
    menu.addSubMenu ("Factory", std::move (factory));
    if (! categories.empty())
    {
        menu.addSectionHeader ("User");
        for (auto& [category, sub] : categories)
            menu.addSubMenu (category, std::move (sub));
    }
    menu.addSeparator();
    menu.addItem (saveAsItemId, "Save as...");
    menu.addItem (openFolderItemId, "Open preset folder");
    return menu;
}

void PresetBar::handleMenuResult (int result, const std::vector<Entry>& list)
{
    if (result == saveAsItemId)
    {
        showSaveDialog();
    }
    else if (result == openFolderItemId)
    {
        const auto folder = processor.userPresetFolder();
        if (folder.getFullPathName().isEmpty())
            return;
        if (! folder.isDirectory())
            folder.createDirectory();
        if (folder.isDirectory())
            openFolder (folder);
    }
    else if (result >= 1 && result <= (int) list.size())
    {
        presets.selectEntry (list[(size_t) result - 1]);
    }
}

void PresetBar::showMenu()
{
    auto list = presets.entries();
    auto menu = buildMenu (list);
    menuOpen = true;
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&nameButton),
                        [bar = juce::Component::SafePointer<PresetBar> (this), list = std::move (list)] (int result)
                        {
                            if (bar == nullptr)
                                return;
                            bar->menuOpen = false;
                            bar->handleMenuResult (result, list);
                        });
}

void PresetBar::showSaveDialog()
{
    if (saveDialog != nullptr)
    {
        saveDialog->toFront (true);
        return;
    }

    auto* dialog = makeBox ("Name and category", juce::MessageBoxIconType::NoIcon);
    dialog->addTextEditor ("name", processor.getCurrentPresetName(), "Name");
    dialog->addTextEditor ("category", userpresets::rootCategory, "Category");
    dialog->addButton ("Save", 1, juce::KeyPress (juce::KeyPress::returnKey));
    dialog->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    // The alert gives its buttons the first place in its focus order. The fields share it and
    // come before them by position, so the dialog opens with the focus in the name field, its
    // text selected, and Tab goes on to the category, then to the buttons.
    dialog->getTextEditor ("name")->setExplicitFocusOrder (1);
    dialog->getTextEditor ("category")->setExplicitFocusOrder (1);
    saveDialog = dialog;

    dialog->enterModalState (true,
                             juce::ModalCallbackFunction::create (
                                 [bar = juce::Component::SafePointer<PresetBar> (this),
                                  window = juce::Component::SafePointer<juce::AlertWindow> (dialog)] (int result)
                                 {
                                     if (bar == nullptr || window == nullptr || result != 1)
                                         return;
                                     auto text = [&window] (const char* field)
                                     {
                                         auto* box = window->getTextEditor (field);
                                         return box != nullptr ? box->getText() : juce::String();
                                     };
                                     bar->savePreset (text ("name"), text ("category"));
                                 }),
                             true);
}

juce::AlertWindow* PresetBar::makeBox (const juce::String& message, juce::MessageBoxIconType icon)
{
    // Inside a plug-in a box lives in the editor's own window, centred over it: a window of its
    // own would open wherever the desktop puts it, maybe behind the host.
    auto* editor = findParentComponentOfClass<juce::AudioProcessorEditor>();
    auto* box = new juce::AlertWindow ("Save preset", message, icon,
                                       editor != nullptr ? static_cast<juce::Component*> (editor) : this);
    if (editor != nullptr)
        editor->addChildComponent (box);
    return box;
}

void PresetBar::showSaveFailure (const juce::String& message)
{
    if (auto* previous = failureBox.getComponent())
        previous->exitModalState (0);

    auto* box = makeBox (message, juce::MessageBoxIconType::WarningIcon);
    box->addButton ("OK", 0, juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::escapeKey));
    failureBox = box;
    box->enterModalState (true, nullptr, true);
}

bool PresetBar::savePreset (const juce::String& name, const juce::String& category)
{
    const auto result = presets.save (name, category);
    if (result == PresetList::SaveResult::failed && onSaveFailed)
        onSaveFailed (saveFailedText);
    return result == PresetList::SaveResult::saved;
}
} // namespace vantor
