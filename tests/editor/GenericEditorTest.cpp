// The generic editor: widget kinds in parameter order, the grid and the truncated resize
// limits for several parameter counts, and the effect's create-editor.
#include "EditorTestSupport.h"
#include "TestProduct.h"
#include "vantor/GenericEditor.h"
#include "vantor/Knob.h"
#include "vantor/ParamButton.h"
#include "vantor/ParamChoice.h"

using namespace drevane::test;

namespace
{
// A framework processor with a given mix of parameters, declared in a repeating
// float, float, bool, choice order.
class GridProcessor : public vantor::BaseProcessor
{
public:
    // Every parameter count builds its own processor with an empty third argument and 0.0 for the
    // last.
    explicit GridProcessor (int count)
        : vantor::BaseProcessor (testProduct ("grid test", 0xff8fb88d), makeLayout (count), {}, 0.0) {}

    // Ids run p0, p1, …; i % 4 picks the kind, so five parameters give knob, knob, switch, choice,
    // knob.
    static vantor::ParameterLayout makeLayout (int count)
    {
        vantor::ParameterLayout layout;
        for (int i = 0; i < count; ++i)
        {
            const auto id = "p" + juce::String (i);
            switch (i % 4)
            {
                case 2: vantor::addBool (layout, id.toRawUTF8(), ("Switch " + juce::String (i)).toRawUTF8(), false); break;
                case 3: vantor::addChoice (layout, id.toRawUTF8(), ("Choice " + juce::String (i)).toRawUTF8(), { "A", "B" }); break;
                default: vantor::addFloat (layout, id.toRawUTF8(), ("Knob " + juce::String (i)).toRawUTF8(), 0.0f, 1.0f, 0.5f, "", vantor::noCentre);
            }
        }
        return layout;
    }

    void prepareToPlay (double, int) override {}

protected:
    void processEffect (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
};

enum class Kind { knob, button, choice };

// Buttons and choices are checked first; anything else must be a Knob, or the expectation fails
// while knob is still returned.
Kind kindOf (const juce::Component& c)
{
    if (dynamic_cast<const vantor::ParamButton*> (&c) != nullptr)
        return Kind::button;
    if (dynamic_cast<const vantor::ParamChoice*> (&c) != nullptr)
        return Kind::choice;
    EXPECT_NE (dynamic_cast<const vantor::Knob*> (&c), nullptr);
    return Kind::knob;
}
} // namespace

// Width stays 900 while height is 102 + 122 per row (0 rows 102, 3 rows 468, 6 rows 834). The
// limits are 0.6 and 2.5 times the design size, cut to whole pixels, and rows is the count divided
// by the columns, rounded up (14 over 6 gives 3).
TEST (GenericEditor, GridAndLimitsForSeveralParameterCounts)
{
    EditorHome home;
    struct Case { int count, columns, rows, w, h, minW, minH, maxW, maxH; };
    const Case cases[] = {
        { 0, 1, 0, 900, 102, 540, 61, 2250, 255 },
        { 1, 1, 1, 900, 224, 540, 134, 2250, 560 },
        { 4, 4, 1, 900, 224, 540, 134, 2250, 560 },
        { 5, 4, 2, 900, 346, 540, 207, 2250, 865 },
        { 9, 5, 2, 900, 346, 540, 207, 2250, 865 },
        { 11, 6, 2, 900, 346, 540, 207, 2250, 865 },
        { 14, 6, 3, 900, 468, 540, 280, 2250, 1170 }, // 0.6 x 468 = 280.8 is cut, not rounded
        { 31, 6, 6, 900, 834, 540, 500, 2250, 2085 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.count);
        GridProcessor processor (c.count);
        vantor::GenericEditor editor (processor);
        EXPECT_EQ (editor.getColumns(), c.columns);
        EXPECT_EQ (editor.getRows(), c.rows);
        EXPECT_EQ (editor.getDesignWidth(), c.w);
        EXPECT_EQ (editor.getDesignHeight(), c.h);
        EXPECT_EQ (editor.getWidth(), c.w);
        EXPECT_EQ (editor.getHeight(), c.h);
        EXPECT_TRUE (editor.isResizable());
        EXPECT_FALSE (editor.hasLayout()); // the plain arrangement
        // The last argument is the design aspect ratio, which the limits must keep.
        expectLimits (*editor.getConstrainer(), c.minW, c.minH, c.maxW, c.maxH, (double) c.w / (double) c.h);

        ASSERT_EQ ((int) editor.getWidgets().size(), c.count);
        for (int i = 0; i < c.count; ++i)
        {
            const auto& w = *editor.getWidgets()[(size_t) i];
            EXPECT_EQ (w.getParentComponent(), &editor);
            EXPECT_TRUE (w.isVisible());
            // Widgets follow parameter order, so the i % 4 pattern from makeLayout must reappear
            // here.
            EXPECT_EQ (kindOf (w), i % 4 == 2 ? Kind::button : i % 4 == 3 ? Kind::choice : Kind::knob);
        }
    }
}

// Recomputes each widget's bounds from the scale and compares them exactly, truncating wherever
// the editor would.
TEST (GenericEditor, WidgetsSitInTheirCellsAtEveryScale)
{
    EditorHome home;
    GridProcessor processor (14);
    vantor::GenericEditor editor (processor);
    for (const float s : { 1.0f, 0.6f, 1.5f, 2.5f })
    {
        SCOPED_TRACE (s);
        editor.setSize ((int) (900 * s), (int) (468 * s));
        // The scale is read back from the width the editor actually took, not from s.
        const float scale = (float) editor.getWidth() / 900.0f;
        const auto area = editor.contentArea();
        const float cw = 104.0f * scale, ch = 122.0f * scale;
        // Negative, so subtracting k moves the cell in and 2 * k shrinks it: at scale 1 k is -5,
        // giving 104 - 10 = 94 by 122 - 10 = 112, and at 1.5 it is -7 because -7.5 truncates
        // toward zero.
        const int k = (int) (-5.0f * scale);
        const int innerW = (int) cw + 2 * k, innerH = (int) ch + 2 * k;
        // Centres the six columns in the content area.
        const float left0 = ((float) area.getWidth() - 6.0f * cw) * 0.5f;
        for (int i = 0; i < 14; ++i)
        {
            SCOPED_TRACE (i);
            const auto& w = *editor.getWidgets()[(size_t) i];
            const int column = i % 6, row = i / 6;
            const int cellLeft = (int) ((float) column * cw + left0) - k;
            const int cellTop = (int) ((float) row * ch + (float) area.getY() + 16.0f * scale) - k;
            // Switches are 30 and choices 54 high at scale 1, centred vertically in the inner
            // cell; knobs fill it.
            const int h = kindOf (w) == Kind::button ? (int) (30.0f * scale)
                        : kindOf (w) == Kind::choice ? (int) (54.0f * scale) : innerH;
            EXPECT_EQ (w.getBounds(), juce::Rectangle<int> (cellLeft, cellTop + (innerH - h) / 2, innerW, h));
        }
    }

    // At scale 1 a cell's inner area is 94 x 112, 5 in from its corner; a switch in it is 30
    // high at 41 below the inner top; the grid is centred: (900 - 6 x 104) / 2 = 138.
    editor.setSize (900, 468);
    const auto& knob = *editor.getWidgets()[0];
    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (143, 36 + 16 + 5, 94, 112));
    const auto& button = *editor.getWidgets()[2];
    // Parameter p2 sits in column 2, hence 2 × 104 = 208.
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (143 + 208, 57 + 41, 94, 30));
    const auto& choice = *editor.getWidgets()[3];
    // Column 3 is 312 across, and (112 - 54) / 2 = 29 centres the choice.
    EXPECT_EQ (choice.getBounds(), juce::Rectangle<int> (143 + 312, 57 + 29, 94, 54));
}

TEST (GenericEditor, TheEffectsParametersAllGetAWidget)
{
    EditorHome home;
    sablewake::SablewakeProcessor processor;
    // The effect opens its own editor; the framework's processor opens this one.
    std::unique_ptr<juce::AudioProcessorEditor> editor (new vantor::GenericEditor (processor));
    auto* generic = dynamic_cast<vantor::GenericEditor*> (editor.get());
    ASSERT_NE (generic, nullptr);
    // Six columns and three rows, 900 by 468, match the 14-parameter case above.
    EXPECT_EQ ((int) generic->getWidgets().size(), sablewake::SablewakeProcessor::numParameters);
    EXPECT_EQ (generic->getColumns(), 6);
    EXPECT_EQ (generic->getRows(), 3);
    EXPECT_EQ (editor->getWidth(), 900);
    EXPECT_EQ (editor->getHeight(), 468);

    int choices = 0, buttons = 0;
    for (auto& w : generic->getWidgets())
    {
        choices += kindOf (*w) == Kind::choice ? 1 : 0;
        buttons += kindOf (*w) == Kind::button ? 1 : 0;
    }
    EXPECT_EQ (choices, 2); // mode and routing
    EXPECT_EQ (buttons, 2); // envelope and mute

    // Qualified call to the base class's createEditor, skipping the effect's override, which must
    // yield a GenericEditor.
    std::unique_ptr<juce::AudioProcessorEditor> base (processor.vantor::BaseProcessor::createEditor());
    EXPECT_NE (dynamic_cast<vantor::GenericEditor*> (base.get()), nullptr);
}
