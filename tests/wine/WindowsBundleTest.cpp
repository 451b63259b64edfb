// What a Windows host scanning the Windows bundle sees, against what a Linux host sees of the
// Linux bundle: Windows' own exports and class-ID byte order, everything else the same.
#include "WineSupport.h"
#include <gtest/gtest.h>

using namespace drevane::wine;

namespace
{
struct WindowsBundle : ::testing::Test
{
    void SetUp() override
    {
        juce::String missing;
        ASSERT_TRUE (haveWindowsBuild (missing)) << missing;
    }
};

// Lines that name the platform: the module's path, its exports and the class IDs' byte order.
bool isPlatformLine (const juce::String& key)
{
    return key == "bundle" || key == "module.binary" || key.startsWith ("module.export.") || key.endsWith ("].cid");
}
} // namespace

TEST_F (WindowsBundle, ExportsTheWindowsEntryPointsAndComOrderedClassIds)
{
    const auto info = runWindowsHost ({ "info", "BUNDLE" });
    ASSERT_EQ (info.exitCode, 0) << info.output;
    auto values = keyValues (info.output);

    // The DLL where Windows hosts look for it, named as the bundle.
    EXPECT_TRUE (values["module.binary"].endsWith ("\\Quillmere Drevane.vst3\\Contents\\x86_64-win\\Quillmere Drevane.vst3"))
        << values["module.binary"];
    EXPECT_EQ (values["module.export.GetPluginFactory"], "yes");
    EXPECT_EQ (values["module.export.InitDll"], "yes");
    EXPECT_EQ (values["module.export.ExitDll"], "yes");
    EXPECT_EQ (values["module.export.ModuleEntry"], "no");
    EXPECT_EQ (values["module.export.ModuleExit"], "no");

    // The same four words as on Linux, in the SDK's COM-compatible layout: the first word and
    // the two halves of the second little-endian, the eight code characters as they are.
    EXPECT_EQ (values["class[0].cid"], "01EFCDAB8291EBFA4372766E5362776B");
    EXPECT_EQ (values["class[1].cid"], "01EFCDAB3412CDAB4372766E5362776B");
    EXPECT_EQ (values["class[0].sdkVersion"], "VST 3.7.2"); // the SDK Debian's JUCE 7.0.5 bundles
}

TEST_F (WindowsBundle, ReportsWhatTheLinuxBundleReports)
{
    const auto onWindows = runWindowsHost ({ "info", "BUNDLE" });
    const auto onLinux = runLinuxHost ({ "info", "BUNDLE" });
    ASSERT_EQ (onWindows.exitCode, 0) << onWindows.output;
    ASSERT_EQ (onLinux.exitCode, 0) << onLinux.output;

    // Factory, classes, buses, layouts, latency, tail, every parameter and every program, in
    // the same order and with the same texts.
    juce::StringArray windowsLines, linuxLines;
    for (const auto& line : juce::StringArray::fromLines (onWindows.output))
        if (line.contains (": ") && ! isPlatformLine (line.upToFirstOccurrenceOf (": ", false, false)))
            windowsLines.add (line);
    for (const auto& line : juce::StringArray::fromLines (onLinux.output))
        if (line.contains (": ") && ! isPlatformLine (line.upToFirstOccurrenceOf (": ", false, false)))
            linuxLines.add (line);
    EXPECT_GT (linuxLines.size(), 150);
    ASSERT_EQ (windowsLines.size(), linuxLines.size());
    for (int i = 0; i < linuxLines.size(); ++i)
        EXPECT_EQ (windowsLines[i], linuxLines[i]) << "line " << i;

    // The class IDs hold the same words: only the byte order of the first two differs.
    auto comOrder = [] (const juce::String& hex)
    {
        auto byte = [&] (int i) { return hex.substring (2 * i, 2 * i + 2); };
        return byte (3) + byte (2) + byte (1) + byte (0) + byte (5) + byte (4) + byte (7) + byte (6) + hex.substring (16);
    };
    auto w = keyValues (onWindows.output), l = keyValues (onLinux.output);
    for (const char* key : { "class[0].cid", "class[1].cid" })
        EXPECT_EQ (w[key], comOrder (l[key])) << key;
}
