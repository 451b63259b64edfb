/*
 * Checks the processor's saved state chunk: its byte layout (magic word, little-endian length
 * word, XML text, closing zero byte), the fixed order of its children and a byte-exact round trip.
 * Further tests feed it chunks that must be rejected without any change, looser variants that are
 * accepted, and chunks with parts missing that fall back to defaults. Others restore on a host
 * thread, and run saves, restores and program changes on a host thread while audio is processed
 * and the message thread records undo snapshots. makeDistinct moves settings off their defaults
 * and expectDistinct checks that every one of them is still there.
 */
#include "HostileFiles.h"
#include "StateHelpers.h"
#include <gtest/gtest.h>
#include <atomic>
#include <cmath>
#include <thread>

using namespace drevane::test;

namespace
{
// A processor moved away from every default the state knows about.
void makeDistinct (sablewake::SablewakeProcessor& p)
{
    p.setCurrentProgram (3); // "Cassette Air", with the generated hiss
    setPlain (p, "rise", 250.0f);
    p.setRandomAmount (0.6f);
    // Looked up by id through indexOf, so the test does not depend on where "lp" sits in the vary
    // list.
    p.vary().setRange (p.vary().indexOf ("lp"), 0.25f);
    p.vary().rateIndex = 6;
}

void expectDistinct (sablewake::SablewakeProcessor& p, const char* label)
{
    // Checks each setting makeDistinct moved, plus "envelope" at 0. "rise" gets a tolerance
    // because it is stored through the parameter's 0..1 range, so a little rounding can creep in.
    EXPECT_NEAR (plainOf (p, "rise"), 250.0f, 1e-2f) << label;
    EXPECT_EQ (plainOf (p, "envelope"), 0.0f) << label;
    EXPECT_EQ (p.getCurrentProgram(), 3) << label;
    EXPECT_EQ (p.getCurrentPresetName(), "Cassette Air") << label;
    EXPECT_EQ (p.getRandomAmount(), 0.6f) << label;
    EXPECT_EQ (p.currentSound().sound, "gen:hiss") << label;
    EXPECT_EQ (p.vary().getRange (p.vary().indexOf ("lp")), 0.25f) << label;
    EXPECT_EQ (p.vary().rateIndex.load(), 6) << label;
}

// The chunk is taken by value, so only this copy is changed and the caller's block stays as it
// was.
juce::MemoryBlock withByte (juce::MemoryBlock chunk, size_t index, juce::uint8 value)
{
    static_cast<juce::uint8*> (chunk.getData())[index] = value;
    return chunk;
}

// Writes the length low byte first into bytes 4..7, the layout ChunkLayout checks. For example,
// 0x80000005 becomes 05 00 00 80.
juce::MemoryBlock withLengthWord (juce::MemoryBlock chunk, juce::uint32 length)
{
    auto* bytes = static_cast<juce::uint8*> (chunk.getData());
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = (juce::uint8) (length >> (8 * i));
    return chunk;
}
} // namespace

TEST (State, ChunkLayout)
{
    sablewake::SablewakeProcessor p;
    makeDistinct (p);
    const auto chunk = saveState (p);
    const auto* bytes = static_cast<const juce::uint8*> (chunk.getData());

    // At least the 8-byte header and the closing zero byte, with some text between them.
    ASSERT_GT (chunk.getSize(), 9u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) bytes, 4), "VC2!");
    // The length word counts only the XML text: the total size minus 8 header bytes and 1 trailing
    // zero. A 100-byte chunk therefore carries 91.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) chunk.getSize() - 9);
    EXPECT_EQ (bytes[chunk.getSize() - 1], 0);

    const auto text = chunkText (chunk);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The XML is written on a single line, with no line breaks.
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PARAMS");
    EXPECT_EQ (xml->getIntAttribute ("preset", -1), 3);
    EXPECT_EQ (xml->getStringAttribute ("presetName"), "Cassette Air");
    // The float 0.6 is stored as its exact double value, so it is compared as (double) 0.6f and
    // not as 0.6.
    EXPECT_EQ (xml->getDoubleAttribute ("randomAmount"), (double) 0.6f);
}

TEST (State, ChildrenComeAsParamsThenExtraThenVary)
{
    // A chunk with its children in another order is written back in the fixed one.
    const auto scrambled = chunkOf ("<PARAMS><VARY rise=\"0.2\"/><EXTRA category=\"Generated\" sound=\"gen:rain\"/>"
                                    "<PARAM id=\"fall\" value=\"500\"/></PARAMS>");
    sablewake::SablewakeProcessor p;
    loadState (p, scrambled);

    auto xml = juce::parseXML (chunkText (saveState (p)));
    ASSERT_NE (xml, nullptr);
    juce::StringArray tags;
    for (auto* child : xml->getChildIterator())
        tags.add (child->getTagName());

    // One PARAM per parameter, then exactly one EXTRA and one VARY. The values read from the
    // scrambled chunk are checked below to show they were taken in, not only reordered.
    ASSERT_EQ (tags.size(), sablewake::SablewakeProcessor::numParameters + 2);
    for (int i = 0; i < sablewake::SablewakeProcessor::numParameters; ++i)
        EXPECT_EQ (tags[i], "PARAM") << i;
    EXPECT_EQ (tags[tags.size() - 2], "EXTRA");
    EXPECT_EQ (tags[tags.size() - 1], "VARY");
    EXPECT_EQ (xml->getChildByName ("EXTRA")->getStringAttribute ("sound"), "gen:rain");
    EXPECT_FLOAT_EQ ((float) xml->getChildByName ("VARY")->getDoubleAttribute ("rise"), 0.2f);
}

TEST (State, SaveLoadSaveGivesIdenticalBytes)
{
    sablewake::SablewakeProcessor a;
    makeDistinct (a);
    setPlain (a, "width", 37.0f);
    const auto first = saveState (a);

    sablewake::SablewakeProcessor b;
    loadState (b, first);
    expectDistinct (b, "restored");
    EXPECT_NEAR (plainOf (b, "width"), 37.0f, 1e-3f);
    // Whole-block equality: the restored processor writes the same bytes, including the length
    // word and the exact text of the numbers.
    EXPECT_EQ (saveState (b), first);
}

TEST (State, RejectedChunksChangeNothing)
{
    sablewake::SablewakeProcessor other;
    setPlain (other, "rise", 3.0f);
    const auto good = saveState (other);
    const auto size = good.getSize();

    struct Case { const char* name; juce::MemoryBlock chunk; };
    const Case cases[] = {
        { "short", juce::MemoryBlock (good.getData(), 6) },
        { "exactly 8 bytes", juce::MemoryBlock (good.getData(), 8) },
        { "wrong magic", withByte (good, 0, 'X') },
        { "magic reversed", [&] {
              // The magic's bytes in the reverse order, which must not be accepted as the
              // little-endian word.
              auto c = withByte (good, 0, 0x21);
              c = withByte (c, 1, 0x32);
              c = withByte (c, 2, 0x43);
              return withByte (c, 3, 0x56);
          }() },
        { "zero length", withLengthWord (good, 0) },
        { "top-bit length", withLengthWord (good, 0x80000000u | (juce::uint32) (size - 9)) },
        { "bad tag", chunkOf ("<PARAMETERS><PARAM id=\"rise\" value=\"3\"/></PARAMETERS>") },
        { "not XML", framedStateChunk ("<PARAMS <<<", 12, false) },
    };

    sablewake::SablewakeProcessor p;
    makeDistinct (p);
    // Restoring its own state posts a deferred history reset. Waiting for it leaves exactly one
    // entry, so the final size check shows that no rejected chunk posted another reset.
    loadState (p, saveState (p));
    ASSERT_TRUE (waitForHistory (p));
    const auto before = saveState (p);
    p.dispatchPendingMessages(); // the reset's own change message, before anyone listens

    ChangeCounter changes (p);
    for (const auto& c : cases)
    {
        // Each rejected chunk is checked straight away, so a case that changed something is named
        // in the failure.
        loadState (p, c.chunk);
        expectDistinct (p, c.name);
    }
    // A null pointer with a non-zero size must also be rejected.
    p.setStateInformation (nullptr, (int) size);

    // Gives any change message or deferred reset a chance to run before counting.
    pumpMessages (50);
    EXPECT_EQ (changes.count, 0);
    EXPECT_EQ (p.getUndoHistorySize(), 1);
    // Byte equality shows that nothing the state holds moved, not only the settings expectDistinct
    // checks.
    EXPECT_EQ (saveState (p), before);
}

TEST (State, AcceptedVariantsOfTheChunk)
{
    sablewake::SablewakeProcessor p;

    // The root tag in another letter case is accepted; the live tree keeps its type.
    loadState (p, chunkOf ("<params><PARAM id=\"rise\" value=\"77\"/></params>"));
    EXPECT_NEAR (plainOf (p, "rise"), 77.0f, 1e-3f);
    EXPECT_EQ (p.parameters().state.getType().toString(), "PARAMS");

    // A length word beyond the data reads only what is there.
    setPlain (p, "rise", 5.0f);
    auto chunk = chunkOf ("<PARAMS><PARAM id=\"rise\" value=\"123\"/></PARAMS>");
    // Byte 7 is the top byte of the little-endian length word. 0x7f makes the length far larger
    // than the data while leaving its top bit clear, unlike the "top-bit length" case that is
    // rejected.
    static_cast<juce::uint8*> (chunk.getData())[7] = 0x7f;
    loadState (p, chunk);
    EXPECT_NEAR (plainOf (p, "rise"), 123.0f, 1e-3f);

    // Text content and values that are not numbers do no harm: those parameters keep
    // their values.
    setPlain (p, "fall", 640.0f);
    setPlain (p, "sens", 3.0f);
    loadState (p, chunkOf ("<PARAMS>stray text<PARAM id=\"fall\" value=\"nan\"/>"
                           "<PARAM id=\"sens\" value=\"-inf\"/><PARAM id=\"hp\" value=\"250\"/></PARAMS>"));
    // "nan" and "-inf" are ignored and the values set just before stay, while the valid "hp" in
    // the same chunk is still applied.
    EXPECT_NEAR (plainOf (p, "fall"), 640.0f, 1e-2f);
    EXPECT_NEAR (plainOf (p, "sens"), 3.0f, 1e-4f);
    EXPECT_NEAR (plainOf (p, "hp"), 250.0f, 1e-2f);
}

TEST (State, AbsentPartsTakeDefaults)
{
    sablewake::SablewakeProcessor p;
    makeDistinct (p);
    setPlain (p, "width", 20.0f);

    // Only one PARAM: every other part of the chunk is absent.
    loadState (p, chunkOf ("<PARAMS><PARAM id=\"fall\" value=\"500\"/></PARAMS>"));
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getCurrentPresetName(), "Init");
    EXPECT_EQ (p.getRandomAmount(), 0.3f);
    EXPECT_EQ (p.currentSound(), sablewake::SablewakeProcessor::defaultSound());
    EXPECT_EQ (p.vary().activeCount.load(), 0);
    // The vary rate falls back to 13, replacing the 6 that makeDistinct set.
    EXPECT_EQ (p.vary().rateIndex.load(), 13);
    EXPECT_NEAR (plainOf (p, "fall"), 500.0f, 1e-2f);
    EXPECT_NEAR (plainOf (p, "width"), 20.0f, 1e-3f); // no "PARAM" child: value kept

    auto xml = juce::parseXML (chunkText (saveState (p)));
    ASSERT_NE (xml, nullptr);
    // The float 0.3 as a double (0.30000001192092896), in JUCE's text for it.
    EXPECT_EQ (xml->getStringAttribute ("randomAmount"), juce::var (0.30000001192092896).toString());
    EXPECT_NE (xml->getStringAttribute ("randomAmount"), "0.3");

    // A stored amount is kept as written; one outside 0..1 is brought inside.
    struct Case { const char* stored; double kept; };
    for (const auto& c : { Case { "0.7", 0.7 }, Case { "4", 1.0 }, Case { "-1", 0.0 }, Case { "nan", (double) 0.3f } })
    {
        // A chunk holding only the root with its amount. The written text is compared with JUCE's
        // text for the expected double: "4" clamps to 1, "-1" to 0, and "nan" falls back to the
        // float default 0.3.
        loadState (p, chunkOf (juce::String ("<PARAMS randomAmount=\"") + c.stored + "\"/>"));
        EXPECT_EQ (juce::parseXML (chunkText (saveState (p)))->getStringAttribute ("randomAmount"),
                   juce::var (c.kept).toString()) << c.stored;
    }
}

TEST (State, RestoreOnAHostThreadRecordsTheSoundAtOnce)
{
    sablewake::SablewakeProcessor source;
    source.setCurrentProgram (6); // "Storm Under", generated downpour
    const auto chunk = saveState (source);

    sablewake::SablewakeProcessor p;
    // Joined before any message is pumped, so everything checked next happened on the host thread
    // alone.
    std::thread host ([&] { loadState (p, chunk); });
    host.join();

    // Before the message thread has run: the reference is there, the history is not.
    EXPECT_EQ (p.currentSound().sound, "gen:downpour");
    EXPECT_EQ (p.getCurrentProgram(), 6);
    EXPECT_EQ (p.getUndoHistorySize(), 0);
    // The saved chunk already matches the source before the deferred reset runs.
    EXPECT_EQ (saveState (p), chunk);

    ASSERT_TRUE (waitForHistory (p));
    EXPECT_EQ (p.currentSound().sound, "gen:downpour");
    EXPECT_EQ (saveState (p), chunk);
}

TEST (State, SaveRestoreAndProgramsRaceNeitherAudioNorMessageThread)
{
    sablewake::SablewakeProcessor p;
    p.setRateAndBufferSizeDetails (48000.0, 64);
    p.prepareToPlay (48000.0, 64);
    // A vary range is set, so the restores below also change vary state while audio runs.
    p.vary().setRange (p.vary().indexOf ("rise"), 0.3f);

    sablewake::SablewakeProcessor other;
    other.setCurrentProgram (7);
    other.vary().setRange (other.vary().indexOf ("width"), 0.2f);
    const juce::MemoryBlock chunks[] = { saveState (p), saveState (other),
                                         chunkOf ("<PARAMS preset=\"12\"><PARAM id=\"hp\" value=\"500\"/></PARAMS>") };

    std::atomic<bool> stop { false }, hostDone { false };
    std::atomic<int> nonFinite { 0 };

    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;
        while (! stop.load())
        {
            buffer.clear();
            p.processBlock (buffer, midi);
            // Reads the parameters that the chunks and programs change, counting any non-finite
            // value the audio thread sees.
            for (auto* id : { "rise", "width", "hp" })
                if (! std::isfinite (p.valuePointer (id)->load()))
                    ++nonFinite;
        }
    });

    std::thread host ([&] {
        for (int round = 0; round < 1000; ++round)
        {
            juce::MemoryBlock saved;
            p.getStateInformation (saved);
            // Rounds with round % 3 == 0 restore what was just saved. The others load other's
            // chunk or the hand-written one.
            if (round % 3 == 0)
                p.setStateInformation (saved.getData(), (int) saved.getSize());
            else
                loadState (p, chunks[round % 3]);
            // Cycles through programs 0..8 so that program changes overlap the restores.
            p.setCurrentProgram (round % 9);
            juce::ignoreUnused (p.getCurrentProgram(), p.getCurrentPresetName());
        }
        hostDone.store (true);
    });

    // Meanwhile the message thread runs the deferred history resets and sound selections,
    // records snapshots and moves the random amount. (It makes no parameter gestures: JUCE
    // checks in debug builds that one parameter's gestures never overlap.)
    int step = 0;
    ASSERT_TRUE (pumpUntil ([&] {
        // One action per pump, taking four pumps to go through all of them, until the host thread
        // is done; the 120-second limit makes a hang fail instead of blocking.
        switch (step++ % 4)
        {
            case 0: p.pushUndoSnapshot(); break;
            case 1: juce::ignoreUnused (p.canUndo(), p.canRedo()); break;
            case 2: p.setRandomAmount ((float) (step % 10) / 10.0f); break;
            default: juce::ignoreUnused (p.captureSnapshot(), p.getCurrentPresetName()); break;
        }
        return hostDone.load();
    }, 120000));

    host.join();
    // The audio thread is stopped only after the host thread has finished, so every restore
    // overlapped processing.
    stop.store (true);
    audio.join();
    // Runs the history resets and sound selections that the last restores deferred.
    pumpMessages (20);

    EXPECT_EQ (nonFinite.load(), 0);
    EXPECT_TRUE (juce::isPositiveAndBelow (p.getCurrentProgram(), p.getNumPrograms()));
    EXPECT_LE (p.getUndoHistorySize(), vantor::BaseProcessor::maxUndoEntries);

    // What is left is a sound state: it survives a round trip byte for byte.
    const auto last = saveState (p);
    sablewake::SablewakeProcessor copy;
    loadState (copy, last);
    // Text is compared rather than bytes. A match shows that whatever the race left parses and
    // writes back the same.
    EXPECT_EQ (chunkText (saveState (copy)), chunkText (last));
}
