// The stream the loader's readers read through: it passes the file on, notes a read past the
// end, dries up once the loader thread is asked to stop, so that a decoder busy inside one
// call (a length scan of a long file) returns at once, and shows the readers another
// identifier in place of each hidden chunk's.
#include "vantor/DecoderInputStream.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <vector>

namespace
{
std::unique_ptr<vantor::DecoderInputStream> streamOver (int bytes)
{
    auto data = std::make_unique<juce::MemoryInputStream> (juce::MemoryBlock ((size_t) bytes, true), true);
    return std::make_unique<vantor::DecoderInputStream> (std::move (data));
}

TEST (DecoderInputStream, PassesTheFileOnAndNotesAReadPastItsEnd)
{
    auto stream = streamOver (100);
    char buffer[64];
    EXPECT_EQ (stream->getTotalLength(), 100);
    EXPECT_EQ (stream->read (buffer, 64), 64);
    EXPECT_EQ (stream->read (buffer, 64), 36) << "a short read at the end is still the file's";
    EXPECT_FALSE (stream->wentPastTheEnd());

    EXPECT_EQ (stream->read (buffer, 64), 0);
    EXPECT_TRUE (stream->wentPastTheEnd());

    stream->decodingStarts();
    EXPECT_TRUE (stream->wentPastTheEnd()) << "opening that stays at the end leaves nothing to decode";

    // A reader that scans to the end while it opens, then reads the whole file again from its
    // start, holds the file: reaching the end again is no read past it.
    stream->openingStarts();
    EXPECT_FALSE (stream->wentPastTheEnd()) << "what the checks found is not the reader's";
    ASSERT_TRUE (stream->setPosition (0));
    EXPECT_EQ (stream->read (buffer, 64), 64);
    EXPECT_EQ (stream->read (buffer, 64), 36);
    EXPECT_EQ (stream->read (buffer, 64), 0);
    ASSERT_TRUE (stream->setPosition (0));
    EXPECT_FALSE (stream->wentPastTheEnd());
    EXPECT_EQ (stream->read (buffer, 64), 64);
    EXPECT_EQ (stream->read (buffer, 64), 36);
    stream->decodingStarts();
    EXPECT_FALSE (stream->wentPastTheEnd());

    ASSERT_TRUE (stream->setPosition (10));
    stream->decodingStarts();
    EXPECT_FALSE (stream->isExhausted());
    EXPECT_FALSE (stream->wentPastTheEnd());
    ASSERT_TRUE (stream->setPosition (100));
    EXPECT_TRUE (stream->isExhausted()) << "asking whether anything is left at the end counts too";
    EXPECT_TRUE (stream->wentPastTheEnd());
}

TEST (DecoderInputStream, DriesUpOnceTheLoaderIsAskedToStop)
{
    struct Reader final : juce::Thread
    {
        Reader() : juce::Thread ("stream reader") {}
        void run() override
        {
            auto stream = streamOver (1000);
            char buffer[10];
            before = stream->read (buffer, 10);
            signalThreadShouldExit();
            after = stream->read (buffer, 10);
            exhausted = stream->isExhausted();
        }
        std::atomic<int> before { -1 }, after { -1 };
        std::atomic<bool> exhausted { false };
    } reader;

    reader.startThread();
    ASSERT_TRUE (reader.waitForThreadToExit (10000));
    EXPECT_EQ (reader.before.load(), 10);
    EXPECT_EQ (reader.after.load(), 0);
    EXPECT_TRUE (reader.exhausted.load());
}
// What is read while the checks run is what every later read of those bytes gives, whatever
// the file holds there by then; the file's length is the one it had when the stream was made.
TEST (DecoderInputStream, ShowsEveryLaterReadWhatTheChecksRead)
{
    juce::MemoryBlock file (100, true);
    vantor::DecoderInputStream stream (std::make_unique<juce::MemoryInputStream> (file, false));
    char buffer[100];

    stream.keepWhatIsRead (true);
    ASSERT_TRUE (stream.setPosition (40));
    EXPECT_EQ (stream.read (buffer, 10), 10);
    ASSERT_TRUE (stream.setPosition (90));
    EXPECT_EQ (stream.read (buffer, 50), 10);
    stream.keepWhatIsRead (false);
    EXPECT_EQ (stream.keptBytes(), 20);
    EXPECT_FALSE (stream.keptTooMuch());

    file.fillWith (7);
    ASSERT_TRUE (stream.setPosition (0));
    EXPECT_EQ (stream.read (buffer, 100), 100);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ (buffer[i], (i >= 40 && i < 50) || i >= 90 ? 0 : 7) << "byte " << i;
    EXPECT_EQ (stream.keptBytes(), 20) << "reads after the checks keep nothing";
    EXPECT_EQ (stream.getTotalLength(), 100);
}

// A file cut after the stream was made ends where it was cut, at its first read past the cut
// and at every look at whether anything is left: a reader that asks before it reads stops too.
TEST (DecoderInputStream, AFileCutSinceItOpenedEndsWhereItWasCut)
{
    struct CutFile final : juce::InputStream
    {
        juce::int64 size = 100, position = 0;
        juce::int64 getTotalLength() override { return size; }
        bool isExhausted() override { return position >= size; }
        juce::int64 getPosition() override { return position; }
        bool setPosition (juce::int64 p) override { position = p; return true; }
        int read (void* dest, int n) override
        {
            const auto count = (int) juce::jlimit ((juce::int64) 0, (juce::int64) n, size - position);
            std::fill_n (static_cast<char*> (dest), count, 'a');
            position += count;
            return count;
        }
    };
    auto file = std::make_unique<CutFile>();
    auto* cut = file.get();
    vantor::DecoderInputStream stream (std::move (file));
    char buffer[100];
    stream.keepWhatIsRead (true);
    EXPECT_EQ (stream.read (buffer, 20), 20);
    stream.keepWhatIsRead (false);

    cut->size = 50;
    stream.openingStarts();
    ASSERT_TRUE (stream.setPosition (0));
    stream.decodingStarts();
    EXPECT_EQ (stream.read (buffer, 100), 50) << "what was kept, then what the file still holds";
    EXPECT_TRUE (stream.isExhausted());
    EXPECT_EQ (stream.read (buffer, 100), 0);
    EXPECT_TRUE (stream.wentPastTheEnd());
    ASSERT_TRUE (stream.setPosition (10));
    EXPECT_FALSE (stream.isExhausted()) << "a kept byte is still there";
    EXPECT_EQ (stream.getTotalLength(), 100) << "the length the checks judged";
}

TEST (DecoderInputStream, KeepsNoMoreThanItsBound)
{
    juce::MemoryBlock file (1000, true);
    vantor::DecoderInputStream stream (std::make_unique<juce::MemoryInputStream> (file, false), {}, 300);
    char buffer[200];
    stream.keepWhatIsRead (true);
    EXPECT_EQ (stream.read (buffer, 200), 200);
    EXPECT_FALSE (stream.keptTooMuch());
    EXPECT_EQ (stream.read (buffer, 200), 200) << "the file is still read";
    EXPECT_TRUE (stream.keptTooMuch());
    EXPECT_EQ (stream.keptBytes(), 200);
}

// Every read that touches a hidden identifier, whole or in part, from any position, gives the
// stand-in's bytes there and the file's everywhere else.
TEST (DecoderInputStream, ShowsTheStandInWhereverAReadTouchesAHiddenIdentifier)
{
    juce::MemoryBlock file (100);
    for (int i = 0; i < 100; ++i)
        file[i] = (char) i;
    const std::vector<juce::int64> hidden { 0, 10, 50, 96 };
    std::vector<char> expected (static_cast<const char*> (file.getData()), static_cast<const char*> (file.getData()) + 100);
    for (const auto at : hidden)
        std::copy (std::begin (vantor::DecoderInputStream::hiddenChunkId), std::end (vantor::DecoderInputStream::hiddenChunkId),
                   expected.begin() + at);

    for (int piece = 1; piece <= 13; ++piece)
        for (int start = 0; start < 14; ++start)
        {
            vantor::DecoderInputStream stream (std::make_unique<juce::MemoryInputStream> (file, false), hidden);
            ASSERT_TRUE (stream.setPosition (start));
            std::vector<char> got ((size_t) start);
            char buffer[16];
            for (int n; (n = stream.read (buffer, piece)) > 0;)
                got.insert (got.end(), buffer, buffer + n);
            std::copy (expected.begin(), expected.begin() + start, got.begin());
            ASSERT_EQ (got, expected) << "pieces of " << piece << " from " << start;
        }
}
} // namespace
