#pragma once
#include "HelpBar.h"
#include "SectionDice.h"
#include "StaticPicture.h"
#include "layout/Result.h"
#include "vantor/FolderOpener.h"
#include "vantor/KeyFocusGuard.h"
#include "vantor/LookAndFeel.h"
#include "vantor/PresetBar.h"
#include "vantor/RandomBar.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <functional>

namespace vantor
{
class BaseProcessor;

// The frame every editor of the framework derives from: backdrop, header with title and
// brand, the preset and random bars, the help bar along the bottom and, with a solved
// layout, the section dice. Everything is drawn in design units times the scale
// width / designWidth. A subclass places and paints the content between header and help bar
// through layoutContent and paintContent, and may switch on a file drop on the whole editor
// by installing dropHandler. Message thread only.
class EditorBase : public juce::AudioProcessorEditor,
                   public juce::FileDragAndDropTarget
{
public:
    explicit EditorBase (BaseProcessor&);
    ~EditorBase() override;

    // Takes a solved layout: its size as the design size, host-resizable between 0.6 and 2.5
    // times it at its aspect ratio, compact bars and the section dice. Call once; the result
    // must outlive the editor.
    void initialiseLayout (const cv::layout::Result& result);

    // The area between header and help bar that the subclass fills.
    juce::Rectangle<int> contentArea() const;
    float scale() const noexcept;
    // The width in design units, which the header's subtitle and wordmark depend on: the
    // design width itself, so that scaling never shows or hides them (the width when the
    // design width is below 1 and the scale is 1).
    double designUnits() const noexcept;

    std::function<void (const juce::File&, juce::Point<int>)> dropHandler;
    std::function<juce::Rectangle<int> (juce::Point<int>)> dropAreaProvider;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragMove (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    int getDesignWidth() const noexcept { return designWidth; }
    int getDesignHeight() const noexcept { return designHeight; }
    bool hasLayout() const noexcept { return layoutApplied; }
    juce::Rectangle<int> getDropHighlight() const noexcept { return dropHighlight; }

    PresetBar& getPresetBar() noexcept { return presetBar; }
    RandomBar& getRandomBar() noexcept { return randomBar; }
    cv::HelpBar& getHelpBar() noexcept { return helpBar; }
    juce::TextButton& getAdvancedButton() noexcept { return advancedButton; }
    const cv::SectionDice& getSectionDice() const noexcept { return sectionDice; }
    vantor::LookAndFeel& getFrameLookAndFeel() noexcept { return lookAndFeel; }

    static const char* const diceHelpText;

    // How often the frame's static picture was drawn afresh (once per size and pixel scale).
    int frameRedraws() const noexcept { return framePicture.builds(); }

protected:
    virtual void layoutContent (juce::Rectangle<int> area) = 0;
    virtual void paintContent (juce::Graphics& g, juce::Rectangle<int> area) { juce::ignoreUnused (g, area); }
    // True while paintContent depends on nothing but the size and scale: the content then goes
    // into the frame's static picture with it, instead of being drawn on every paint.
    virtual bool contentIsStatic() const { return false; }

    // The first dragged file that is a supported audio file (a regular file of a sound file
    // extension), or none.
    static juce::File firstAcceptableFile (const juce::StringArray& files);

private:
    void placeWithLayout (float s);
    void placePlain (float s);

    // The processor by its own type, hiding JUCE's base reference to the same object.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow-field")
    BaseProcessor& processor;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    vantor::LookAndFeel lookAndFeel;
    // The preset bar and the content open folders: what the desktop's opener started is reaped
    // while an editor lives.
    FolderOpenerHold folderOpenerHold;
    PresetBar presetBar;
    RandomBar randomBar;
    juce::TextButton advancedButton;
    cv::HelpBar helpBar;

protected:
    int designWidth = 800;
    int designHeight = 500;

private:
    bool layoutApplied = false;
    juce::Rectangle<int> dropHighlight;
    cv::SectionDice sectionDice;
    const cv::layout::Result* layout = nullptr;
    // Backdrop, header and, while static, the content: one opaque picture per size and pixel
    // scale.
    cv::StaticPicture framePicture;
    KeyFocusGuard keyFocusGuard { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorBase)
};
} // namespace vantor
