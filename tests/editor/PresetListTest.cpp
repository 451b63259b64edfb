// The preset list behind the preset bar, driven without a component: its entries, stepping
// (from the entry it loaded last, past presets that do not load), selecting and saving.
#include "ChangeCounter.h"
#include "EditorTestSupport.h"
#include "vantor/PresetList.h"

using namespace drevane::test;

namespace
{
// Each test gets a list bound to the fixture's processor; `home` writes presets into a preset
// folder inside a scoped home.
struct PresetListTest : EffectFixture
{
    // Base classes are built before members, so the processor from EffectFixture exists before
    // this list takes a reference to it.
    vantor::PresetList presets { processor };

    // This is the entry a backward step from "Init" reaches when there are no user presets,
    // because the step wraps past entry 0.
    juce::String lastFactoryName() { return processor.getProgramName (processor.getNumPrograms() - 1); }
};
} // namespace

// The list puts factory programs first, one per program index, then every user preset found under
// the preset folder.
TEST_F (PresetListTest, EntriesListFactoryProgramsThenUserPresets)
{
    home.writePreset ("B.cvpreset", processor);
    home.writePreset ("Lo-fi/A.cvpreset", processor);

    const auto list = presets.entries();
    const int programs = processor.getNumPrograms();
    // This size check guards the indexes below, so a short list stops the test instead of reading
    // past the end.
    ASSERT_EQ ((int) list.size(), programs + 2);
    EXPECT_EQ (list[0].name, "Init");
    // Factory entries carry their program index and have no file or category; user entries have
    // program -1.
    for (int i = 0; i < programs; ++i)
    {
        EXPECT_EQ (list[(size_t) i].program, i);
        EXPECT_EQ (list[(size_t) i].file, juce::File());
        EXPECT_EQ (list[(size_t) i].category, "");
    }
    // The processor's listing order: by category, then by name; each with the category it is
    // listed under.
    EXPECT_EQ (list[(size_t) programs].name, "A");
    EXPECT_EQ (list[(size_t) programs].file, home.presetFolder.getChildFile ("Lo-fi/A.cvpreset"));
    EXPECT_EQ (list[(size_t) programs].category, "Lo-fi");
    // B.cvpreset lies in the folder root but is listed as "User", and it comes after "Lo-fi/A"
    // because "Lo-fi" sorts before "User".
    EXPECT_EQ (list[(size_t) programs + 1].name, "B");
    EXPECT_EQ (list[(size_t) programs + 1].program, -1);
    EXPECT_EQ (list[(size_t) programs + 1].category, "User");
}

// A step finds the first entry whose name matches the current name (entry 0 if none matches),
// moves by delta and wraps. For example, -1 from "Init" at entry 0 lands on the last entry.
TEST_F (PresetListTest, SteppingWrapsAndStartsFromTheFirstMatch)
{
    const auto second = processor.getProgramName (1);
    const auto last = lastFactoryName();

    struct Case { const char* what; juce::String current; int delta; juce::String expected; bool userPresets; };
    const Case cases[] = {
        { "next from Init", "Init", +1, second, false },
        { "back from Init to the last factory program", "Init", -1, last, false },
        { "forward from the last program wraps to Init", last, +1, "Init", false },
        { "back from Init to the last user preset", "Init", -1, "Zed", true },
        { "from the last user preset forward to Init", "Zed", +1, "Init", true },
        { "an unknown name starts at entry 0: next", "No such name", +1, second, false },
        { "an unknown name starts at entry 0: previous", "No such name", -1, last, false },
        // A user preset named like a factory program: the factory one is the first match.
        { "a shared name steps from the factory entry", second, +1, processor.getProgramName (2), true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The folder is wiped for each case, so presets from an earlier case cannot lengthen the
        // list and move the wrap point.
        home.presetFolder.deleteRecursively();
        if (c.userPresets)
        {
            home.writePreset ("Alpha.cvpreset", processor);
            home.writePreset (second + ".cvpreset", processor);
            home.writePreset ("Zed.cvpreset", processor);
        }
        // Only the name is set here, so the step has to find its starting entry by name.
        processor.setCurrentPresetName (c.current);
        presets.step (c.delta);
        EXPECT_EQ (processor.getCurrentPresetName(), c.expected);
    }
}

// A user preset named like a factory program: stepping goes on from the one the list loaded,
// so the user presets after it stay in reach in both directions.
TEST_F (PresetListTest, SteppingGoesOnFromAUserPresetNamedLikeAFactoryProgram)
{
    // The user presets sort as Alpha, Init, Zed after the factory programs, so the list holds two
    // entries named "Init".
    home.writePreset ("Alpha.cvpreset", processor);
    home.writePreset ("Init.cvpreset", processor);
    home.writePreset ("Zed.cvpreset", processor);
    const int last = processor.getNumPrograms() - 1;
    // Starting at the last factory program puts the first +1 step onto the first user preset.
    processor.setCurrentProgram (last);

    // A user preset leaves the program index alone, so it tells the two "Init"s apart.
    struct Step { int delta; juce::String name; int program; };
    // After the user "Init", +1 reaches Zed rather than factory program 1. That only happens if
    // the list steps from the entry it loaded last, not from the first name match. The program
    // index stays at `last` until a factory entry loads.
    const Step steps[] = {
        { +1, "Alpha", last }, { +1, "Init", last }, { +1, "Zed", last }, { +1, "Init", 0 },
        { +1, processor.getProgramName (1), 1 }, { -1, "Init", 0 }, { -1, "Zed", 0 }, { -1, "Init", 0 },
        { -1, "Alpha", 0 },
    };
    for (const auto& s : steps)
    {
        presets.step (s.delta);
        EXPECT_EQ (processor.getCurrentPresetName(), s.name) << "expected " << s.name << " (" << s.program << ")";
        EXPECT_EQ (processor.getCurrentProgram(), s.program) << s.name;
    }

    // Named elsewhere (the host, a restore), the current name counts from its first entry again.
    processor.setCurrentPresetName ("Init");
    // With the name set from outside, the lookup starts at the factory "Init" (entry 0), so +1
    // gives program 1.
    presets.step (+1);
    EXPECT_EQ (processor.getCurrentPresetName(), processor.getProgramName (1));
}

TEST_F (PresetListTest, SteppingPassesPresetsThatDoNotLoad)
{
    // The list order is Alpha, Bravo, Charlie, Zed; Bravo and Charlie cannot be loaded.
    home.writePreset ("Alpha.cvpreset", processor);
    home.presetFolder.getChildFile ("Bravo.cvpreset").replaceWithText ("not xml at all");
    juce::String deep;
    // This builds 1000 opening tags with no closing tags, a second kind of unloadable file next to
    // the plain text in Bravo.
    for (int i = 0; i < 1000; ++i)
        deep << "<PARAMS>";
    home.presetFolder.getChildFile ("Charlie.cvpreset").replaceWithText (deep);
    home.writePreset ("Zed.cvpreset", processor);
    const auto lastFactory = lastFactoryName();

    processor.setCurrentProgram (processor.getNumPrograms() - 1);
    const juce::String expected[] = { "Alpha", "Zed", "Init" };
    for (const auto& name : expected)
    {
        // Forward from the last factory program: Alpha, then past Bravo and Charlie to Zed, then
        // wrap to Init.
        presets.step (+1);
        EXPECT_EQ (processor.getCurrentPresetName(), name);
    }
    for (const auto& name : { juce::String ("Zed"), juce::String ("Alpha"), lastFactory })
    {
        // Backward from Init: wrap to Zed, past Charlie and Bravo to Alpha, then the last factory
        // program.
        presets.step (-1);
        EXPECT_EQ (processor.getCurrentPresetName(), name);
    }
}

// With nothing that loads, a step tries each entry once and changes nothing.
TEST_F (PresetListTest, SteppingWhenNoEntryLoadsEnds)
{
    // With no programs, the list holds only the three files, and none of them loads.
    struct WithoutPrograms : sablewake::SablewakeProcessor
    {
        int getNumPrograms() override { return 0; }
    };
    WithoutPrograms bare;
    vantor::PresetList bareList (bare);
    ASSERT_TRUE (home.presetFolder.createDirectory());
    for (const auto* name : { "A.cvpreset", "B.cvpreset", "C.cvpreset" })
        home.presetFolder.getChildFile (name).replaceWithText ("just words");
    // Files that do not load are still listed; only loading them fails.
    ASSERT_EQ (bareList.entries().size(), 3u);

    bare.setCurrentPresetName ("Mine");
    // The snapshot taken before stepping shows that a failed step leaves every parameter as it
    // was.
    const auto before = bare.captureSnapshot();
    ChangeCounter changes (bare);
    for (int delta : { +1, -1 })
        bareList.step (delta);
    // Pumping the messages lets any queued change message reach the counter before the checks.
    pumpMessages (20);
    EXPECT_EQ (bare.getCurrentPresetName(), "Mine");
    EXPECT_TRUE (bare.snapshotsEqual (before, bare.captureSnapshot()));
    EXPECT_EQ (changes.count, 0);
}

TEST_F (PresetListTest, SelectingAUserPresetAppliesItAndIgnoresAFileThatIsNotXml)
{
    auto* texture = processor.parameters().getParameter ("texture");
    texture->setValueNotifyingHost (0.25f);
    const auto file = home.writePreset ("Quiet.cvpreset", processor);
    // The value moves away from 0.25 after writing, so reading 0.25 back proves the file was
    // applied.
    texture->setValueNotifyingHost (0.9f);

    presets.selectEntry ({ "Quiet", -1, file, "User" });
    EXPECT_NEAR (texture->getValue(), 0.25f, 1e-6f);
    EXPECT_EQ (processor.getCurrentPresetName(), "Quiet");

    const auto broken = home.presetFolder.getChildFile ("Broken.cvpreset");
    broken.replaceWithText ("not xml at all");
    // Setting a fresh value before the broken file shows that nothing from that file was applied.
    texture->setValueNotifyingHost (0.6f);
    presets.selectEntry ({ "Broken", -1, broken, "User" });
    EXPECT_NEAR (texture->getValue(), 0.6f, 1e-6f);
    EXPECT_EQ (processor.getCurrentPresetName(), "Quiet");
}

TEST_F (PresetListTest, SavedFilesStayInsideThePresetFolder)
{
    struct Case { const char* category; const char* name; const char* relativePath; };
    const Case cases[] = {
        { "User", "Plain", "Plain.cvpreset" },
        { "", "Empty Category", "Empty Category.cvpreset" },
        { "..", "Dots", "Dots.cvpreset" },
        { "...", "More Dots", "More Dots.cvpreset" },
        { "???", "Cleaned Away", "Cleaned Away.cvpreset" },
        { "../../Escape", "Out", "....Escape/Out.cvpreset" },
        { "user", "Lower", "user/Lower.cvpreset" },
        { "Lo:fi", "A<b>", "Lofi/Ab.cvpreset" },
        { "Keep", "../../../x", "Keep/......x.cvpreset" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto expectedFile = home.presetFolder.getChildFile (c.relativePath);
        // The expected file stem is createLegalFileName of the typed name; for example,
        // "../../../x" becomes "......x".
        const auto legal = juce::File::createLegalFileName (c.name);
        ASSERT_EQ (presets.save (c.name, c.category), vantor::PresetList::SaveResult::saved);
        EXPECT_TRUE (expectedFile.existsAsFile()) << expectedFile.getFullPathName();
        EXPECT_TRUE (expectedFile.isAChildOf (home.presetFolder));
        EXPECT_EQ (expectedFile.getFileNameWithoutExtension(), legal);
        // The processor keeps the typed name, not the cleaned file name.
        EXPECT_EQ (processor.getCurrentPresetName(), juce::String (c.name)); // the typed text
    }
    // Nothing was written anywhere else in the documents folder.
    for (auto& f : home.home.get().getChildFile ("Documents").findChildFiles (juce::File::findFiles, true, "*"))
        EXPECT_TRUE (f.isAChildOf (home.presetFolder)) << f.getFullPathName();
}
