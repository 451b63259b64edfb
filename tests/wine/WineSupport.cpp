/*
 * Runs the plug-in's host program two ways, the Linux host directly and the Windows host under
 * Wine, and gives tests helpers to read and compare what they produce. commandFor builds each
 * argument list: the word BUNDLE becomes the bundle path, and file arguments become paths as the
 * target system sees them. run then starts the process, drains its standard output until exit or
 * timeout, and returns the exit code and text. keyValues splits that text into pairs, readWavFile
 * and compare measure how far two renders differ, and pluginChunkOf and writeStateWithSound read
 * and rewrite saved host state files. The Windows side relies on the environment variables that
 * haveWindowsBuild checks.
 */
#include "WineSupport.h"
#include "HostTestSupport.h"
#include "WavFiles.h"
#include <cmath>

namespace drevane::wine
{
namespace
{
juce::String environment (const char* name)
{
    // An unset variable comes back as an empty string, which haveWindowsBuild counts as missing.
    return juce::SystemStats::getEnvironmentVariable (name, {});
}

Run run (const juce::StringArray& command, int timeoutSeconds)
{
    // Run starts with exitCode -1, so the early returns for a failed start or a timeout report -1
    // with only a message in output.
    Run result;
    juce::ChildProcess child;
    // Standard output only: Wine writes its own notices to standard error.
    if (! child.start (command, juce::ChildProcess::wantStdOut))
    {
        result.output = "cannot start " + command.joinIntoString (" ");
        return result;
    }
    juce::MemoryOutputStream out;
    // Deadline in milliseconds on the high-resolution counter; a timeout of 120 seconds puts it
    // 120000 ms from now.
    const auto end = juce::Time::getMillisecondCounterHiRes() + 1000.0 * timeoutSeconds;
    char buffer[4096];
    // Reading comes before the isRunning check, so output still buffered when the child exits is
    // drained; the loop ends only when a read returns nothing and the child has stopped, and it
    // sleeps 5 ms between empty reads rather than spinning.
    for (;;)
    {
        const int n = child.readProcessOutput (buffer, sizeof (buffer));
        if (n > 0)
            out.write (buffer, (size_t) n);
        else if (! child.isRunning())
            break;
        else if (juce::Time::getMillisecondCounterHiRes() > end)
        {
            // Whatever output was gathered so far is dropped; the caller gets exit code -1 and the
            // timeout message.
            child.kill();
            result.output = "timed out: " + command.joinIntoString (" ");
            return result;
        }
        else
            juce::Thread::sleep (5);
    }
    // Read only after the loop has seen the child stop, so the exit code is final.
    result.exitCode = (int) child.getExitCode();
    // Making line ends LF lets Windows output be compared with Linux output line by line.
    result.output = out.toString().replace ("\r\n", "\n");
    return result;
}

// Under Wine the loader named by DREVANE_WINE comes first, so it starts the Windows program. A
// text argument passes through unchanged unless it is exactly BUNDLE, which becomes the given
// bundle path. For Windows, a text argument then a file /tmp/a.wav gives: loader, program, the
// text, Z:\tmp\a.wav.
juce::StringArray commandFor (const juce::String& program, const std::vector<Argument>& arguments,
                              const juce::String& bundle, bool windows)
{
    juce::StringArray command;
    if (windows)
        command.add (environment ("DREVANE_WINE"));
    command.add (program);
    for (const auto& a : arguments)
    {
        // An Argument built from text leaves file as a default File, and that is how the two kinds
        // are told apart.
        if (a.file != juce::File())
            command.add (windows ? windowsPath (a.file) : a.file.getFullPathName());
        else
            command.add (a.text == "BUNDLE" ? bundle : a.text);
    }
    return command;
}
} // namespace

juce::String windowsPath (const juce::File& file)
{
    // Example: /tmp/out.wav becomes Z:\tmp\out.wav.
    return "Z:" + file.getFullPathName().replaceCharacter ('/', '\\');
}

bool haveWindowsBuild (juce::String& missing)
{
    missing.clear();
    // Each variable must be set and must name a file or folder that exists; the names that fail
    // are collected, separated by spaces.
    for (const char* name : { "DREVANE_WINDOWS_BUNDLE", "DREVANE_WINDOWS_HOST", "DREVANE_WINE" })
        if (environment (name).isEmpty() || ! juce::File (environment (name)).exists())
            missing << name << " ";
    // The prefix is added only when something failed, so the result is true exactly when missing
    // stays empty.
    if (missing.isNotEmpty())
        missing = "the Wine stage names the Windows build; missing or not there: " + missing;
    return missing.isEmpty();
}

Run runLinuxHost (const std::vector<Argument>& arguments, int timeoutSeconds)
{
    // DREVANE_HOST_PATH and DREVANE_BUNDLE_PATH are macros fixed at build time; on Linux, paths
    // are passed as they are.
    return run (commandFor (DREVANE_HOST_PATH, arguments, DREVANE_BUNDLE_PATH, false), timeoutSeconds);
}

Run runWindowsHost (const std::vector<Argument>& arguments, int timeoutSeconds)
{
    // The bundle folder goes through windowsPath, so BUNDLE reaches the Windows host as a Z: path.
    return run (commandFor (environment ("DREVANE_WINDOWS_HOST"), arguments,
                            windowsPath (juce::File (environment ("DREVANE_WINDOWS_BUNDLE"))), true),
                timeoutSeconds);
}

std::map<juce::String, juce::String> keyValues (const juce::String& output)
{
    std::map<juce::String, juce::String> values;
    // Only lines containing ": " count. The key is the text before the first ": " and the value is
    // all that follows, so "a: b: c" gives key "a" and value "b: c". A repeated key keeps its last
    // value.
    for (const auto& line : juce::StringArray::fromLines (output))
        if (line.contains (": "))
            values[line.upToFirstOccurrenceOf (": ", false, false)] = line.fromFirstOccurrenceOf (": ", false, false);
    return values;
}

juce::AudioBuffer<float> readWavFile (const juce::File& file)
{
    juce::AudioBuffer<float> audio;
    double rate = 0.0;
    juce::String error;
    // The sample rate and error text are dropped; a failed read gives a buffer with no channels
    // and no samples, which compare flags as a mismatch against any non-empty render.
    if (! drevane::host::readWav (file, rate, audio, error))
        audio.setSize (0, 0);
    return audio;
}

juce::String Difference::describe() const
{
    // The differences are printed with 10 and 12 digits so that very small ones still show.
    return "lengths " + juce::String (lengthA) + " and " + juce::String (lengthB) + ", largest difference "
           + juce::String (maxAbsolute, 10) + ", rms " + juce::String (rms, 12) + ", differing samples "
           + juce::String (differing);
}

Difference compare (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    Difference d;
    d.lengthA = a.getNumSamples();
    d.lengthB = b.getNumSamples();
    // Buffers of different lengths or channel counts are not compared sample by sample.
    // maxAbsolute becomes infinity so any tolerance check on it fails, while rms and differing
    // stay 0.
    if (d.lengthA != d.lengthB || a.getNumChannels() != b.getNumChannels())
    {
        d.maxAbsolute = std::numeric_limits<float>::infinity();
        return d;
    }
    double sum = 0.0;
    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = 0; i < d.lengthA; ++i)
        {
            const float x = a.getSample (c, i), y = b.getSample (c, i);
            const float diff = std::abs (x - y);
            if (! (diff == 0.0f)) // a NaN on either side counts too
                ++d.differing;
            // A NaN difference pins maxAbsolute at infinity, and later samples cannot lower it
            // because max with infinity stays infinity.
            d.maxAbsolute = std::isnan (diff) ? std::numeric_limits<float>::infinity() : std::max (d.maxAbsolute, diff);
            sum += (double) diff * diff;
        }
    // The mean runs over every sample of every channel; jmax keeps the divisor at least 1, so two
    // empty buffers give rms 0 and no division by zero.
    const auto count = (double) juce::jmax (1, d.lengthA * a.getNumChannels());
    d.rms = std::sqrt (sum / count);
    return d;
}

namespace
{
// The result of loadFileAsData is not checked, so what an unreadable file yields depends on
// HostState::fromSaved and the bytes that were read.
drevane::test::HostState stateFromFile (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return drevane::test::HostState::fromSaved (bytes);
}
} // namespace

juce::MemoryBlock pluginChunkOf (const juce::File& hostStateFile)
{
    const auto state = stateFromFile (hostStateFile);
    const auto size = state.chunkSize();
    // Copies the first chunkSize bytes of the component data; a size of 0 or less gives an empty
    // block.
    return size > 0 ? juce::MemoryBlock (state.component.getData(), size) : juce::MemoryBlock();
}

// Reads source, finds the EXTRA child of the plug-in chunk, sets its category and sound
// attributes, puts the chunk back and writes the serialised state. It returns false without
// touching destination when the host state, the chunk or EXTRA is missing; otherwise it returns
// whether the write succeeded.
bool writeStateWithSound (const juce::File& source, const juce::String& category, const juce::String& sound,
                          const juce::File& destination)
{
    auto state = stateFromFile (source);
    auto chunk = state.chunk();
    if (state.host == nullptr || chunk == nullptr)
        return false;
    auto* extra = chunk->getChildByName ("EXTRA");
    if (extra == nullptr)
        return false;
    extra->setAttribute ("category", category);
    extra->setAttribute ("sound", sound);
    // The edited XML is handed back to state before toBytes, so the new attributes reach the bytes
    // that are written.
    state.setChunk (*chunk);
    const auto bytes = state.toBytes();
    return destination.replaceWithData (bytes.getData(), bytes.getSize());
}
} // namespace drevane::wine
