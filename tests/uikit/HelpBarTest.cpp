/*
 * Tests the help bar's explain, which takes the component under the mouse and fills in a name,
 * help text and value from help properties, tooltips, widget text or a keyword table.
 * EditorFixture builds a fresh editor per case, with a knob two levels below the panel and the bar
 * along the bottom. Components made in a case go under panel and are owned by a keep vector.
 * explain returns true only when what the bar shows changed. Also checked are the keyword lookup
 * and the painting of a narrow bar.
 */
#include "PixelProbe.h"
#include "ComponentProperties.h"
#include "HelpBar.h"
#include <gtest/gtest.h>

using namespace drevane::test;

namespace
{
// A component that carries a tooltip and nothing else, for the tooltip cases.
struct TipComponent : juce::Component, juce::SettableTooltipClient
{
};

// An editor with the help bar along its bottom and a few controls in nested panels.
struct EditorFixture
{
    // Parents are declared before their children, so the children are destroyed first.
    juce::Component editor, panel, knobCell;
    juce::Slider knob;
    // The tagline shown when nothing is explained, read back through getIdleText.
    cv::HelpBar bar { "reactive texture layer" };

    EditorFixture()
    {
        editor.setBounds (0, 0, 600, 400);
        editor.addAndMakeVisible (panel);
        panel.setBounds (10, 10, 300, 300);
        panel.addAndMakeVisible (knobCell);
        knobCell.setBounds (10, 10, 100, 100);
        knobCell.addAndMakeVisible (knob);
        knob.setBounds (0, 0, 80, 80);
        knob.setRange (0.0, 100.0, 1.0);
        knob.setValue (42.0);
        // Range, step, value and suffix make the knob's shown value "42 Hz".
        knob.setTextValueSuffix (" Hz");
        editor.addAndMakeVisible (bar);
        bar.setBounds (0, 374, 600, 26);
    }

    // Puts a held component into the panel at a spot clear of the knob cell; the holder keeps
    // ownership.
    template <typename C>
    C& add (std::unique_ptr<C>& holder)
    {
        panel.addAndMakeVisible (*holder);
        holder->setBounds (150, 150, 60, 24);
        return *holder;
    }
};
} // namespace

TEST (HelpBar, HelpPropertiesOnAParentStillFindTheSlider)
{
    EditorFixture f;
    // Help set on the knob's parent cell applies when the knob itself is under the mouse.
    cv::setHelp (f.knobCell, "Cutoff", "Where the filter bites");
    EXPECT_TRUE (f.bar.explain (&f.knob));
    EXPECT_EQ (f.bar.shownName(), "Cutoff");
    EXPECT_EQ (f.bar.shownText(), "Where the filter bites");
    EXPECT_EQ (f.bar.shownValue(), "42 Hz");
}

TEST (HelpBar, SearchRulesOnComponentTrees)
{
    struct Case
    {
        const char* what;
        // build gets the fixture and a vector to own any new components, and returns the component
        // to explain, which may be null.
        std::function<juce::Component* (EditorFixture&, std::vector<std::unique_ptr<juce::Component>>&)> build;
        const char* name;
        const char* text;
        const char* value;
    };
    const Case cases[] = {
        { "help name without text takes the keyword text",
          [] (EditorFixture& f, auto&) { f.knobCell.getProperties().set (cv::property::helpName, "Width"); return &f.knob; },
          "Width", "Stereo width", "42 Hz" },
        { "nameless component with a tooltip shows the tooltip as its name",
          [] (EditorFixture& f, auto& keep) { auto t = std::make_unique<TipComponent>(); t->setTooltip ("Hello");
                                              f.panel.addAndMakeVisible (*t); auto* raw = t.get(); keep.push_back (std::move (t)); return raw; },
          "Hello", "", "" },
        { "named component with a tooltip",
          [] (EditorFixture& f, auto& keep) { auto t = std::make_unique<TipComponent>(); t->setName ("Mix"); t->setTooltip ("Blend it");
                                              f.panel.addAndMakeVisible (*t); auto* raw = t.get(); keep.push_back (std::move (t)); return raw; },
          "Mix", "Blend it", "" },
        { "nameless combo box",
          [] (EditorFixture& f, auto& keep) { auto c = std::make_unique<juce::ComboBox>(); c->addItemList ({ "Series", "Parallel" }, 1);
                                              c->setSelectedId (2, juce::dontSendNotification); f.panel.addAndMakeVisible (*c);
                                              auto* raw = c.get(); keep.push_back (std::move (c)); return raw; },
          "Choice", "", "Parallel" },
        { "all-capitals button text is prettified, then finds the longer keyword",
          [] (EditorFixture& f, auto& keep) { auto b = std::make_unique<juce::TextButton> ("LFO RATE"); f.panel.addAndMakeVisible (*b);
                                              auto* raw = b.get(); keep.push_back (std::move (b)); return raw; },
          "LFO Rate", "Speed of the LFO", "" },
        { "a child inside a button reaches the button",
          [] (EditorFixture& f, auto& keep) { auto b = std::make_unique<juce::TextButton> ("Feedback"); f.panel.addAndMakeVisible (*b);
                                              auto inner = std::make_unique<juce::Component>(); b->addAndMakeVisible (*inner);
                                              // Both the child and the button go into keep, so
                                              // they outlive the explain call.
                                              auto* raw = inner.get(); keep.push_back (std::move (inner)); keep.push_back (std::move (b)); return raw; },
          "Feedback", "How much of the output is fed back: more repeats", "" },
        { "nothing explainable under the mouse",
          [] (EditorFixture& f, auto&) { return &f.panel; }, "", "", "" },
        { "the editor background", [] (EditorFixture& f, auto&) { return &f.editor; }, "", "", "" },
        { "the help bar itself", [] (EditorFixture& f, auto&) { return &f.bar; }, "", "", "" },
        { "no component", [] (EditorFixture&, auto&) { return (juce::Component*) nullptr; }, "", "", "" },
    };

    for (const auto& c : cases)
    {
        // A fresh fixture per case, so help properties set in one case do not leak into the next.
        EditorFixture f;
        std::vector<std::unique_ptr<juce::Component>> keep;
        auto* under = c.build (f, keep);
        f.bar.explain (under);
        EXPECT_EQ (f.bar.shownName(), c.name) << c.what;
        EXPECT_EQ (f.bar.shownText(), c.text) << c.what;
        EXPECT_EQ (f.bar.shownValue(), c.value) << c.what;
        // Frees the case's components while the fixture they are attached to still exists.
        keep.clear();
    }
}

TEST (HelpBar, OutsideTheEditorShowsTheTagline)
{
    EditorFixture f;
    juce::Component elsewhere;
    cv::setHelp (elsewhere, "Stray", "Not in this editor");
    cv::setHelp (f.knobCell, "Cutoff", "Where the filter bites");
    f.bar.explain (&f.knob);
    // Explaining a component outside the editor is a change: the name empties and the bar falls
    // back to the tagline.
    EXPECT_TRUE (f.bar.explain (&elsewhere));
    EXPECT_TRUE (f.bar.shownName().isEmpty());
    EXPECT_EQ (f.bar.getIdleText(), "reactive texture layer");
}

TEST (HelpBar, ChangesOnlyWhenWhatItShowsChanges)
{
    EditorFixture f;
    cv::setHelp (f.knobCell, "Cutoff", "Where the filter bites");
    EXPECT_TRUE (f.bar.explain (&f.knob));
    // Repeating the same component with the same value must report no change.
    EXPECT_FALSE (f.bar.explain (&f.knob)) << "an idle mouse changes nothing";
    f.knob.setValue (43.0);
    EXPECT_TRUE (f.bar.explain (&f.knob)) << "a new value is shown";
    EXPECT_FALSE (f.bar.explain (&f.knob));
}

TEST (HelpBar, KeywordLookup)
{
    // A keyword inside a longer word, such as hold in Threshold, does not win. Swapping the two
    // words of a name gives different help, and an unknown name gives an empty string.
    const std::pair<const char*, const char*> cases[] = {
        { "Threshold", "Level above which the detector reacts" },    // "hold" is inside it
        { "Hold", "How long it stays open before letting go" },
        { "Delay Feedback", "How many delay repeats you hear" },
        { "Feedback Delay", "How much of the output is fed back: more repeats" },
        { "LFO Rate", "Speed of the LFO" },
        { "Pre-delay Time", "Time before the reverb starts" },
        { "High-pass", "Removes frequencies below this point" },
        { "LP / HP", "Filter: low-pass to the left, high-pass to the right" },
        { "Sensitivity", "Detection sensitivity" },
        { "Output", "Output level" },
        { "Texture Level", "Level" },
        { "Amount", "Amount" },
        { "Envelope", "" },
    };
    for (auto [name, text] : cases)
        EXPECT_EQ (cv::HelpBar::keywordHelp (name), text) << name;
}

TEST (HelpBar, NarrowBarStillDrawsBadgeAndGrip)
{
    juce::Component editor;
    cv::HelpBar bar ("reactive texture layer");
    editor.addAndMakeVisible (bar);
    // Only 40 pixels wide, to check that the badge and the grip still fit.
    bar.setBounds (0, 0, 40, 26);
    auto image = blankImage (40, 26);
    {
        juce::Graphics g (image);
        bar.paint (g);
    }
    // Only pixels with perceived brightness above 0.3 count as ink.
    const auto bright = [] (juce::Colour c) { return c.getPerceivedBrightness() > 0.3f; };
    // The badge is sought in the strip from x 10 to 30, and the grip in the 10 by 16 corner
    // starting at (30, 10).
    const auto badge = inkBounds (image.getClippedImage ({ 10, 0, 20, 26 }), bright);
    const auto grip = inkBounds (image.getClippedImage ({ 30, 10, 10, 16 }), bright);
    EXPECT_FALSE (badge.isEmpty());
    EXPECT_FALSE (grip.isEmpty());
}
