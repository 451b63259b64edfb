// The refresh clock and the animated display base, offscreen and in a real window.
#include "TestSupport.h"
#include "ScreenLock.h"
#include "XErrorHandler.h"
#include "AnimatedComponent.h"
#include "RefreshClock.h"
#include <gtest/gtest.h>
#include <optional>

TEST (RefreshClock, ScreenRefreshDrivesAndTheTimerFillsIn)
{
    struct Step { bool refresh; double time; std::optional<double> expected; const char* what; };
    const double fallback = 1.0 / 30.0;
    const Step steps[] = {
        { false, 100.00, fallback, "no refresh yet: the timer drives" },
        { true, 100.00, 1.0 / 60.0, "the first refresh" },
        { false, 100.10, std::nullopt, "refreshes are recent" },
        { false, 100.19, std::nullopt, "still within 0.2 s" },
        { false, 100.25, fallback, "refreshes stopped: the timer takes over" },
        { true, 100.55, 0.1, "a long gap is limited to 0.1 s" },
        { false, 100.60, std::nullopt, "refreshes are back: the timer is silent" },
        { true, 100.50, 0.0, "a timestamp before the last one" },
        { true, 100.51, 0.01, "a normal frame" },
    };
    cv::RefreshClock clock;
    for (const auto& s : steps)
    {
        // onTimer may return nothing while onRefresh always returns a step, so refresh steps are
        // wrapped in an optional to be compared the same way.
        const auto got = s.refresh ? std::optional<double> (clock.onRefresh (s.time, s.time)) : clock.onTimer (s.time);
        ASSERT_EQ (got.has_value(), s.expected.has_value()) << s.what;
        if (got)
        {
            EXPECT_NEAR (*got, *s.expected, 1e-9) << s.what;
        }
    }
}

namespace
{
// Records every step that update receives, so the test can tell timer steps, which equal
// fallbackStep exactly, from refresh steps.
struct SteppingDisplay : cv::AnimatedComponent
{
    std::vector<double> steps;
    void update (double seconds) override { steps.push_back (seconds); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

bool isFallbackStep (double dt) { return dt == cv::RefreshClock::fallbackStep; }
} // namespace

TEST (AnimatedComponent, ScreenRefreshDrivesARealWindowAndTheTimerTakesOverWhenItStops)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs an X server (make test runs under xvfb-run)";
    ASSERT_TRUE (drevane::test::installXErrorHandler());
    drevane::test::ScreenLock screen;

    SteppingDisplay display;
    display.setBounds (40, 40, 200, 48);
    display.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    display.setVisible (true);

    auto refreshSteps = [&]
    {
        return std::count_if (display.steps.begin(), display.steps.end(), [] (double dt) { return ! isFallbackStep (dt); });
    };
    // Waits for ten refresh-driven steps, then checks that every step so far lies between 0 and
    // the 0.1 s cap.
    ASSERT_TRUE (drevane::test::pumpUntil ([&] { return refreshSteps() >= 10; }, 20000))
        << "no screen refreshes reached the display";
    for (double dt : display.steps)
        EXPECT_TRUE (dt >= 0.0 && dt <= 0.1) << dt;

    // Without a window there are no refreshes: the fallback timer must carry on.
    display.removeFromDesktop();
    // Only steps after this index count, so a fallback step seen while the window was still shown
    // cannot pass the check.
    const auto before = display.steps.size();
    ASSERT_TRUE (drevane::test::pumpUntil ([&]
                 {
                     return std::any_of (display.steps.begin() + (long) before, display.steps.end(), isFallbackStep);
                 }, 20000))
        << "the fallback timer never took over";
}
