// The editor opened through the Windows bundle by the Windows host under Wine: its size, its
// limits, and a picture that shows the Linux editor's layout. Text may differ: Windows draws
// it with its own rasteriser.
#include "WineSupport.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

using namespace drevane::wine;
using drevane::test::TempFolder;

namespace
{
struct WindowsEditor : ::testing::Test
{
    TempFolder temp;
    TempFolder home;
    drevane::test::ScopedHome scoped { home.get() }; // the Linux host's library: an empty one

    void SetUp() override
    {
        juce::String missing;
        ASSERT_TRUE (haveWindowsBuild (missing)) << missing;
    }

    struct Opened
    {
        juce::String size, defaultSize;
        juce::Image image;
    };

    Opened open (bool windows, const char* size)
    {
        const auto png = temp.get().getChildFile (juce::String (windows ? "windows-" : "linux-") + size + ".png");
        const std::vector<Argument> arguments { "editor", "BUNDLE", "--size", size, "--png", png };
        const auto r = windows ? runWindowsHost (arguments) : runLinuxHost (arguments);
        EXPECT_EQ (r.exitCode, 0) << r.output;
        auto values = keyValues (r.output);
        return { values["size"], values["default size"], juce::ImageFileFormat::loadFrom (png) };
    }
};

// Lightness averaged over blocks of 8 x 8 pixels: the layout, without the strokes of letters.
std::vector<float> blockLightness (const juce::Image& image)
{
    std::vector<float> blocks;
    for (int by = 0; by + 8 <= image.getHeight(); by += 8)
        for (int bx = 0; bx + 8 <= image.getWidth(); bx += 8)
        {
            float sum = 0.0f;
            for (int y = by; y < by + 8; ++y)
                for (int x = bx; x < bx + 8; ++x)
                {
                    const auto c = image.getPixelAt (x, y);
                    sum += (c.getRed() + c.getGreen() + c.getBlue()) / 3.0f;
                }
            blocks.push_back (sum / 64.0f);
        }
    return blocks;
}
} // namespace

TEST_F (WindowsEditor, OpensAtItsSizeAndResizesToTheLimits)
{
    struct Case
    {
        const char* request;
        const char* size;
    };
    // 0.6 and 2.5 times 624 x 496 with the aspect ratio kept: the smallest height, 298, takes
    // a width of 375 (the limit is 374), on Linux too.
    for (const auto& c : { Case { "default", "624x496" }, Case { "largest", "1560x1240" }, Case { "100x100", "375x298" } })
    {
        SCOPED_TRACE (c.request);
        const auto opened = open (true, c.request);
        EXPECT_EQ (opened.defaultSize, "624x496");
        EXPECT_EQ (opened.size, c.size);
        EXPECT_EQ (opened.size, open (false, c.request).size) << "as on Linux";
        ASSERT_TRUE (opened.image.isValid());
        EXPECT_EQ (juce::String (opened.image.getWidth()) + "x" + juce::String (opened.image.getHeight()), juce::String (c.size));
    }
}

TEST_F (WindowsEditor, ShowsTheLinuxEditorsLayout)
{
    const auto onWindows = open (true, "default"), onLinux = open (false, "default");
    ASSERT_TRUE (onWindows.image.isValid());
    ASSERT_TRUE (onLinux.image.isValid());
    ASSERT_EQ (onWindows.image.getBounds(), onLinux.image.getBounds());

    const auto w = blockLightness (onWindows.image), l = blockLightness (onLinux.image);
    int apart = 0;
    float total = 0.0f, largest = 0.0f;
    for (size_t i = 0; i < w.size(); ++i)
    {
        const float d = std::abs (w[i] - l[i]);
        total += d;
        largest = std::max (largest, d);
        apart += d > 16.0f ? 1 : 0;
    }
    const float mean = total / (float) w.size();
    // Panels, knobs, buttons and displays where they are on Linux: the blocks that differ are
    // those with text in them (2.4 % here, by up to 81 levels; 1.1 levels over the whole
    // picture). A panel out of place, a missing widget or an unpainted window fails this.
    EXPECT_LT (mean, 2.0f) << "mean block difference " << mean << ", largest " << largest << ", apart " << apart;
    EXPECT_LT (apart, (int) w.size() / 20) << "mean block difference " << mean << ", largest " << largest;
}
