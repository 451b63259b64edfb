/*
 * Loads a VST3 module binary with the platform loader, records which entry symbols it exports
 * itself, enters the module, reads its factory's information and class entries, and leaves it
 * again. inspectModule drives this path: LoadedModule holds the handle for the whole call, and
 * readClasses fills the report's class list through the optional IPluginFactory2 and
 * IPluginFactory3 interfaces. Each factory interface obtained is released before the module is
 * left and unloaded. fromFixed turns the module's fixed-size text arrays into strings without
 * reading past them, and formatModuleReport renders a filled report as key: value lines.
 */
#include "ModuleInspector.h"
#include <pluginterfaces/base/ipluginbase.h>
#include <cstring>

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

namespace drevane::host
{
namespace
{
using namespace Steinberg;

// The module fills fixed-size arrays; never trust them to be terminated.
template <size_t N>
juce::String fromFixed (const char8 (&text)[N])
{
    // strnlen stops at the first zero or at N, whichever comes first, so a full array without a
    // terminator yields all N bytes.
    return juce::String::fromUTF8 (text, (int) strnlen (text, N));
}

template <size_t N>
juce::String fromFixed (const char16 (&text)[N])
{
    // Same bound as the 8-bit version: count up to the first zero unit but never beyond N.
    size_t length = 0;
    while (length < N && text[length] != 0)
        ++length;
    juce::String result;
    for (size_t i = 0; i < length; ++i)
        result += juce::String::charToString ((juce::juce_wchar) (std::uint16_t) text[i]);
    return result;
}

// The module binary, loaded and unloaded with the platform's loader. `exports` is true when
// the symbol is exported by this module itself, not found in one it depends on.
#if JUCE_WINDOWS
struct LoadedModule
{
    // The error code is read immediately after LoadLibraryW, before any other call can overwrite
    // it.
    explicit LoadedModule (const juce::File& module)
        : handle (LoadLibraryW (module.getFullPathName().toWideCharPointer()))
    {
        // A null handle is the failure signal that inspectModule checks; `why` carries the reason
        // into its error text.
        if (handle == nullptr)
            why = "error " + juce::String ((int) GetLastError());
    }
    // Unloading here means no pointer into the module may be used once this object goes out of
    // scope.
    ~LoadedModule()
    {
        if (handle != nullptr)
            FreeLibrary (handle);
    }
    // GetProcAddress looks only at this module's own export table.
    void* symbol (const char* name) const
    {
        return handle != nullptr ? reinterpret_cast<void*> (GetProcAddress (handle, name)) : nullptr;
    }
    bool exports (const char* name) const { return symbol (name) != nullptr; }

    HMODULE handle;
    juce::String why;
};
#else
struct LoadedModule
{
    // RTLD_NOW resolves every undefined symbol at load, so missing dependencies fail here rather
    // than at the first call. RTLD_LOCAL keeps the module's symbols out of the global namespace.
    explicit LoadedModule (const juce::File& m)
        : module (m), handle (dlopen (m.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL))
    {
        if (handle == nullptr)
            if (const char* text = dlerror())
                why = text;
    }
    ~LoadedModule()
    {
        if (handle != nullptr)
            dlclose (handle);
    }
    // dlsym on a library handle also searches the libraries it depends on, which is why `exports`
    // checks where the symbol actually lives.
    void* symbol (const char* name) const { return handle != nullptr ? dlsym (handle, name) : nullptr; }
    bool exports (const char* name) const
    {
        void* address = symbol (name);
        if (address == nullptr)
            return false;
        Dl_info info {};
        // dladdr reports which loaded file contains the address; no file name means ownership
        // cannot be proven, so the answer is false.
        if (dladdr (address, &info) == 0 || info.dli_fname == nullptr)
            return false;
        // The second comparison resolves symlinks on both sides, so a module reached through a
        // link still counts as exporting its own symbol.
        return juce::File (info.dli_fname) == module
               || juce::File (info.dli_fname).getLinkedTarget() == module.getLinkedTarget();
    }

    juce::File module;
    void* handle;
    juce::String why;
};
#endif

// A successful queryInterface hands back a counted reference, so every non-null result must be
// released by the caller.
template <typename Interface>
Interface* queryFactory (IPluginFactory& factory, const TUID iid)
{
    void* result = nullptr;
    // Both the result code and the pointer are checked before the untyped pointer is cast to the
    // requested interface.
    if (factory.queryInterface (iid, &result) == kResultOk && result != nullptr)
        return static_cast<Interface*> (result);
    return nullptr;
}

void readClasses (IPluginFactory& factory, ModuleReport& report)
{
    auto* factory2 = queryFactory<IPluginFactory2> (factory, IPluginFactory2_iid);
    auto* factory3 = queryFactory<IPluginFactory3> (factory, IPluginFactory3_iid);
    // The flags record which factory versions answered, independent of whether any class later
    // reads through them.
    report.factoryIsV2 = factory2 != nullptr;
    report.factoryIsV3 = factory3 != nullptr;

    const int count = factory.countClasses();
    for (int i = 0; i < count; ++i)
    {
        ClassEntry entry;
        PClassInfo info;
        // A class whose basic info fails is skipped entirely, so report.classes can hold fewer
        // entries than countClasses returned.
        if (factory.getClassInfo (i, &info) != kResultOk)
            continue;
        // Copies all 16 bytes of the class ID in the order the module stores them.
        std::memcpy (entry.classId.data(), info.cid, entry.classId.size());
        entry.cardinality = info.cardinality;
        entry.category = fromFixed (info.category);
        entry.name = fromFixed (info.name);

        PClassInfo2 info2;
        // The 8-bit extended info is filled only when the IPluginFactory2 call succeeds; hasInfo2
        // lets formatModuleReport tell a real entry from default values.
        if (factory2 != nullptr && factory2->getClassInfo2 (i, &info2) == kResultOk)
        {
            entry.hasInfo2 = true;
            entry.classFlags = info2.classFlags;
            entry.subCategories = fromFixed (info2.subCategories);
            entry.vendor = fromFixed (info2.vendor);
            entry.version = fromFixed (info2.version);
            entry.sdkVersion = fromFixed (info2.sdkVersion);
        }

        PClassInfoW infoW;
        // The UTF-16 info is read independently of the 8-bit info, so an entry can have either
        // one, both or neither.
        if (factory3 != nullptr && factory3->getClassInfoUnicode (i, &infoW) == kResultOk)
        {
            entry.hasInfoW = true;
            entry.classFlagsW = infoW.classFlags;
            entry.categoryW = fromFixed (infoW.category);
            entry.nameW = fromFixed (infoW.name);
            entry.subCategoriesW = fromFixed (infoW.subCategories);
            entry.vendorW = fromFixed (infoW.vendor);
            entry.versionW = fromFixed (infoW.version);
            entry.sdkVersionW = fromFixed (infoW.sdkVersion);
        }
        report.classes.add (entry);
    }

    // Releases the references taken by queryFactory; the factory itself stays with the caller, who
    // releases it.
    if (factory3 != nullptr)
        factory3->release();
    if (factory2 != nullptr)
        factory2->release();
}
} // namespace

juce::String ClassEntry::classIdHex() const
{
    // A group size of 0 puts no separators between bytes, so 16 bytes give 32 hex digits.
    return juce::String::toHexString (classId.data(), (int) classId.size(), 0).toUpperCase();
}

juce::File moduleBinaryOf (const juce::File& bundle)
{
#if JUCE_WINDOWS
    // For a bundle named Foo.vst3 this yields Foo.vst3/Contents/x86_64-win/Foo.vst3.
    return bundle.getChildFile ("Contents").getChildFile ("x86_64-win")
                 .getChildFile (bundle.getFileNameWithoutExtension() + ".vst3");
#else
    // For a bundle named Foo.vst3 this yields Foo.vst3/Contents/x86_64-linux/Foo.so.
    return bundle.getChildFile ("Contents").getChildFile ("x86_64-linux")
                 .getChildFile (bundle.getFileNameWithoutExtension() + ".so");
#endif
}

bool inspectModule (const juce::File& bundle, ModuleReport& report, juce::String& error)
{
    // Clearing the report first keeps data from an earlier call out of this one, even when this
    // call fails early.
    report = {};
    report.module = moduleBinaryOf (bundle);
    // report.module is already set here, so a caller can still see the path that was tried when
    // this check fails.
    if (! report.module.existsAsFile())
    {
        error = "no module binary at " + report.module.getFullPathName();
        return false;
    }

    // The module stays loaded until this function returns, after the factory has been released and
    // the exit function called.
    LoadedModule loaded (report.module);
    if (loaded.handle == nullptr)
    {
        error = "cannot load " + report.module.getFullPathName() + ": " + loaded.why;
        return false;
    }

    // Symbols are checked by name on both platforms, so the report shows Windows and Linux entry
    // points alike.
    report.hasGetPluginFactory = loaded.exports ("GetPluginFactory");
    report.hasModuleEntry = loaded.exports ("ModuleEntry");
    report.hasModuleExit = loaded.exports ("ModuleExit");
    report.hasInitDll = loaded.exports ("InitDll");
    report.hasExitDll = loaded.exports ("ExitDll");

    // A host enters the module before asking for its factory and leaves it after: on Linux
    // through ModuleEntry and ModuleExit, on Windows through InitDll and ExitDll.
    using FactoryFn = IPluginFactory* (*)();
    using ExitFn = bool (*)();
#if JUCE_WINDOWS
    using EntryFn = bool (*)();
    auto entry = report.hasInitDll ? reinterpret_cast<EntryFn> (loaded.symbol ("InitDll")) : nullptr;
    auto exit = report.hasExitDll ? reinterpret_cast<ExitFn> (loaded.symbol ("ExitDll")) : nullptr;
    // A module without an entry function counts as entered; only an entry function returning false
    // stops the inspection.
    auto enter = [&] { return entry == nullptr || entry(); };
    const char* entryName = "InitDll";
#else
    using EntryFn = bool (*) (void*);
    auto entry = report.hasModuleEntry ? reinterpret_cast<EntryFn> (loaded.symbol ("ModuleEntry")) : nullptr;
    auto exit = report.hasModuleExit ? reinterpret_cast<ExitFn> (loaded.symbol ("ModuleExit")) : nullptr;
    // On Linux, ModuleEntry receives the handle that dlopen returned.
    auto enter = [&] { return entry == nullptr || entry (loaded.handle); };
    const char* entryName = "ModuleEntry";
#endif
    auto getFactory = report.hasGetPluginFactory ? reinterpret_cast<FactoryFn> (loaded.symbol ("GetPluginFactory")) : nullptr;

    bool ok = false;
    // The factory is never requested unless the entry function succeeded.
    if (getFactory == nullptr)
        error = "the module exports no GetPluginFactory";
    else if (! enter())
        error = juce::String (entryName) + " failed";
    else
    {
        if (auto* factory = getFactory())
        {
            PFactoryInfo info;
            // Factory info is optional: if it fails, the report keeps empty vendor fields, the
            // classes are still read and the result is still true.
            if (factory->getFactoryInfo (&info) == kResultOk)
            {
                report.vendor = fromFixed (info.vendor);
                report.url = fromFixed (info.url);
                report.email = fromFixed (info.email);
                report.factoryFlags = info.flags;
            }
            readClasses (*factory, report);
            // The factory is released before the exit function runs, so no reference into the
            // module outlives the exit call.
            factory->release();
            ok = true;
        }
        else
        {
            error = "GetPluginFactory returned no factory";
        }
        // Exit runs only in this branch, after a successful entry, whether or not a factory was
        // returned.
        if (exit != nullptr)
            exit();
    }
    return ok;
}

juce::String formatModuleReport (const ModuleReport& r)
{
    // Booleans print as yes and no.
    auto yesNo = [] (bool b) { return juce::String (b ? "yes" : "no"); };
    juce::StringArray lines;
    lines.add ("module.binary: " + r.module.getFullPathName());
    lines.add ("module.export.GetPluginFactory: " + yesNo (r.hasGetPluginFactory));
    lines.add ("module.export.ModuleEntry: " + yesNo (r.hasModuleEntry));
    lines.add ("module.export.ModuleExit: " + yesNo (r.hasModuleExit));
    lines.add ("module.export.InitDll: " + yesNo (r.hasInitDll));
    lines.add ("module.export.ExitDll: " + yesNo (r.hasExitDll));
    lines.add ("factory.vendor: " + r.vendor);
    lines.add ("factory.url: " + r.url);
    lines.add ("factory.email: " + r.email);
    lines.add ("factory.flags: " + juce::String (r.factoryFlags));
    // IPluginFactory is always listed, followed by whichever optional versions answered, for
    // example "IPluginFactory IPluginFactory2".
    lines.add ("factory.interfaces: IPluginFactory" + juce::String (r.factoryIsV2 ? " IPluginFactory2" : "")
               + (r.factoryIsV3 ? " IPluginFactory3" : ""));
    lines.add ("factory.classes: " + juce::String (r.classes.size()));

    for (int i = 0; i < r.classes.size(); ++i)
    {
        const auto& c = r.classes.getReference (i);
        // Every class key carries its index, for example class[0].cid, so the lines of several
        // classes stay distinct.
        const auto p = "class[" + juce::String (i) + "].";
        lines.add (p + "cid: " + c.classIdHex());
        lines.add (p + "cardinality: " + juce::String (c.cardinality));
        lines.add (p + "category: " + c.category);
        lines.add (p + "name: " + c.name);
        // The extended lines appear only for entries where the matching factory call succeeded.
        if (c.hasInfo2)
        {
            lines.add (p + "flags: " + juce::String (c.classFlags));
            lines.add (p + "subCategories: " + c.subCategories);
            lines.add (p + "vendor: " + c.vendor);
            lines.add (p + "version: " + c.version);
            lines.add (p + "sdkVersion: " + c.sdkVersion);
        }
        if (c.hasInfoW)
        {
            lines.add (p + "unicode.category: " + c.categoryW);
            lines.add (p + "unicode.name: " + c.nameW);
            lines.add (p + "unicode.flags: " + juce::String (c.classFlagsW));
            lines.add (p + "unicode.subCategories: " + c.subCategoriesW);
            lines.add (p + "unicode.vendor: " + c.vendorW);
            lines.add (p + "unicode.version: " + c.versionW);
            lines.add (p + "unicode.sdkVersion: " + c.sdkVersionW);
        }
    }
    // Ends with a trailing newline, so the output can be appended to other text as whole lines.
    return lines.joinIntoString ("\n") + "\n";
}
} // namespace drevane::host
