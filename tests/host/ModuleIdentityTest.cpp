// What a host scanning the module sees through the VST3 factory, before creating anything.
#include "ModuleInspector.h"
#include <gtest/gtest.h>

using drevane::host::ModuleReport;

namespace
{
// Runs the inspector on the built bundle. A failed inspection is only a non-fatal expectation, so
// the caller goes on with a default report, and its own checks fail as well, with the inspector's
// error printed once here.
ModuleReport inspectBundle()
{
    ModuleReport report;
    juce::String error;
    EXPECT_TRUE (drevane::host::inspectModule (juce::File (DREVANE_BUNDLE_PATH), report, error)) << error;
    return report;
}
} // namespace

// The module must export the three Linux entry points that a VST3 host looks up by name before it
// calls into the factory.
TEST (ModuleIdentity, ExportsTheLinuxEntryPoints)
{
    const auto report = inspectBundle();
    EXPECT_TRUE (report.hasGetPluginFactory);
    EXPECT_TRUE (report.hasModuleEntry);
    EXPECT_TRUE (report.hasModuleExit);
    // Windows' names for them are not this module's.
    EXPECT_FALSE (report.hasInitDll);
    EXPECT_FALSE (report.hasExitDll);
}

// The URL and e-mail are pinned as empty strings, not just as absent, so a value added to either
// shows up here.
TEST (ModuleIdentity, FactoryInformation)
{
    const auto report = inspectBundle();
    EXPECT_EQ (report.vendor, "Quillmere Audio");
    EXPECT_EQ (report.url, "");
    EXPECT_EQ (report.email, "");
    EXPECT_EQ (report.factoryFlags, 16); // Unicode strings
    EXPECT_TRUE (report.factoryIsV2);
    EXPECT_TRUE (report.factoryIsV3);
}

TEST (ModuleIdentity, TwoClassesInOrderWithTheirIdsAndCategories)
{
    struct Expected
    {
        const char* classId;
        const char* category;
    };
    // Order matters: the host sees the audio module class at index 0 and the controller at index
    // 1. IDs are compared as the hex text of the 16-byte class ID.
    const Expected expected[] = {
        { "ABCDEF019182FAEB4372766E5362776B", "Audio Module Class" },
        { "ABCDEF011234ABCD4372766E5362776B", "Component Controller Class" },
    };

    const auto report = inspectBundle();
    // Asserted first so that the indexed loop below never reads past the report's class list.
    ASSERT_EQ (report.classes.size(), 2);
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE (expected[i].category);
        const auto& c = report.classes.getReference (i);
        EXPECT_EQ (c.classIdHex(), expected[i].classId);
        EXPECT_EQ (c.category, expected[i].category);
        EXPECT_EQ (c.name, "Quillmere Drevane");
        EXPECT_EQ (c.cardinality, 0x7FFFFFFF);

        // An ASSERT inside the loop returns from the whole test, so a missing second-level entry
        // on the first class also skips every check on the second.
        ASSERT_TRUE (c.hasInfo2);
        EXPECT_EQ (c.classFlags, 0u);
        EXPECT_EQ (c.subCategories, "Fx");
        EXPECT_EQ (c.vendor, "Quillmere Audio");
        EXPECT_EQ (c.version, "1.0.0");
        EXPECT_EQ (c.sdkVersion, "VST 3.7.2");

        // The UTF-16 entry tells the same story.
        ASSERT_TRUE (c.hasInfoW);
        // Each UTF-16 field is compared with its 8-bit counterpart rather than with a literal, so
        // the two entries cannot drift apart.
        EXPECT_EQ (c.categoryW, c.category);
        EXPECT_EQ (c.nameW, c.name);
        EXPECT_EQ (c.classFlagsW, c.classFlags);
        EXPECT_EQ (c.subCategoriesW, c.subCategories);
        EXPECT_EQ (c.vendorW, c.vendor);
        EXPECT_EQ (c.versionW, c.version);
        EXPECT_EQ (c.sdkVersionW, c.sdkVersion);
    }
}

// A bundle folder with no module in it must fail. The error must name the shared library it looked
// for, which is the bundle's name with ".so" in place of ".vst3".
TEST (ModuleIdentity, ABundleWithoutAModuleIsAnError)
{
    ModuleReport report;
    juce::String error;
    EXPECT_FALSE (drevane::host::inspectModule (juce::File ("/nonexistent/Nothing.vst3"), report, error));
    EXPECT_TRUE (error.contains ("Nothing.so")) << error;
}
