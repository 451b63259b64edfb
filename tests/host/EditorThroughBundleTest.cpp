// The editor opened through the built bundle, as a DAW opens it: the window shows the editor,
// and sizes beyond its limits come out at the limits with the aspect ratio kept.
#include "EditorCapture.h"
#include "HostTestSupport.h"
#include "ScreenLock.h"
#include "PixelProbe.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <set>

using namespace drevane::test;

namespace
{
struct EditorThroughBundle : ::testing::Test
{
    TempFolder home;
    ScopedHome scoped { home.get() };
    ScreenLock screen; // these tests read back what the window shows

    void SetUp() override
    {
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
            GTEST_SKIP() << "needs an X server (make test runs under xvfb-run)";
        ASSERT_TRUE (drevane::host::installXErrorHandler());
    }

    drevane::host::EditorCapture open (const char* size)
    {
        drevane::host::EditorCapture capture;
        auto plugin = loadBundle();
        if (plugin == nullptr)
            return capture;
        juce::String error;
        const auto request = drevane::host::SizeRequest::parse (size);
        EXPECT_TRUE (request.has_value());
        EXPECT_TRUE (drevane::host::captureEditor (*plugin, *request, capture, error)) << error;
        return capture;
    }
};

} // namespace

TEST_F (EditorThroughBundle, TheWindowShowsTheEditor)
{
    const auto capture = open ("default");
    ASSERT_TRUE (capture.image.isValid());
    const int w = capture.image.getWidth(), h = capture.image.getHeight();
    EXPECT_EQ (capture.size, capture.defaultSize);
    EXPECT_GE (w, 540);
    EXPECT_GE (h, 200);

    // Not a blank window: many different colours, light text and dark backdrop.
    std::set<juce::uint32> colours;
    int light = 0, dark = 0;
    for (int y = 0; y < h; y += 3)
        for (int x = 0; x < w; x += 3)
        {
            const auto c = capture.image.getPixelAt (x, y);
            colours.insert (c.getARGB());
            light += lightness (c) > 180 ? 1 : 0;
            dark += lightness (c) < 40 ? 1 : 0;
        }
    EXPECT_GT (colours.size(), 500u);
    EXPECT_GT (light, 50);
    EXPECT_GT (dark, (w / 3) * (h / 3) / 4);

    // The title in the header's left part and the help bar's tagline along the bottom.
    auto maxLight = [&] (juce::Rectangle<int> r)
    {
        int m = 0;
        for (int y = r.getY(); y < r.getBottom(); ++y)
            for (int x = r.getX(); x < r.getRight(); ++x)
                m = juce::jmax (m, lightness (capture.image.getPixelAt (x, y)));
        return m;
    };
    EXPECT_GT (maxLight ({ 14, 8, 90, 20 }), 180);
    EXPECT_GT (maxLight ({ 30, h - 20, 120, 16 }), 120);
    // The header band is darker than the backdrop just under it (above the widgets' cells).
    int header = 0, below = 0;
    for (int x = w / 4; x < 3 * w / 4; ++x)
    {
        header += lightness (capture.image.getPixelAt (x, 2));
        below += lightness (capture.image.getPixelAt (x, 44 * h / capture.defaultSize.getHeight()));
    }
    EXPECT_LT (header, below);
}

TEST_F (EditorThroughBundle, OutsizedRequestsEndAtTheLimitsWithTheAspectKept)
{
    const auto normal = open ("default");
    ASSERT_FALSE (normal.defaultSize.isEmpty());
    const double aspect = (double) normal.defaultSize.getWidth() / normal.defaultSize.getHeight();

    struct Case { const char* request; double factor; };
    for (const auto& c : { Case { "3000x2000", 2.5 }, Case { "100x100", 0.6 }, Case { "largest", 2.5 } })
    {
        SCOPED_TRACE (c.request);
        const auto capture = open (c.request);
        const auto size = capture.size;
        const int limitW = (int) (c.factor * normal.defaultSize.getWidth());
        const int limitH = (int) (c.factor * normal.defaultSize.getHeight());
        // One side at its limit, the other within a pixel of the aspect ratio.
        EXPECT_TRUE (std::abs (size.getWidth() - limitW) <= 1 || std::abs (size.getHeight() - limitH) <= 1)
            << size.toString();
        EXPECT_NEAR (size.getWidth() / aspect, size.getHeight(), 1.0) << size.toString();
        if (c.factor > 1.0)
        {
            EXPECT_LE (size.getWidth(), limitW);
            EXPECT_LE (size.getHeight(), limitH + 1);
        }
        else
        {
            EXPECT_GE (size.getWidth(), limitW);
            EXPECT_GE (size.getHeight(), limitH);
        }
        ASSERT_TRUE (capture.image.isValid());
        EXPECT_EQ (capture.image.getWidth(), size.getWidth());
        EXPECT_EQ (capture.image.getHeight(), size.getHeight());
    }
}

TEST (EditorSizeRequest, Parsing)
{
    using Kind = drevane::host::SizeRequest::Kind;
    struct Case { const char* text; bool valid; Kind kind; int w, h; };
    const Case cases[] = {
        { "default", true, Kind::keep, 0, 0 },   { "largest", true, Kind::largest, 0, 0 },
        { "640x480", true, Kind::exact, 640, 480 }, { "0x10", false, Kind::keep, 0, 0 },
        { "x10", false, Kind::keep, 0, 0 },      { "10x", false, Kind::keep, 0, 0 },
        { "-5x10", false, Kind::keep, 0, 0 },    { "10X10", false, Kind::keep, 0, 0 },
        { "999999x10", false, Kind::keep, 0, 0 }, { "", false, Kind::keep, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto r = drevane::host::SizeRequest::parse (c.text);
        ASSERT_EQ (r.has_value(), c.valid);
        if (r)
        {
            EXPECT_EQ (r->kind, c.kind);
            EXPECT_EQ (r->width, c.w);
            EXPECT_EQ (r->height, c.h);
        }
    }
}
