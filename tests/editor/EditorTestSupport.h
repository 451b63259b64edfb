#pragma once
// What the editor tests stand on: a temporary home (so user presets are the test's own), the
// real effect processor, and a small editor frame subclass that records what the frame
// hands its content hooks.
#include "ComponentProperties.h"
#include "TestSupport.h"
#include "sablewake/Product.h"
#include "sablewake/SablewakeProcessor.h"
#include "vantor/EditorBase.h"
#include <gtest/gtest.h>
#include <memory>

namespace drevane::test
{
struct EditorHome
{
    TempFolder home;
    ScopedHome scoped { home.get() };
    // The effect's preset folder in this home, as its processors will find it.
    juce::File presetFolder = vantor::userfolders::presets (sablewake::thisProduct());

    juce::File writePreset (const juce::String& relativePath, vantor::BaseProcessor& source)
    {
        auto file = presetFolder.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        source.captureSnapshot().createXml()->writeTo (file);
        return file;
    }
};

// The real effect processor in a temporary home: the set-up most editor tests stand on.
struct EffectFixture : ::testing::Test
{
    EditorHome home;
    sablewake::SablewakeProcessor processor;
};

// One of the editor's bars (preset, random) over the real processor.
template <typename Bar>
struct BarFixture : EffectFixture
{
    Bar bar { processor };
};

// A frame with no content of its own; it remembers the areas it was given.
struct FrameFixture : vantor::EditorBase
{
    using vantor::EditorBase::EditorBase;
    using vantor::EditorBase::designHeight;
    using vantor::EditorBase::designWidth;

    void layoutContent (juce::Rectangle<int> area) override { laidOut = area; ++layouts; }
    void paintContent (juce::Graphics&, juce::Rectangle<int> area) override { painted = area; }

    juce::Rectangle<int> laidOut, painted;
    int layouts = 0;
};

// A solved layout of the given design size, with no sections.
inline cv::layout::Result emptyLayout (int width, int height)
{
    cv::layout::Result r;
    r.width = width;
    r.height = height;
    return r;
}

// The size limits an editor gives the host, and its fixed aspect.
inline void expectLimits (const juce::ComponentBoundsConstrainer& constrainer, int minW, int minH, int maxW, int maxH,
                          double aspect)
{
    EXPECT_EQ (constrainer.getMinimumWidth(), minW);
    EXPECT_EQ (constrainer.getMinimumHeight(), minH);
    EXPECT_EQ (constrainer.getMaximumWidth(), maxW);
    EXPECT_EQ (constrainer.getMaximumHeight(), maxH);
    EXPECT_DOUBLE_EQ (constrainer.getFixedAspectRatio(), aspect);
}

// The first child of the component (at any depth) that is a button showing this text.
inline juce::Button* findButton (juce::Component& parent, const juce::String& text)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* b = dynamic_cast<juce::Button*> (child); b != nullptr && b->getButtonText() == text)
            return b;
        if (auto* found = findButton (*child, text))
            return found;
    }
    return nullptr;
}

// The help a component gives the help bar.
inline juce::String helpNameOf (const juce::Component& c) { return c.getProperties()[cv::property::helpName].toString(); }
inline juce::String helpTextOf (const juce::Component& c) { return c.getProperties()[cv::property::helpText].toString(); }
} // namespace drevane::test
