#pragma once
// Reads what a host scanning a VST3 bundle sees before it creates anything: the module's
// exports and its factory's information and class entries, straight through the VST3
// factory interfaces. Used on the message thread of the host program and the host tests.
#include <juce_core/juce_core.h>
#include <array>
#include <cstdint>

namespace drevane::host
{
struct ClassEntry
{
    std::array<std::uint8_t, 16> classId {};
    int cardinality = 0;
    juce::String category, name;

    // From the 8-bit class info (IPluginFactory2); `hasInfo2` tells whether it answered.
    bool hasInfo2 = false;
    std::uint32_t classFlags = 0;
    juce::String subCategories, vendor, version, sdkVersion;

    // From the UTF-16 class info (IPluginFactory3).
    bool hasInfoW = false;
    std::uint32_t classFlagsW = 0;
    juce::String categoryW, nameW, subCategoriesW, vendorW, versionW, sdkVersionW;

    juce::String classIdHex() const; // 32 upper-case hex digits, bytes in stored order
};

struct ModuleReport
{
    juce::File module; // the .so (on Windows the DLL, also named .vst3) inside the bundle
    bool hasGetPluginFactory = false, hasModuleEntry = false, hasModuleExit = false;
    bool hasInitDll = false, hasExitDll = false; // Windows' names for the module entry and exit

    juce::String vendor, url, email;
    int factoryFlags = 0;
    bool factoryIsV2 = false, factoryIsV3 = false;
    juce::Array<ClassEntry> classes;
};

// The module binary of a bundle: Contents/x86_64-linux/<bundle name>.so, on Windows
// Contents/x86_64-win/<bundle name>.vst3.
juce::File moduleBinaryOf (const juce::File& bundle);

// Loads the module, asks its factory and unloads it again. False with `error` set when the
// module cannot be loaded or has no factory.
bool inspectModule (const juce::File& bundle, ModuleReport& report, juce::String& error);

// The report as "key: value" lines.
juce::String formatModuleReport (const ModuleReport& report);
} // namespace drevane::host
