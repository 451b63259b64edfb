#include "sablewake/SourceStrip.h"
#include "vantor/AudioFiles.h"
#include "vantor/FolderOpener.h"

#include <utility>

namespace sablewake
{
namespace
{
juce::String infoText (SablewakeProcessor& processor)
{
    if (processor.isLoading())
        return "Loading...";
    if (processor.getErrorText().isNotEmpty())
        return processor.getErrorText();

    const auto sample = processor.getSampleSlot().current;
    if (sample == nullptr)
        return "Drop audio here";

    const double seconds = (double) sample->getNumFrames() / sample->sampleRate;
    return juce::String (sample->sampleRate / 1000.0, 1) + " kHz  " + juce::String (seconds, 1) + " s";
}

// The bar's items are made from the library as it is on disk now.
std::vector<cv::layout::SourceItem> itemsAfterRescan (SablewakeProcessor& processor)
{
    processor.getLibrary().rescan();
    return makeSourceItems (processor);
}
} // namespace

std::vector<cv::layout::SourceItem> makeSourceItems (SablewakeProcessor& processor)
{
    auto item = [] (const char* id, const char* text, cv::layout::WidgetKind kind, float width, int minWidth)
    {
        cv::layout::SourceItem i;
        i.id = id;
        i.text = text;
        i.kind = kind;
        i.width = width;
        i.minWidth = minWidth;
        i.colourIndex = -1;
        return i;
    };

    using kind = cv::layout::WidgetKind;
    std::vector<cv::layout::SourceItem> items {
        item ("category", "Category", kind::comboBox, 104.0f, 60),
        item ("prev", "<", kind::smallButton, 24.0f, 60),
        item ("sound", "Sound", kind::nameButton, 150.0f, 60),
        item ("next", ">", kind::smallButton, 24.0f, 60),
        item ("clear", "close", kind::iconButton, 24.0f, 60),
        item ("import", "Import", kind::button, 60.0f, 60),
        item ("folder", "Folder", kind::button, 60.0f, 60),
        item ("info", "", kind::view, 0.0f, 100),
    };
    items.front().items = processor.soundCategories();
    return items;
}

SourceStrip::SourceStrip (SablewakeProcessor& p) : SourceStrip (p, itemsAfterRescan (p)) {}

SourceStrip::SourceStrip (SablewakeProcessor& p, std::vector<cv::layout::SourceItem> stripItems)
    : cv::SourceBar (stripItems),
      processor (p),
      selectedCategory (p.currentSound().category),
      categoriesInBox (stripItems.front().items)
{
    onClick = [this] (const juce::String& id) { onSourceButton (id); };
    onSelect = [this] (const juce::String& id, int index) { onCategoryChosen (id, index); };
    acceptsFiles = [] (const juce::StringArray& paths) { return acceptsAudioFiles (paths); };
    onFilesDropped = [this] (const juce::StringArray& paths, const juce::String& id) { onSourceBarDrop (paths, id); };
    refresh();
}

SourceStrip::~SourceStrip()
{
    closeImportDialog();
}

void SourceStrip::closeImportDialog()
{
    // JUCE's chooser drops its answer when it goes; on Windows its destructor waits for the
    // dialog's thread, delivering messages meanwhile.
    fileChooser.reset();
}

void SourceStrip::refresh()
{
    const auto current = processor.currentSound();
    if (current.sound != lastSoundShown)
    {
        lastSoundShown = current.sound;
        if (current.category.isNotEmpty())
            selectedCategory = current.category;
    }

    if (auto* box = dynamic_cast<juce::ComboBox*> (find ("category")))
    {
        // A pick in the box reaches onCategoryChosen only later, through JUCE's asynchronous
        // change message; a tick in between must leave the pick in the box for that message to
        // read. So the box is filled again only when the list changed, and reselected only
        // when the category to show changed. The list is compared with what this strip put in
        // the box, not with the box's items: the box finds an item by walking its menu from
        // the start, which over hundreds of categories cost milliseconds a tick.
        const auto categories = processor.soundCategories();
        const bool sameList = categories == categoriesInBox;
        if (! sameList)
        {
            box->clear (juce::dontSendNotification);
            for (int i = 0; i < categories.size(); ++i)
                box->addItem (categories[i], i + 1);
            categoriesInBox = categories;
        }
        if (! sameList || selectedCategory != categoryShown)
        {
            const int index = categories.indexOf (selectedCategory);
            box->setSelectedId (index >= 0 ? index + 1 : 0, juce::dontSendNotification);
            categoryShown = selectedCategory;
        }
    }

    setText ("sound", SablewakeProcessor::soundDisplayName (current));
    setText ("info", infoText (processor));
}

//==============================================================================
void SourceStrip::onSourceButton (const juce::String& itemId)
{
    if (itemId == "clear")
    {
        processor.chooseSound ({});
        refresh();
    }
    else if (itemId == "prev")
        step (-1);
    else if (itemId == "next")
        step (1);
    else if (itemId == "sound")
        menu();
    else if (itemId == "import")
        importDialog();
    else if (itemId == "folder")
        openUserFolder();
}

void SourceStrip::step (int direction)
{
    const auto sounds = processor.soundsInCategory (selectedCategory);
    if (sounds.empty())
        return;

    const auto current = processor.currentSound().sound;
    int index = -1;
    for (int i = 0; i < (int) sounds.size(); ++i)
        if (sounds[(size_t) i].sound == current)
            index = i;

    const int n = (int) sounds.size();
    const int next = index >= 0 ? (n + index + direction) % n : (direction > 0 ? 0 : n - 1);
    processor.chooseSound (sounds[(size_t) next]);
    refresh();
}

void SourceStrip::openUserFolder()
{
    // Without a library (no Documents folder) there is nothing to create or open.
    const auto user = processor.getLibrary().userFolder();
    if (user == juce::File())
        return;
    user.createDirectory();
    vantor::openFolder (user);
}

void SourceStrip::onCategoryChosen (const juce::String&, int index)
{
    const auto categories = processor.soundCategories();
    if (index >= 0 && index < categories.size())
        selectedCategory = categories[index];
    refresh();
}

//==============================================================================
void SourceStrip::menu()
{
    auto sounds = processor.soundsInCategory (selectedCategory);
    // The current sound read once, not once an item: one menu ticks one sound.
    const auto current = processor.currentSound().sound;
    juce::PopupMenu popup;
    for (size_t i = 0; i < sounds.size(); ++i)
        popup.addItem ((int) i + 1, SablewakeProcessor::soundDisplayName (sounds[i]), true, sounds[i].sound == current);

    MenuAnswer answer = [safe = juce::Component::SafePointer<SourceStrip> (this), sounds = std::move (sounds)] (int result)
    {
        if (auto* strip = safe.getComponent())
            strip->onSoundMenuResult (sounds, result);
    };

    const auto options = juce::PopupMenu::Options().withTargetComponent (find ("sound"));
    if (showMenu)
        showMenu (popup, options, std::move (answer));
    else
        popup.showMenuAsync (options, std::move (answer));
}

void SourceStrip::onSoundMenuResult (const std::vector<SoundRef>& sounds, int result)
{
    if (result < 1 || result > (int) sounds.size())
        return;
    processor.chooseSound (sounds[(size_t) result - 1]);
    refresh();
}

juce::File SourceStrip::musicFolder()
{
    // JUCE names ~/Music even when there is no such folder.
    const auto music = juce::File::getSpecialLocation (juce::File::userMusicDirectory);
    return music.isDirectory() ? music : juce::File();
}

SourceStrip::ChooserSpec SourceStrip::importChooserSpec()
{
    return { "Import sounds", musicFolder(), vantor::audioFilePattern(),
             juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles
                 | juce::FileBrowserComponent::canSelectMultipleItems };
}

void SourceStrip::importDialog()
{
    const auto spec = importChooserSpec();
    fileChooser = std::make_unique<juce::FileChooser> (spec.title, spec.startFolder, spec.pattern);

    ChooserAnswer answer = [safe = juce::Component::SafePointer<SourceStrip> (this)] (const juce::Array<juce::File>& results)
    {
        if (auto* strip = safe.getComponent())
            strip->onImportChosen (results);
    };

    if (showChooser)
        showChooser (*fileChooser, spec, std::move (answer));
    else
        fileChooser->launchAsync (spec.flags, [answer] (const juce::FileChooser& chooser) { answer (chooser.getResults()); });
}

void SourceStrip::onImportChosen (const juce::Array<juce::File>& results)
{
    juce::StringArray paths;
    for (const auto& file : results)
        paths.add (file.getFullPathName());
    importFiles (paths);
}

//==============================================================================
bool SourceStrip::acceptsAudioFiles (const juce::StringArray& paths)
{
    for (const auto& path : paths)
        if (vantor::supportedAudioFileAt (path) != juce::File())
            return true;
    return false;
}

void SourceStrip::onSourceBarDrop (const juce::StringArray& paths, const juce::String&)
{
    importFiles (paths);
}

void SourceStrip::onWaveDrop (const juce::StringArray& paths)
{
    importFiles (paths);
}

void SourceStrip::importFiles (const juce::StringArray& paths)
{
    // One undoable choice of the first accepted file; the others are only brought in.
    if (const auto imported = processor.getLibrary().importFiles (paths))
        processor.chooseSound ({ imported->category, imported->file.getFullPathName() });
    refresh();
}
} // namespace sablewake
