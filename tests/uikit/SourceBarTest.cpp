/*
 * Builds a SourceBar from item descriptions and checks the widget made for each kind, the strip
 * layout at two scales, text updates, selection callbacks and file drops. The bar makes one widget
 * per item except spacers and finds them by item ID. It reports choice clicks through onSelect,
 * and reports drops through onFilesDropped with the ID of the item under the point, or an empty ID
 * between items. Whether it is interested in a file drag at all depends on which callbacks are
 * set.
 */
#include "ChoiceButtons.h"
#include "Colours.h"
#include "ComponentProperties.h"
#include "IconButton.h"
#include "SourceBar.h"
#include <gtest/gtest.h>

namespace
{
using cv::layout::SourceItem;
using cv::layout::WidgetKind;

// The effect's strip: category box, dice, sound button, folder, close, two choice rows, info.
std::vector<SourceItem> effectItems()
{
    std::vector<SourceItem> items (8);
    items[0] = { "category", "Category", WidgetKind::comboBox, 104.0f, 60, { "Generated", "User" }, -1 };
    items[1] = { "dice", "dice", WidgetKind::iconButton, 24.0f, 60, {}, -1 };
    items[2] = { "sound", "Crackle", WidgetKind::knob, 150.0f, 60, {}, -1 };
    items[3] = { "folder", "folder", WidgetKind::iconButton, 24.0f, 60, {}, -1 };
    items[4] = { "close", "close", WidgetKind::iconButton, 24.0f, 60, {}, -1 };
    items[5] = { "mode", "Mode", WidgetKind::choiceButtons, 60.0f, 60, { "A", "B" }, -1 };
    items[6] = { "view", "View", WidgetKind::independentChoiceButtons, 60.0f, 60, { "L", "R" }, -1 };
    // The info view has zero width, so it takes what is left: the strip ends 8 in from the right
    // edge of 600, so info runs from 482 to 592, a width of 110.
    items[7] = { "info", "44.1 kHz", WidgetKind::view, 0.0f, 60, {}, -1 };
    return items;
}

const juce::StringArray someFiles { "/tmp/a.wav" };
} // namespace

TEST (SourceBar, LaysOutTheStripAtAnyScale)
{
    // Items start 8 from the left with 4 between them: category ends at 112, dice spans 116 to
    // 140, sound starts at 144. Each widget is 24 high, 8 from the top of the 40-high bar, and
    // everything doubles at scale 2.
    const int lefts[] = { 8, 116, 144, 298, 326, 354, 418, 482 };
    const int widths[] = { 104, 24, 150, 24, 24, 60, 60, 110 };
    for (int scale : { 1, 2 })
    {
        cv::SourceBar bar (effectItems());
        bar.setSize (600 * scale, 40 * scale);
        const auto items = effectItems();
        for (size_t i = 0; i < items.size(); ++i)
        {
            auto* w = bar.find (items[i].id);
            ASSERT_NE (w, nullptr);
            EXPECT_EQ (w->getBounds(), juce::Rectangle<int> (lefts[i], 8, widths[i], 24) * scale)
                << items[i].id << " at scale " << scale;
        }
        auto* info = dynamic_cast<juce::Label*> (bar.find ("info"));
        ASSERT_NE (info, nullptr);
        EXPECT_FLOAT_EQ (info->getFont().getHeight(), 12.0f * (float) scale);
    }

    cv::SourceBar flat (effectItems());
    flat.setSize (600, 0);
    EXPECT_TRUE (flat.find ("sound")->getBounds().isEmpty()) << "no height, no layout";
}

TEST (SourceBar, BuildsOneWidgetPerItemKind)
{
    std::vector<SourceItem> items (6);
    items[0] = { "box", "Pick", WidgetKind::comboBox, 80.0f, 60, {}, -1 };       // a combo box without entries
    items[1] = { "gap", "", WidgetKind::spacer, 20.0f, 60, {}, -1 };
    items[2] = { "chip", "User", WidgetKind::tab, 40.0f, 60, {}, -1 };
    items[3] = { "dice", "dice", WidgetKind::iconButton, 24.0f, 60, {}, -1 };
    items[4] = { "add", "add", WidgetKind::iconButton, 24.0f, 60, {}, -1 };
    items[5] = { "choice", "", WidgetKind::choiceButtons, 60.0f, 60, { "A", "B" }, -1 };
    cv::SourceBar bar (items);
    bar.setSize (400, 40);

    // A combo box item is built as a TextButton, which is why setText on it is read back as the
    // button text below.
    EXPECT_NE (dynamic_cast<juce::TextButton*> (bar.find ("box")), nullptr);
    // Spacers get no widget, so find returns nullptr for them just as for an unknown ID.
    EXPECT_EQ (bar.find ("gap"), nullptr);
    EXPECT_EQ (bar.find ("nope"), nullptr);

    auto* chip = dynamic_cast<juce::Label*> (bar.find ("chip"));
    ASSERT_NE (chip, nullptr);
    EXPECT_EQ (chip->findColour (juce::Label::backgroundColourId), cv::colours::lavender);
    EXPECT_EQ (chip->findColour (juce::Label::textColourId), cv::colours::deep);
    // Tab chips are 16 high, where the other widgets in a 40-high bar are 24.
    EXPECT_EQ (chip->getHeight(), 16);

    auto* dice = dynamic_cast<cv::IconButton*> (bar.find ("dice"));
    ASSERT_NE (dice, nullptr);
    EXPECT_EQ (dice->getKind(), cv::IconButton::dice);
    EXPECT_EQ (dice->getProperties()[cv::property::helpName].toString(), "Random source");
    EXPECT_EQ (dynamic_cast<cv::IconButton*> (bar.find ("add"))->getKind(), cv::IconButton::plus);

    juce::StringArray selections;
    // onSelect receives the item ID and the clicked button's index.
    bar.onSelect = [&] (const juce::String& id, int index) { selections.add (id + " " + juce::String (index)); };
    dynamic_cast<cv::ChoiceButtons*> (bar.find ("choice"))->getButton (1).onClick();
    EXPECT_EQ (selections, juce::StringArray ("choice 1"));

    bar.setText ("box", "Crackle");
    EXPECT_EQ (dynamic_cast<juce::Button*> (bar.find ("box"))->getButtonText(), "Crackle");
    bar.setText ("chip", "Generated");
    EXPECT_EQ (chip->getText(), "Generated");
    // Setting text on an unknown ID must simply do nothing.
    bar.setText ("nope", "ignored");
}

TEST (SourceBar, EveryAccentChipGetsDarkText)
{
    // Accent indices -1 through 5; every one must give a chip with dark text.
    for (int index = -1; index < 6; ++index)
    {
        cv::SourceBar bar ({ { "chip", "X", WidgetKind::tab, 40.0f, 60, {}, index } });
        EXPECT_EQ (bar.find ("chip")->findColour (juce::Label::textColourId), cv::colours::deep) << index;
    }
}

TEST (SourceBar, DropsReachTheItemUnderThePoint)
{
    cv::SourceBar bar (effectItems());
    bar.setSize (600, 40);
    std::vector<juce::String> dropped;
    bar.onFilesDropped = [&] (const juce::StringArray& files, const juce::String& id)
    {
        EXPECT_EQ (files, someFiles);
        dropped.push_back (id);
    };

    // Entering a drag raises isDragOver, and either a drop or an exit clears it.
    bar.fileDragEnter (someFiles, 200, 20);
    EXPECT_TRUE (bar.isDragOver());
    bar.filesDropped (someFiles, 200, 20);  // on the sound button
    EXPECT_FALSE (bar.isDragOver());
    bar.filesDropped (someFiles, 142, 20);  // the gap between dice and sound
    bar.filesDropped (someFiles, 144, 8);   // the sound button's top-left corner is inside
    bar.filesDropped (someFiles, 294, 20);  // its right edge is outside
    // sound spans 144 to 294, so the drop at 144 hits it and the one at 294 does not; misses
    // report an empty ID.
    EXPECT_EQ (dropped, (std::vector<juce::String> { "sound", "", "sound", "" }));

    bar.fileDragEnter (someFiles, 10, 10);
    bar.fileDragExit (someFiles);
    EXPECT_FALSE (bar.isDragOver());
}

TEST (SourceBar, InterestInFileDragsFollowsTheCallbacks)
{
    cv::SourceBar bar (effectItems());
    EXPECT_FALSE (bar.isInterestedInFileDrag (someFiles)) << "no callbacks, no interest";

    bar.onFilesDropped = [] (const juce::StringArray&, const juce::String&) {};
    EXPECT_TRUE (bar.isInterestedInFileDrag (someFiles));

    // acceptsFiles narrows interest further; this one looks only at the first file.
    bar.acceptsFiles = [] (const juce::StringArray& files) { return files[0].endsWith (".wav"); };
    EXPECT_TRUE (bar.isInterestedInFileDrag (someFiles));
    EXPECT_FALSE (bar.isInterestedInFileDrag ({ "/tmp/notes.txt" }));
}
