// Sound selection: the states a selection ends in, the order of overlapping loads, the
// library's categories, and selections from programs and host threads.
#include "SoundTestSupport.h"
#include "StateHelpers.h"
#include "sablewake/GeneratedSoundCache.h"
#include "sablewake/GeneratedSounds.h"
#include "sablewake/Product.h"
#include <gtest/gtest.h>
#include <thread>

using namespace drevane::test;
using sablewake::SablewakeProcessor;
using sablewake::SoundRef;

namespace
{
const vantor::SampleData* slotSample (SablewakeProcessor& p)
{
    return p.getSampleSlot().current.get();
}

juce::String slotName (SablewakeProcessor& p)
{
    const auto* sample = slotSample (p);
    return sample != nullptr ? sample->name : juce::String ("<none>");
}
} // namespace

TEST (SoundSelection, EachKindOfSoundEndsInItsState)
{
    TempFolder temp;
    const auto dir = temp.get();
    const auto loaded = writeWav (dir.getChildFile ("loop.wav"), 4800, 1, 44100.0);
    const auto empty = writeWav (dir.getChildFile ("tiny.wav"), 3);
    const auto unreadable = dir.getChildFile ("notes.wav");
    unreadable.replaceWithText ("not audio at all, only words");
    const auto folder = dir.getChildFile ("folder.wav");
    folder.createDirectory();
#if ! JUCE_WINDOWS
    // There, and no folder, but no file to open: the loader calls it unreadable.
    const auto fifo = dir.getChildFile ("pipe.wav");
    makeFifo (fifo);
#endif

    struct Case
    {
        const char* what;
        SoundRef ref;
        const char* error;
        const char* playing; // the slot's sample name, "<none>" for an empty slot
    };
    const Case cases[] = {
        { "no sound", { "", "" }, "", "<none>" },
        { "generated", { "Generated", "gen:rain" }, "", "Window Rain" },
        { "unknown generated", { "Generated", "gen:nope" }, "Unknown generated sound", "<none>" },
        { "loaded file", fileRef (loaded), "", "loop" },
        { "missing file", fileRef (dir.getChildFile ("gone.wav")), "File not found: gone.wav", "<none>" },
        { "a folder", fileRef (folder), "File not found: folder.wav", "<none>" },
#if ! JUCE_WINDOWS
        { "a FIFO", fileRef (fifo), "Unsupported or unreadable file", "<none>" },
#endif
        { "relative path", { "User", "Sounds/rain.wav" }, "File not found: rain.wav", "<none>" },
        { "path of another system", { "User", "C:\\Sounds\\hiss.flac" }, "File not found: hiss.flac", "<none>" },
        { "unreadable file", fileRef (unreadable), "Unsupported or unreadable file", "<none>" },
        { "empty file", fileRef (empty), "File is empty", "<none>" },
    };

    ASSERT_EQ (sablewake::generatedSoundName ("rain"), "Window Rain");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SablewakeProcessor p;
        p.selectSound (c.ref);
        EXPECT_EQ (p.currentSound(), c.ref);
        ASSERT_TRUE (waitForLoader());
        EXPECT_FALSE (p.isLoading());
        EXPECT_EQ (p.getErrorText(), c.error);
        EXPECT_EQ (slotName (p), c.playing);
    }

    // A mono file plays the same on both channels, at its own rate, with its overview.
    SablewakeProcessor p;
    p.selectSound (fileRef (loaded));
    ASSERT_TRUE (waitForLoader());
    const auto* sample = slotSample (p);
    ASSERT_NE (sample, nullptr);
    EXPECT_EQ (sample->buffer.getNumChannels(), 2);
    EXPECT_EQ (sample->getNumFrames(), 4800);
    EXPECT_EQ (sample->sampleRate, 44100.0);
    EXPECT_EQ (sample->path, loaded.getFullPathName());
    EXPECT_EQ ((int) sample->overview.size(), vantor::SampleData::overviewBins);
    for (int i = 0; i < sample->getNumFrames(); i += 97)
        EXPECT_EQ (sample->buffer.getSample (0, i), sample->buffer.getSample (1, i));
}

TEST (SoundSelection, WhileAFileLoadsThePreviousSamplePlaysOn)
{
    TempFolder temp;
    const auto file = writeWav (temp.get().getChildFile ("slow.wav"), 4800);

    SablewakeProcessor p;
    const auto* crackle = slotSample (p);
    ASSERT_NE (crackle, nullptr);
    EXPECT_EQ (crackle->name, "Vinyl Crackle");

    LoaderGate gate;
    p.selectSound (fileRef (file));
    EXPECT_TRUE (p.isLoading());
    EXPECT_EQ (p.getErrorText(), "");
    EXPECT_EQ (slotSample (p), crackle);
    pumpMessages (30);
    EXPECT_TRUE (p.isLoading()); // nothing comes back while the job is held

    gate.open();
    ASSERT_TRUE (waitForLoader());
    EXPECT_FALSE (p.isLoading());
    EXPECT_EQ (slotName (p), "slow");
    EXPECT_EQ (gate.threadName, "Corvane Sounds sample loader");
}

TEST (SoundSelection, OverlappingSelectionsInstallOnlyTheLast)
{
    TempFolder temp;
    const auto a = writeWav (temp.get().getChildFile ("a.wav"), 4800);
    const auto b = writeWav (temp.get().getChildFile ("b.wav"), 4800);

    {
        // Re-selecting the sound that is loaded (or failed) starts no new load.
        SablewakeProcessor p;
        LoaderGate gate;
        gate.open();
        p.selectSound (fileRef (a));
        ASSERT_TRUE (waitForLoader());
        const auto* first = slotSample (p);
        const int jobs = gate.started.load();
        p.chooseSound (fileRef (a));
        EXPECT_EQ (p.getUndoHistorySize(), 1); // two equal snapshots are stored once
        EXPECT_FALSE (p.isLoading());
        p.selectSound (fileRef (temp.get().getChildFile ("gone.wav")));
        p.selectSound (fileRef (temp.get().getChildFile ("gone.wav")));
        ASSERT_TRUE (waitForLoader());
        EXPECT_EQ (gate.started.load(), jobs + 1); // only waitForLoader's own job ran
        EXPECT_NE (first, nullptr);
    }

    {
        // A, B, A while all three load: all run, only the last one is installed. Prepared,
        // so that replaced samples wait for audio blocks in the retired list.
        SablewakeProcessor p;
        p.prepareToPlay (48000.0, 64);
        LoaderGate gate;
        for (const auto& f : { a, b, a })
            p.selectSound (fileRef (f));
        gate.open();
        ASSERT_TRUE (waitForLoader());
        EXPECT_GE (gate.started.load(), 3);
        EXPECT_FALSE (p.isLoading());
        EXPECT_EQ (slotName (p), "a");
        // Only the crackle was replaced: B was never installed.
        ASSERT_EQ (p.getSampleSlot().retired.size(), 1u);
        EXPECT_EQ (p.getSampleSlot().retired.front().sample->name, "Vinyl Crackle");
    }

    {
        // A generated sound chosen while a file loads is installed at once; the file's
        // result is dropped.
        SablewakeProcessor p;
        LoaderGate gate;
        p.selectSound (fileRef (a));
        p.selectSound ({ "Generated", "gen:hiss" });
        EXPECT_FALSE (p.isLoading());
        EXPECT_EQ (slotName (p), "Tape Hiss");
        gate.open();
        ASSERT_TRUE (waitForLoader());
        EXPECT_EQ (slotName (p), "Tape Hiss");
        EXPECT_EQ (p.getErrorText(), "");
    }
}

TEST (SoundSelection, DestroyedWhileLoadingInstallsNothing)
{
    TempFolder temp;
    const auto file = writeWav (temp.get().getChildFile ("late.wav"), 48000);

    LoaderGate gate;
    const int liveBefore = vantor::SampleData::liveCount();
    auto p = std::make_unique<SablewakeProcessor>();
    p->selectSound (fileRef (file));

    // A deferred selection from a host thread, pending when the processor goes.
    std::thread host ([&] { p->selectSound ({ "Generated", "gen:white" }); });
    host.join();

    // Destroyed on another thread, as hosts do; the results then find it gone.
    std::thread destroyer ([&] { p.reset(); });
    destroyer.join();

    gate.open();
    EXPECT_TRUE (waitForLoader()); // under ASan, an install into the freed processor fails here
    pumpMessages (20);
    EXPECT_GE (gate.started.load(), 1); // the file was decoded
    // Every sample it had or would have had is gone: its crackle, the decoded file, the
    // deferred white noise. One installed into the dead processor would stay alive.
    EXPECT_EQ (vantor::SampleData::liveCount(), liveBefore);
}

TEST (SoundSelection, GeneratedSoundsAreSharedWhileAnyoneHoldsThem)
{
    auto first = std::make_unique<SablewakeProcessor>();
    SablewakeProcessor second;
    EXPECT_EQ (slotSample (*first), slotSample (second));
    EXPECT_TRUE (sablewake::generatedsoundcache::holds ("crackle"));

    second.selectSound ({ "Generated", "gen:brown" });
    first->selectSound ({ "Generated", "gen:brown" });
    EXPECT_EQ (slotSample (*first), slotSample (second));
    EXPECT_FALSE (sablewake::generatedsoundcache::holds ("nope"));
}

TEST (SoundSelection, DisplayNames)
{
    struct Case { const char* sound; const char* name; };
    for (const auto& c : { Case { "", "No sound" }, Case { "gen:pink", "Pink Noise" }, Case { "gen:nope", "" },
                           Case { "/music/rain 2.wav", "rain 2" }, Case { "/music/take.one.flac", "take.one" },
                           Case { "/music/.hidden", ".hidden" }, Case { "C:\\Sounds\\hiss.mp3", "hiss" } })
        EXPECT_EQ (SablewakeProcessor::soundDisplayName ({ "Any", c.sound }), c.name) << c.sound;
}

TEST (SoundSelection, CategoriesFromTheLibrary)
{
    {
        // No library on disk: nothing fails, and "User" lists nothing.
        TempFolder home;
        ScopedHome scoped (home.get());
        SablewakeProcessor p;
        p.getLibrary().rescan();
        EXPECT_EQ (p.soundCategories(), juce::StringArray ({ "Generated", "User" }));
        EXPECT_TRUE (p.soundsInCategory ("User").empty());
        EXPECT_EQ (p.soundsInCategory ("Generated").size(), 13u);
        EXPECT_EQ (p.getErrorText(), "");
    }

    TempFolder home;
    ScopedHome scoped (home.get());
    const auto root = vantor::userfolders::library (sablewake::thisProduct());
    // A folder named "Uncategorised" shares that category with the files at the top.
    for (const char* path : { "Field/Birds/owl.wav", "loose.wav", "Generated/fake.wav", "User/mine.wav",
                              "Field/Birds/lark.wav", "Rain/rain 10.wav", "Rain/rain 2.wav", "Uncategorised/filed.wav" })
    {
        const auto file = root.getChildFile (path);
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithText ("x"));
    }

    SablewakeProcessor p;
    EXPECT_EQ (p.getLibrary().root(), root);
    p.getLibrary().rescan();
    // Library order is natural order of the full paths, letter case ignored. Nested folders
    // are joined with the system's separator: Field\Birds on Windows.
    const auto birds = juce::String ("Field/Birds").replaceCharacter ('/', juce::File::getSeparatorChar());
    juce::StringArray expected { "Generated", "", "Uncategorised", "Rain", "User" };
    expected.set (1, birds);
    EXPECT_EQ (p.soundCategories(), expected);

    // "Generated" always lists the generated sounds, never a folder of that name.
    const auto generated = p.soundsInCategory ("Generated");
    ASSERT_EQ (generated.size(), sablewake::generatedSounds().size());
    for (size_t i = 0; i < generated.size(); ++i)
        EXPECT_EQ (generated[i], (SoundRef { "Generated", juce::String ("gen:") + sablewake::generatedSounds()[i].id }));

    const auto rain = p.soundsInCategory ("Rain");
    ASSERT_EQ (rain.size(), 2u);
    EXPECT_EQ (rain[0], (SoundRef { "Rain", root.getChildFile ("Rain/rain 2.wav").getFullPathName() }));
    EXPECT_EQ (rain[1].sound, root.getChildFile ("Rain/rain 10.wav").getFullPathName());
    EXPECT_EQ (p.soundsInCategory (birds).size(), 2u);
    EXPECT_EQ (p.soundsInCategory (birds.toLowerCase()).size(), 0u); // categories match exactly
    EXPECT_EQ (p.soundsInCategory ("User").size(), 1u);
    const auto uncategorised = p.soundsInCategory ("Uncategorised");
    ASSERT_EQ (uncategorised.size(), 2u);
    EXPECT_EQ (uncategorised[0].sound, root.getChildFile ("loose.wav").getFullPathName());
    EXPECT_EQ (uncategorised[1].sound, root.getChildFile ("Uncategorised/filed.wav").getFullPathName());
}

TEST (SoundSelection, ProgramsSelectTheirSoundOnTheMessageThreadOrLater)
{
    SablewakeProcessor p;
    p.setCurrentProgram (2);
    EXPECT_EQ (slotName (p), "Window Rain");

    // From a host thread the reference counts at once; the sample follows on the
    // message thread.
    const auto* before = slotSample (p);
    std::thread host ([&] { p.setCurrentProgram (4); });
    host.join();
    EXPECT_EQ (p.currentSound().sound, "gen:hum50");
    EXPECT_EQ (slotSample (p), before);
    ASSERT_TRUE (pumpUntil ([&] { return slotName (p) == sablewake::generatedSoundName ("hum50"); }, 5000));

    // A selection on the message thread after a host thread's one wins over it.
    std::thread host2 ([&] { p.setCurrentProgram (5); });
    host2.join();
    p.selectSound ({ "Generated", "gen:white" });
    pumpMessages (50);
    EXPECT_EQ (p.currentSound().sound, "gen:white");
    EXPECT_EQ (slotName (p), "White Noise");
}

TEST (SoundSelection, RestoredStateSelectsItsSound)
{
    TempFolder temp;
    const auto file = writeWav (temp.get().getChildFile ("kept.wav"), 4800);

    struct Case { juce::String extra; SoundRef expected; const char* error; };
    const Case cases[] = {
        { "<EXTRA category=\"User\" sound=\"" + file.getFullPathName() + "\"/>", fileRef (file), "" },
        { "<EXTRA category=\"Mine\"/>", SablewakeProcessor::defaultSound(), "" },
        { "", SablewakeProcessor::defaultSound(), "" },
        { "<EXTRA category=\"Generated\" sound=\"gen:gone\"/>", { "Generated", "gen:gone" }, "Unknown generated sound" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.extra);
        SablewakeProcessor p;
        p.selectSound ({ "Generated", "gen:hiss" });
        loadState (p, chunkOf ("<PARAMS>" + c.extra + "</PARAMS>"));
        ASSERT_TRUE (waitForLoader());
        EXPECT_EQ (p.currentSound(), c.expected);
        EXPECT_EQ (p.getErrorText(), c.error);
        EXPECT_FALSE (p.isLoading());
    }
}
