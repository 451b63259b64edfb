#pragma once
#include "SourceBar.h"
#include "sablewake/SablewakeProcessor.h"
#include "sablewake/SoundRef.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>
#include <vector>

namespace sablewake
{
// The strip's items, left to right: category box, "<", sound button, ">", clear, "Import",
// "Folder" and the information line. The category box lists the processor's categories as
// they are now.
std::vector<cv::layout::SourceItem> makeSourceItems (SablewakeProcessor& processor);

// The sound-source strip of the effect's editor: the kit's source bar with this effect's
// items, kept in step with the processor by refresh(), its buttons, category box and file
// drops wired to the sound choice, and imports handed to the library, which copies files into
// its "User" folder. The editor places it, calls refresh() on its timer and forwards the
// texture display's drops to onWaveDrop(). Message thread only.
class SourceStrip : public cv::SourceBar
{
public:
    // Rescans the library, so the category box starts with what is on disk, and shows the
    // current sound at once.
    explicit SourceStrip (SablewakeProcessor& processor);
    ~SourceStrip() override;

    // Category box, sound name and information line from the processor's state.
    void refresh();
    // Closes the import dialog if it is open; what it would have answered is dropped.
    void closeImportDialog();

    // Imports the supported files among the paths and makes the first of them the sound.
    void importFiles (const juce::StringArray& paths);
    // Opens the file chooser; its answer goes to importFiles.
    void importDialog();
    // Opens the menu of the selected category's sounds at the sound button.
    void menu();

    // The bar's callbacks (installed by the constructor).
    void onSourceButton (const juce::String& itemId);
    void onCategoryChosen (const juce::String& itemId, int index);
    void onSourceBarDrop (const juce::StringArray& paths, const juce::String& itemId);
    // The texture display's drop callback.
    void onWaveDrop (const juce::StringArray& paths);

    // True when at least one path is a supported audio file: the strip's and the texture
    // display's drop test.
    static bool acceptsAudioFiles (const juce::StringArray& paths);

    // The category whose sounds "<", ">" and the menu walk.
    const juce::String& getSelectedCategory() const noexcept { return selectedCategory; }

    // What the import dialog is made with.
    struct ChooserSpec
    {
        juce::String title;
        juce::File startFolder;
        juce::String pattern;
        int flags = 0;
    };
    static ChooserSpec importChooserSpec();

    // The user's Music folder when it is a folder on disk, else an empty File.
    static juce::File musicFolder();

    // How the two asynchronous pieces are shown: empty means the real menu and dialog. Tests
    // install their own to see what would be shown and to answer in its place; the answer
    // functions do nothing once the strip is gone.
    using MenuAnswer = std::function<void (int result)>;
    using ChooserAnswer = std::function<void (const juce::Array<juce::File>& results)>;
    std::function<void (const juce::PopupMenu&, const juce::PopupMenu::Options&, MenuAnswer)> showMenu;
    std::function<void (juce::FileChooser&, const ChooserSpec&, ChooserAnswer)> showChooser;

private:
    SourceStrip (SablewakeProcessor& processor, std::vector<cv::layout::SourceItem> stripItems);

    void step (int direction);
    void openUserFolder();
    void onSoundMenuResult (const std::vector<SoundRef>& sounds, int result);
    void onImportChosen (const juce::Array<juce::File>& results);

    SablewakeProcessor& processor;
    juce::String selectedCategory;
    juce::String lastSoundShown;
    juce::String categoryShown; // what the category box was last set to show
    juce::StringArray categoriesInBox; // what the category box was last filled with
    std::unique_ptr<juce::FileChooser> fileChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SourceStrip)
};
} // namespace sablewake
