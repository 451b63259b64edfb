/*
 * Loads the built bundle through VST3 hosting at 48 kHz, 512-sample blocks, and checks its
 * reported name.
 */
#include "PluginHost.h"
#include <gtest/gtest.h>

TEST (Bundle, LoadsThroughVst3Hosting)
{
    juce::String error;
    auto plugin = drevane::host::loadPlugin (DREVANE_BUNDLE_PATH, 48000.0, 512, error);
    ASSERT_NE (plugin, nullptr) << error;
    EXPECT_EQ (plugin->getName(), "Quillmere Drevane");
}
