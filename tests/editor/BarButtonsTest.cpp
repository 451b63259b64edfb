// The header bars' buttons as the frame builds them: component name, icon, help name and text.
#include "EditorTestSupport.h"
#include "Theme.h"

using namespace drevane::test;

namespace
{
// Each test gets a fresh processor from EffectFixture and a frame built on it. The buttons checked
// are the ones the frame's constructor made, before any layout or size is applied.
struct BarButtons : EffectFixture
{
    FrameFixture frame { processor };
};

constexpr int noIcon = -1; // a text button
} // namespace

TEST_F (BarButtons, NamesIconsAndHelp)
{
    auto& presets = frame.getPresetBar();
    auto& random = frame.getRandomBar();

    // Each row pairs a button with its component name, its icon kind, and the help name and text
    // kept in its properties. noIcon means a text button, and an empty helpText means the property
    // reads as empty.
    struct Row { juce::Button& button; const char* name; int kind; const char* helpName; const char* helpText; };
    const Row rows[] = {
        { presets.getNameButton(), "preset", noIcon, "Preset", "Click to browse factory and user presets" },
        { presets.getPrevButton(), "prev", 2, "Previous preset", "" },
        { presets.getNextButton(), "next", 3, "Next preset", "" },
        { presets.getSaveButton(), "save", 6, "Save preset", "Save the current sound as a user preset" },
        { random.getUndoButton(), "undo", 0, "Undo", "Go back to the previous settings" },
        { random.getRedoButton(), "redo", 1, "Redo", "Go forward again" },
        { random.getRandomButton(), "Random", noIcon, "Random", "Randomize around the current settings" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        EXPECT_EQ (row.button.getName(), row.name);
        // A button that is no IconButton counts as noIcon, so a row expecting an icon kind fails
        // if the frame built a text button there.
        auto* icon = dynamic_cast<cv::IconButton*> (&row.button);
        EXPECT_EQ (icon != nullptr ? icon->getKind() : noIcon, row.kind);
        EXPECT_EQ (row.button.getProperties()[cv::property::helpName].toString(), row.helpName);
        EXPECT_EQ (row.button.getProperties()[cv::property::helpText].toString(), row.helpText);
    }
    // This row's loop checks only the name, so the shown text "Random" is checked here on its own.
    EXPECT_EQ (random.getRandomButton().getButtonText(), "Random");
}
