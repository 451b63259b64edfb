// Damaged sound files named by a restored state, through the real bundle as a DAW opens a
// project: the instance never crashes, its output stays finite and bounded, the loader goes
// on serving later loads, and closing it is prompt. Valid files whose metadata JUCE's readers
// would mishandle play as if they had none.
#include "BlockRenderer.h"
#include "DamagedStreams.h"
#include "HostTestSupport.h"
#include "HostileFiles.h"
#include "SignalStats.h"
#include "TestSupport.h"
#include "WavWriter.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
using namespace drevane::test;

// An instance that plays its texture alone at full level (Duck over silence). Its own sound
// (the crackle) plays first, so that a restored file's answer shows as a change of sound.
struct TexturePlayer
{
    TexturePlayer()
    {
        plugin = loadBundle();
        if (plugin == nullptr)
            return;
        setIfPresent (*plugin, "mode", "Duck");
        setIfPresent (*plugin, "texture", "0");
        renderer = std::make_unique<drevane::host::BlockRenderer> (*plugin);
        juce::String error;
        EXPECT_TRUE (renderer->prepare (48000.0, 512, 2, error)) << error;
        EXPECT_GT (playFor (10.0, sounds), 0.0f) << "the instance's own sound plays once it is made";
    }

    // Restores a state naming `sound`, as a DAW opening a project does.
    void restore (const juce::File& sound)
    {
        auto state = HostState::of (*plugin);
        auto chunk = state.chunk();
        if (chunk == nullptr || chunk->getChildByName ("EXTRA") == nullptr)
        {
            ADD_FAILURE() << "no chunk to restore";
            return;
        }
        chunk->getChildByName ("EXTRA")->setAttribute ("category", "User");
        chunk->getChildByName ("EXTRA")->setAttribute ("sound", sound.getFullPathName());
        state.setChunk (*chunk);
        state.restoreInto (*plugin);
    }

    // Renders 0.1 s of silence after letting the message thread run.
    juce::AudioBuffer<float> next()
    {
        pumpMessages (20);
        juce::AudioBuffer<float> silence (2, 4800), out;
        silence.clear();
        renderer->render (silence, out, {});
        return out;
    }

    // Plays for up to `seconds`, stopping early once `done` says so; the loudest peak heard.
    float playFor (double seconds, const std::function<bool (const juce::AudioBuffer<float>&)>& done = {})
    {
        float peak = 0.0f;
        const auto start = juce::Time::getMillisecondCounterHiRes();
        while (juce::Time::getMillisecondCounterHiRes() - start < seconds * 1000.0)
        {
            const auto out = next();
            const auto stats = drevane::host::analyse (out);
            EXPECT_TRUE (stats.allFinite());
            peak = std::max (peak, out.getMagnitude (0, out.getNumSamples()));
            if (done && done (out))
                break;
        }
        return peak;
    }

    static bool sounds (const juce::AudioBuffer<float>& out)
    {
        return out.getRMSLevel (0, 0, out.getNumSamples()) > 0.01;
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<drevane::host::BlockRenderer> renderer;
};

// Nothing a musician could hear (-120 dBFS). Once a sound stops, the filters' state decays
// until float rounding holds it at a value far below that, not always at zero.
constexpr float inaudible = 1.0e-6f;

bool silent (const juce::AudioBuffer<float>& out)
{
    return out.getMagnitude (0, out.getNumSamples()) < inaudible;
}

// A steady sine, not the crackle: loud enough, and a sine's peak is its RMS times the square
// root of two where a crackle's clicks stand far above its RMS.
bool tone (const juce::AudioBuffer<float>& out)
{
    const auto rms = out.getRMSLevel (0, 0, out.getNumSamples());
    return rms > 0.1f && out.getMagnitude (0, 0, out.getNumSamples()) < 1.6f * rms;
}
} // namespace

TEST (HostileSound, DamagedFilesPlayNothingOrBoundedSoundAndNeverHoldTheLoader)
{
    TempFolder temp;
    const auto wide = temp.get().getChildFile ("wide.wav");
    const auto wideBytes = riffFile ({ waveFormat (1, 1441, 44100, 32), { "data", patternBytes (4 * 1441 * 64) } });
    ASSERT_TRUE (wide.replaceWithData (wideBytes.getData(), wideBytes.getSize()));

    // More chunks than JUCE's reader should be made to walk, one system call after another.
    const auto chunks = temp.get().getChildFile ("chunks.wav");
    std::vector<WaveChunk> manyChunks { waveFormat (1, 2, 44100, 16) };
    for (int i = 0; i < 5000; ++i)
        manyChunks.push_back ({ "JUNK", juce::MemoryBlock ("jj", 2) });
    manyChunks.push_back ({ "data", patternBytes (4000) });
    const auto chunksBytes = riffFile (manyChunks);
    ASSERT_TRUE (chunks.replaceWithData (chunksBytes.getData(), chunksBytes.getSize()));

    // A Vorbis codebook libvorbis cannot build: the host died of a division by zero once the
    // loader had read a little of it.
    const auto codebook = temp.get().getChildFile ("codebook.ogg");
    juce::MemoryBlock vorbis;
    ASSERT_TRUE (juce::File (DREVANE_SOURCE_DIR).getChildFile ("tests/fixtures/tone-stereo.ogg").loadFileAsData (vorbis));
    const auto codebookBytes = vorbisWithOverfullCodebook (vorbis);
    ASSERT_GT (codebookBytes.getSize(), 0u);
    ASSERT_TRUE (codebook.replaceWithData (codebookBytes.getData(), codebookBytes.getSize()));

    for (const auto& file : { wide, chunks, codebook })
    {
        SCOPED_TRACE (file.getFileName().toStdString());
        TexturePlayer player;
        ASSERT_NE (player.plugin, nullptr);
        player.restore (file);
        // The sound before it plays on until the loader has answered.
        player.playFor (5.0, silent);
        EXPECT_LT (player.playFor (0.5), inaudible) << "a file that cannot be read plays nothing";

        // The project keeps naming the file, so that it loads once the file is mended.
        const auto chunk = HostState::of (*player.plugin).chunk();
        ASSERT_NE (chunk, nullptr);
        EXPECT_EQ (chunk->getChildByName ("EXTRA")->getStringAttribute ("sound"), file.getFullPathName());
    }

    // Samples far out of range play, bounded: the texture's +24 dBFS limit times its gain,
    // with room for the filters' and the width's overshoot.
    const auto huge = temp.get().getChildFile ("huge.wav");
    std::vector<float> values (2 * 48000, 3.0e38f);
    for (size_t i = 1; i < values.size(); i += 4)
        values[i] = -1.0e10f;
    const auto hugeBytes = riffFile ({ waveFormat (3, 2, 48000, 32), { "data", floatBytes (values) } });
    ASSERT_TRUE (huge.replaceWithData (hugeBytes.getData(), hugeBytes.getSize()));
    {
        TexturePlayer player;
        ASSERT_NE (player.plugin, nullptr);
        const float crackle = player.playFor (0.5);
        ASSERT_LT (crackle, 1.0f) << "the crackle stays below what the file plays";
        player.restore (huge);
        player.playFor (5.0, [] (const juce::AudioBuffer<float>& out) { return out.getMagnitude (0, out.getNumSamples()) > 1.0f; });
        const float peak = player.playFor (0.5);
        EXPECT_GT (peak, 1.0f) << "the file's sound plays";
        EXPECT_LT (peak, 64.0f);
    }

    // The loader is free for the next project's sound.
    const auto sine = temp.get().getChildFile ("tone.wav");
    ASSERT_TRUE (writeWav (sine, sines (2, 48000, 0.5f, 0.06), 48000.0, 16));
    TexturePlayer player;
    ASSERT_NE (player.plugin, nullptr);
    EXPECT_FALSE (tone (player.next())) << "the crackle is no tone";
    player.restore (sine);
    player.playFor (5.0, tone);
    EXPECT_TRUE (tone (player.next())) << "a good file loaded after the damaged ones plays";
}

// Each file carries the same steady sine as a plain WAV, and plays at that WAV's level: cue
// labels in Latin-1, an AIFF's markers and comment in Mac Roman, a tagger's chunk cut short at
// the end of a partial download, and an iXML nested far deeper than JUCE's parser survives.
TEST (HostileSound, FilesWhoseMetadataTheReadersAreNotShownPlayAtTheirLevel)
{
    TempFolder temp;
    const auto sine = sineBytes (48000, 0.5f, 0.06);
    const auto stereo16 = waveFormat (1, 2, 48000, 16);
    auto write = [&temp] (const char* name, const juce::MemoryBlock& bytes)
    {
        const auto file = temp.get().getChildFile (name);
        EXPECT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
        return file;
    };

    WaveChunk cutTag { "id3 ", juce::MemoryBlock ("ID3\x04", 4), 100000 };
    const juce::File files[] = {
        write ("plain.wav", riffFile ({ stereo16, { "data", sine } })),
        write ("latin1.wav", riffFile ({ stereo16, cueTextList ({ { "labl", "D\xe9" "but" }, { "note", "Caf\xe9" } }),
                                         { "data", sine } })),
        write ("macroman.aiff", aiffFile (2, 16, 48000.0, sineBytes (48000, 0.5f, 0.06, true), nullptr, -1,
                                          { aiffMarkers ({ "D\x8e" "but" }), aiffComments ({ "Caf\x8e" }) })),
        write ("cut-tag.wav", riffFile ({ stereo16, { "data", sine }, cutTag })),
        write ("deep.wav", riffFile ({ stereo16, { "iXML", nestedXml (100000, true) }, { "data", sine } })),
    };

    // The level of the texture once the file's sine plays; 0 when it does not.
    auto levelOf = [] (const juce::File& file)
    {
        TexturePlayer player;
        if (player.plugin == nullptr)
            return 0.0f;
        player.restore (file);
        player.playFor (5.0, tone);
        float level = 0.0f;
        for (int i = 0; i < 5; ++i)
        {
            const auto out = player.next();
            if (! tone (out))
                return 0.0f;
            level += out.getRMSLevel (0, 0, out.getNumSamples()) / 5.0f;
        }
        return level;
    };

    const auto plainLevel = levelOf (files[0]);
    ASSERT_GT (plainLevel, 0.1f) << "the plain file's sine plays";
    for (size_t i = 1; i < std::size (files); ++i)
        EXPECT_NEAR (levelOf (files[i]) / plainLevel, 1.0f, 0.05f) << files[i].getFileName() << " plays at the plain file's level";
}
