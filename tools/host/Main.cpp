// drevane-host: loads the bundle the way a DAW does and reports or renders through it.
#include "BlockRenderer.h"
#include "DemoSignal.h"
#include "EditorCapture.h"
#include "InstanceReport.h"
#include "ModuleInspector.h"
#include "PluginHost.h"
#include "RealTimePlayer.h"
#include "SignalStats.h"
#include "WavFiles.h"
#include <algorithm>
#include <iostream>
#include <vector>

namespace
{
using namespace drevane::host;

// Printed after any argument error and whenever the command or its bundle is missing, with exit
// code 2.
const char* usage =
    "usage:\n"
    "  drevane-host info BUNDLE\n"
    "  drevane-host render BUNDLE --out FILE [--in FILE | --demo] [--seconds S] [--rate HZ]\n"
    "               [--block N] [--zero-blocks] [--state-in FILE] [--program N] [--set ID=VALUE ...]\n"
    "               [--state-out FILE] [--settle S]\n"
    "  drevane-host bench BUNDLE [--seconds S] [--block N] [--runs N]\n"
    "  drevane-host signal --out FILE [--seconds S] [--rate HZ]\n"
    "  drevane-host editor BUNDLE [--size default|largest|WxH] [--play] [--hold FOLDER] --png FILE\n"
    "\n"
    "render: the demo signal (default, 8 s at 48000 Hz) or a WAV file through the plug-in,\n"
    "  written as 32-bit float stereo WAV. --block 0 sends a 0-sample block between blocks\n"
    "  of 512, like --zero-blocks. --set takes the parameter's string ID (\"texture\", matched\n"
    "  through the VST3 ID it hashes to), its VST3 ID or its name, and a value in the\n"
    "  parameter's own units or texts (\"-60\", \"Duck\", \"off\"). --state-in restores a state\n"
    "  saved by --state-out first, then --program, then each --set; --state-out saves the state\n"
    "  the render starts from (the host's state file: the plug-in's chunk in JUCE's wrapping).\n"
    "  --settle gives the plug-in S seconds (default 0.5) after the state and after the program\n"
    "  to finish them, a restored sound's loading among it, before the render starts.\n"
    "bench: renders the demo signal (default 10 s at 48000 Hz in blocks of 512) through the\n"
    "  plug-in several times and prints the cost per stereo frame of the fastest run.\n"
    "signal: writes the demo signal itself.\n"
    "editor: opens the plug-in's editor in a host window (needs an X server), resizes the\n"
    "  window as asked (the plug-in's size check has the last word), prints the size and\n"
    "  writes what the plug-in's window shows as a PNG. --play runs an audio thread that\n"
    "  processes the demo signal in real time (512-sample blocks at 48000 Hz) while the\n"
    "  editor is open, and waits 2.5 s more so the live displays fill before the picture.\n"
    "  --hold keeps the editor open for someone else to drive: once the PNG is written it\n"
    "  writes FOLDER/ready (\"window ID\", the host window's X window, and \"size W H\"), runs\n"
    "  until FOLDER/close exists (at most 10 minutes) and then writes the plug-in's saved\n"
    "  state, as the host saves it, to FOLDER/state. Meanwhile, whenever FOLDER/grab appears,\n"
    "  it writes the whole screen (menus that pop up over the editor too) to FOLDER/screen.png\n"
    "  and then removes FOLDER/grab.\n";

// The command line after the program name, consumed front to back by the subcommands.
struct Arguments
{
    juce::StringArray words;
    int next = 0;

    bool more() const { return next < words.size(); }
    // Past the end this gives an empty String, so a flag left without its value fails in
    // parseNumber or yields an empty path.
    juce::String take() { return more() ? words[next++] : juce::String(); }
};

// Reports what the module file declares first, then what the loaded instance says about itself.
// Either failing gives exit code 1.
int info (Arguments& args)
{
    // The path is resolved against the working directory; an absolute path stands as it is.
    const juce::File bundle = juce::File::getCurrentWorkingDirectory().getChildFile (args.take());
    ModuleReport report;
    juce::String error;
    if (! inspectModule (bundle, report, error))
    {
        std::cerr << error << "\n";
        return 1;
    }
    std::cout << "bundle: " << bundle.getFullPathName() << "\n" << formatModuleReport (report);

    // The rate and block size only serve the loading here, since nothing is rendered.
    auto plugin = loadPlugin (bundle.getFullPathName(), 48000.0, 512, error);
    if (plugin == nullptr)
    {
        std::cerr << error << "\n";
        return 1;
    }
    std::cout << formatInstanceReport (*plugin);
    return 0;
}

// Reads a whole file into memory and turns a failure into a message naming the file.
bool readBytes (const juce::File& file, juce::MemoryBlock& bytes, juce::String& error)
{
    if (! file.loadFileAsData (bytes))
    {
        error = "cannot read " + file.getFullPathName();
        return false;
    }
    return true;
}

bool writeBytes (const juce::File& file, const juce::MemoryBlock& bytes, juce::String& error)
{
    // Parent folders are made first so an output path into a new folder works; if that fails, the
    // write below reports it.
    file.getParentDirectory().createDirectory();
    if (! file.replaceWithData (bytes.getData(), bytes.getSize()))
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }
    return true;
}

// The plug-in finishes a program change or a restored sound on its own message thread: on
// Linux its own thread, on Windows the host's, whose messages must then be run. Either way an
// offline render must give it a moment before it starts.
void letThePluginSettle (double seconds)
{
    // Seconds become whole milliseconds by truncation: the default 0.5 gives 500 ms of message
    // pumping.
    pumpHostMessages ((int) (seconds * 1000.0));
}

// Accepts only text made of digits, sign, point and exponent characters, so "48k" or "1,5" is
// refused while "4.8e4" gives 48000.
bool parseNumber (const juce::String& text, double& value)
{
    const auto t = text.trim();
    if (t.isEmpty() || ! t.containsOnly ("0123456789.-+eE"))
        return false;
    value = t.getDoubleValue();
    return true;
}

// Parses the options, prepares the input, loads the plug-in, applies state, program and parameter
// sets in that order, optionally saves the state, renders offline, prints statistics and writes
// the WAV. Runtime failures return 1; option errors throw and end in main's usage text.
int render (Arguments& args)
{
    const juce::File bundle = juce::File::getCurrentWorkingDirectory().getChildFile (args.take());
    juce::File inFile, outFile, stateIn, stateOut;
    // A rate of 0 means no --rate was given.
    double seconds = 8.0, rate = 0.0, settle = 0.5;
    // -1 leaves the plug-in's program alone.
    int program = -1;
    RenderOptions options;
    // Values by key; setOrder keeps the keys in the order given. A repeated key ("--set a=1 --set
    // a=2") appears twice in setOrder but maps to 2, so it is applied twice with the last value.
    juce::StringPairArray sets;
    juce::StringArray setOrder;

    while (args.more())
    {
        const auto flag = args.take();
        double number = 0.0;
        // A missing or non-numeric value throws, which main turns into the message followed by the
        // usage text.
        auto needNumber = [&] {
            if (! parseNumber (args.take(), number))
                throw std::invalid_argument ((flag + " needs a number").toStdString());
        };
        // Options are applied in order, so for the input the last of --in and --demo wins.
        if (flag == "--in")            inFile = juce::File::getCurrentWorkingDirectory().getChildFile (args.take());
        else if (flag == "--out")      outFile = juce::File::getCurrentWorkingDirectory().getChildFile (args.take());
        else if (flag == "--demo")     inFile = juce::File();
        else if (flag == "--seconds")  { needNumber(); seconds = number; }
        else if (flag == "--rate")     { needNumber(); rate = number; }
        else if (flag == "--block")    { needNumber(); options.blockSize = (int) number; }
        else if (flag == "--zero-blocks") options.zeroBlocks = true;
        else if (flag == "--program")  { needNumber(); program = (int) number; }
        else if (flag == "--settle")   { needNumber(); settle = number; }
        else if (flag == "--state-in") stateIn = juce::File::getCurrentWorkingDirectory().getChildFile (args.take());
        else if (flag == "--state-out") stateOut = juce::File::getCurrentWorkingDirectory().getChildFile (args.take());
        else if (flag == "--set")
        {
            const auto pair = args.take();
            if (! pair.contains ("="))
                throw std::invalid_argument ("--set needs ID=VALUE");
            // Split at the first '=', so a value may contain '=': "mix=a=b" sets "mix" to "a=b".
            setOrder.add (pair.upToFirstOccurrenceOf ("=", false, false).trim());
            sets.set (setOrder[setOrder.size() - 1], pair.fromFirstOccurrenceOf ("=", false, false).trim());
        }
        else
            throw std::invalid_argument (("unknown option " + flag).toStdString());
    }

    // A default-constructed File means the flag was never given.
    if (outFile == juce::File())
        throw std::invalid_argument ("render needs --out FILE");
    // The comparisons are written negated so that anything not inside the range is refused.
    if (! (seconds > 0.0 && seconds <= maxInputSeconds))
        throw std::invalid_argument ("--seconds must be above 0 and at most 600");
    // 0 stays allowed because it means "not given".
    if (rate != 0.0 && ! (rate >= 8000.0 && rate <= 384000.0))
        throw std::invalid_argument ("--rate must be between 8000 and 384000");
    if (! (settle >= 0.0 && settle <= 60.0))
        throw std::invalid_argument ("--settle must be between 0 and 60");
    if (options.blockSize < 0 || options.blockSize > 65536)
        throw std::invalid_argument ("--block must be between 0 and 65536");
    // Block 0 is shorthand for 512-sample blocks with 0-sample blocks between them, as the usage
    // text says.
    if (options.blockSize == 0)
    {
        options.blockSize = 512;
        options.zeroBlocks = true;
    }

    juce::String error;
    juce::AudioBuffer<float> input;
    // --seconds only shapes the demo signal; a WAV file is used at its own length.
    if (inFile != juce::File())
    {
        if (! readWav (inFile, rate, input, error))
        {
            std::cerr << error << "\n";
            return 1;
        }
    }
    else
    {
        if (rate == 0.0)
            rate = 48000.0;
        input = makeDemoSignal (rate, seconds);
    }

    // The plug-in is loaded only after the input, with the rate as it stands then and the block
    // size after the 0-to-512 rewrite.
    auto plugin = loadPlugin (bundle.getFullPathName(), rate, options.blockSize, error);
    if (plugin == nullptr)
    {
        std::cerr << error << "\n";
        return 1;
    }

    // State comes first, then the program, then each --set, so each later step overrides the
    // earlier one where they touch the same values.
    if (stateIn != juce::File())
    {
        juce::MemoryBlock state;
        if (! readBytes (stateIn, state, error))
        {
            std::cerr << error << "\n";
            return 1;
        }
        // The plug-in gets a moment afterwards because it may finish restoring, a sound's loading
        // among it, on its message thread.
        plugin->setStateInformation (state.getData(), (int) state.getSize());
        letThePluginSettle (settle);
        std::cout << "state: " << stateIn.getFullPathName() << "\n";
    }
    if (program >= 0)
    {
        // With 3 programs only 0 to 2 are valid; 3 ends here with exit code 1.
        if (program >= plugin->getNumPrograms())
        {
            std::cerr << "program " << program << " out of range (" << plugin->getNumPrograms() << " programs)\n";
            return 1;
        }
        plugin->setCurrentProgram (program);
        letThePluginSettle (settle);
        std::cout << "program: " << program << " " << plugin->getProgramName (program) << "\n";
    }
    // Keys are applied in the order they were given, not in the map's order.
    for (const auto& key : setOrder)
    {
        if (! setParameterFromText (*plugin, key, sets[key]))
        {
            std::cerr << "no parameter " << key << "\n";
            return 1;
        }
        // The parameter is looked up again to print its name and the value as the plug-in now
        // shows it.
        auto* p = findParameter (*plugin, key);
        std::cout << "set: " << p->getName (1024) << " = " << p->getText (p->getValue(), 1024) << "\n";
    }

    // Saved after every change above and before rendering, so the file holds the state the render
    // starts from.
    if (stateOut != juce::File())
    {
        juce::MemoryBlock state;
        plugin->getStateInformation (state);
        if (! writeBytes (stateOut, state, error))
        {
            std::cerr << error << "\n";
            return 1;
        }
    }

    // Prepared with the input's own channel count, whether from the WAV or from the demo signal.
    BlockRenderer renderer (*plugin);
    if (! renderer.prepare (rate, options.blockSize, input.getNumChannels(), error))
    {
        std::cerr << error << "\n";
        return 1;
    }
    juce::AudioBuffer<float> output;
    renderer.render (input, output, options);
    // Released before the statistics and the file write, which no longer need the plug-in.
    renderer.release();

    std::cout << "input: " << (inFile == juce::File() ? juce::String ("demo signal") : inFile.getFullPathName())
              << ", " << input.getNumChannels() << " ch\n"
              << "rate: " << rate << "\n"
              << "block: " << options.blockSize << (options.zeroBlocks ? " with 0-sample blocks between" : "") << "\n"
              << "samples: " << output.getNumSamples() << "\n"
              << analyse (output).format();

    // Written only after the statistics are printed, so a failed write still leaves the figures on
    // screen.
    if (! writeWav (outFile, output, rate, error))
    {
        std::cerr << error << "\n";
        return 1;
    }
    std::cout << "out: " << outFile.getFullPathName() << "\n";
    return 0;
}

// Times the plug-in's processing of the demo signal over several full renders and reports the
// fastest and the median cost per frame.
int bench (Arguments& args)
{
    const juce::File bundle = juce::File::getCurrentWorkingDirectory().getChildFile (args.take());
    double seconds = 10.0, rate = 48000.0;
    int blockSize = 512, runs = 7;
    while (args.more())
    {
        const auto flag = args.take();
        double number = 0.0;
        // Every flag must be followed by a number, so an unknown flag without one is reported as a
        // bad option.
        if (! parseNumber (args.take(), number))
            throw std::invalid_argument (("bad option " + flag).toStdString());
        if (flag == "--seconds")     seconds = number;
        else if (flag == "--block")  blockSize = (int) number;
        else if (flag == "--runs")   runs = (int) number;
        else
            throw std::invalid_argument (("unknown option " + flag).toStdString());
    }
    if (! (seconds > 0.0 && seconds <= maxInputSeconds) || blockSize < 1 || blockSize > 65536 || runs < 1 || runs > 100)
        throw std::invalid_argument ("bench needs 0 < seconds <= 600, 1 <= block <= 65536, 1 <= runs <= 100");

    juce::String error;
    auto plugin = loadPlugin (bundle.getFullPathName(), rate, blockSize, error);
    if (plugin == nullptr)
    {
        std::cerr << error << "\n";
        return 1;
    }
    const auto input = makeDemoSignal (rate, seconds);
    BlockRenderer renderer (*plugin);
    if (! renderer.prepare (rate, blockSize, input.getNumChannels(), error))
    {
        std::cerr << error << "\n";
        return 1;
    }

    // Only the plug-in's own processing is timed, block by block, not the copies around it.
    juce::int64 ticks = 0, started = 0;
    // beforeBlock stores the start tick and afterBlock adds the elapsed ticks, so only the time
    // inside each block's processing adds up.
    RenderHooks hooks;
    hooks.beforeBlock = [&] (int) { started = juce::Time::getHighResolutionTicks(); };
    hooks.afterBlock = [&] (int) { ticks += juce::Time::getHighResolutionTicks() - started; };

    juce::AudioBuffer<float> output;
    std::vector<double> perFrame;
    // This render passes no hooks, so its time never reaches the totals.
    renderer.render (input, output, { blockSize, false }); // warm-up: caches, first-block work
    for (int run = 0; run < runs; ++run)
    {
        // Reset each run so that every entry covers exactly one render.
        ticks = 0;
        renderer.render (input, output, { blockSize, false }, hooks);
        // Total processing time per input frame in nanoseconds: 0.24 s over 10 s at 48000 Hz
        // (480000 frames) gives 500 ns.
        perFrame.push_back (juce::Time::highResolutionTicksToSeconds (ticks) * 1.0e9 / input.getNumSamples());
    }
    renderer.release();
    // Sorted so the front is the fastest run and index size/2 the median; with the default 7 runs
    // that is index 3, the exact middle.
    std::sort (perFrame.begin(), perFrame.end());

    std::cout << "bench: " << juce::String (seconds, 1) << " s of the demo signal at " << rate << " Hz, blocks of "
              << blockSize << ", " << runs << " runs\n"
              << "ns per stereo frame: fastest " << juce::String (perFrame.front(), 2) << ", median "
              << juce::String (perFrame[perFrame.size() / 2], 2) << "\n";
    return 0;
}

// Writes the demo signal without any plug-in, which is why main does not ask for a bundle word
// here.
int signal (Arguments& args)
{
    juce::File outFile;
    double seconds = 8.0, rate = 48000.0;
    while (args.more())
    {
        const auto flag = args.take();
        double number = 0.0;
        // A --seconds or --rate value that is not a number falls through to the bad-option error.
        if (flag == "--out")
            outFile = juce::File::getCurrentWorkingDirectory().getChildFile (args.take());
        else if ((flag == "--seconds" || flag == "--rate") && parseNumber (args.take(), number))
            (flag == "--seconds" ? seconds : rate) = number;
        else
            throw std::invalid_argument (("bad option " + flag).toStdString());
    }
    // Unlike render, --rate is required to be in range here, with 48000 as its default.
    if (outFile == juce::File() || ! (seconds > 0.0 && seconds <= maxInputSeconds) || ! (rate >= 8000.0 && rate <= 384000.0))
        throw std::invalid_argument ("signal needs --out FILE, 0 < seconds <= 600, 8000 <= rate <= 384000");
    const auto audio = makeDemoSignal (rate, seconds);
    juce::String error;
    if (! writeWav (outFile, audio, rate, error))
    {
        std::cerr << error << "\n";
        return 1;
    }
    std::cout << analyse (audio).format() << "out: " << outFile.getFullPathName() << "\n";
    return 0;
}
// Writes the image as PNG, making parent folders first, and prints the failure itself.
bool writePng (const juce::Image& image, const juce::File& pngFile)
{
    pngFile.getParentDirectory().createDirectory();
    juce::FileOutputStream out (pngFile);
    // JUCE's FileOutputStream appends to an existing file, so the position is reset and the file
    // truncated before writing; otherwise a new PNG would land after the old one.
    if (out.openedOk() && out.setPosition (0) && out.truncate().wasOk() && juce::PNGImageFormat().writeImageToStream (image, out))
        return true;
    std::cerr << "cannot write " << pngFile.getFullPathName() << "\n";
    return false;
}

// Loads the plug-in, opens and sizes its editor, optionally plays audio through it and optionally
// keeps it open for outside control, then prints the sizes and writes the PNG (or, when held, the
// saved state).
int editor (Arguments& args)
{
    const juce::File bundle = juce::File::getCurrentWorkingDirectory().getChildFile (args.take());
    // Starts as "keep the editor's own size"; parse gives nothing for text it does not know.
    std::optional<SizeRequest> request = SizeRequest();
    juce::File pngFile, holdFolder;
    bool play = false;
    while (args.more())
    {
        const auto flag = args.take();
        if (flag == "--size")
            request = SizeRequest::parse (args.take());
        else if (flag == "--play")
            play = true;
        else if (flag == "--png")
            pngFile = juce::File::getCurrentWorkingDirectory().getChildFile (args.take());
        else if (flag == "--hold")
            holdFolder = juce::File::getCurrentWorkingDirectory().getChildFile (args.take());
        else
            throw std::invalid_argument (("unknown option " + flag).toStdString());
        // Only --size can empty the request, so this check fails only right after a bad --size.
        if (! request)
            throw std::invalid_argument ("--size takes default, largest or WxH");
    }
    if (pngFile == juce::File())
        throw std::invalid_argument ("editor needs --png FILE");

    // Before anything opens a window: X errors must not end the process.
    installXErrorHandler();

    juce::String error;
    // 48000 Hz and 512 samples match the rate and block size the usage text gives for --play.
    auto plugin = loadPlugin (bundle.getFullPathName(), 48000.0, 512, error);
    if (plugin == nullptr)
    {
        std::cerr << error << "\n";
        return 1;
    }

    // The player starts once the editor is shown at its size, so the picture is always taken the
    // same time into the groove, in its second bar, whatever the window took to open.
    RealTimePlayer player (*plugin);
    // Set when the editor reports its size, so the played time printed below is measured from that
    // moment.
    double started = 0.0;
    bool playing = false;
    // Passed as whenSized; without --play it does nothing and playing stays false.
    auto startPlaying = [&]
    {
        if (! play)
            return;
        started = juce::Time::getMillisecondCounterHiRes();
        playing = player.start (error);
    };

    // Held open: the picture first, then the sign that the window is there to be driven.
    bool held = true;
    // Runs while the editor is still open, after the picture is taken; when it returns, the editor
    // closes.
    auto hold = [&] (const EditorCapture& shown, unsigned long window)
    {
        // If the PNG or the ready file cannot be written, held is false, the loop below never
        // runs, and the state step later reports the failure.
        held = writePng (shown.image, pngFile) && holdFolder.createDirectory().wasOk()
               && holdFolder.getChildFile ("ready").replaceWithText ("window " + juce::String (window) + "\nsize "
                                                                     + juce::String (shown.size.getWidth()) + " "
                                                                     + juce::String (shown.size.getHeight()) + "\n");
        const auto close = holdFolder.getChildFile ("close"), grab = holdFolder.getChildFile ("grab");
        // 600000 ms is the 10-minute limit from the usage text.
        const auto end = juce::Time::getMillisecondCounterHiRes() + 600000.0;
        while (held && ! close.exists() && juce::Time::getMillisecondCounterHiRes() < end)
        {
            // Pumping in 20 ms slices keeps the editor responsive to outside input while close and
            // grab are polled.
            pumpHostMessages (20);
            if (grab.exists())
            {
                juce::String grabError;
                const auto screen = readScreen (grabError);
                if (! screen.isValid())
                    std::cerr << grabError << "\n";
                else
                    writePng (screen, holdFolder.getChildFile ("screen.png"));
                // Removed whether or not the screen was read, so whoever made the request can wait
                // for it to disappear.
                grab.deleteFile();
            }
        }
    };

    EditorCapture capture;
    // With --play the capture waits 2500 ms more so live displays fill; hold is passed only when
    // --hold was given.
    const bool captured = holdFolder == juce::File()
                              ? captureEditor (*plugin, *request, capture, error, play ? 2500 : 0, startPlaying)
                              : captureEditor (*plugin, *request, capture, error, play ? 2500 : 0, startPlaying, hold);
    // A player that failed to start is reported first, before any capture failure.
    if (play && ! playing)
    {
        std::cerr << error << "\n";
        return 1;
    }
    if (play)
    {
        // Wall time since playback started, the hold time included; the real-time figure is the
        // number of blocks that time should need: 3 s gives 3 × 48000 / 512 ≈ 281.
        const auto seconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
        player.stop();
        std::cout << "played: " << player.blocksPlayed() << " blocks of 512 in " << juce::String (seconds, 2)
                  << " s (real time: " << juce::roundToInt (seconds * 48000.0 / 512.0) << ")\n";
    }
    // Checked only after the player is stopped, so a failed capture never leaves the audio thread
    // running.
    if (! captured)
    {
        std::cerr << error << "\n";
        return 1;
    }
    std::cout << "default size: " << capture.defaultSize.getWidth() << "x" << capture.defaultSize.getHeight() << "\n"
              << "size: " << capture.size.getWidth() << "x" << capture.size.getHeight() << "\n";

    // When held, the PNG was already written inside hold, so only the state is saved here, after
    // the editor has closed.
    if (holdFolder != juce::File())
    {
        juce::MemoryBlock state;
        plugin->getStateInformation (state);
        // A hold that failed to write the PNG or the ready file also ends here, with the same
        // message.
        if (! held || ! holdFolder.getChildFile ("state").replaceWithData (state.getData(), state.getSize()))
        {
            std::cerr << "cannot write to " << holdFolder.getFullPathName() << "\n";
            return 1;
        }
    }
    else if (! writePng (capture.image, pngFile))
    {
        return 1;
    }
    std::cout << "png: " << pngFile.getFullPathName() << "\n";
    return 0;
}
} // namespace

// Exit codes: 0 on success, 1 when a step fails at run time, 2 for usage errors.
int main (int argc, char** argv)
{
    // Sets up JUCE's message manager and GUI support for the whole run, which the editor and
    // message pumping need.
    juce::ScopedJuceInitialiser_GUI juce;
    Arguments args;
    for (int i = 1; i < argc; ++i)
        args.words.add (juce::String::fromUTF8 (argv[i]));

    // Every command but signal needs at least one more word, the bundle, before it is dispatched.
    const auto command = args.take();
    try
    {
        if (command == "info" && args.more())
            return info (args);
        if (command == "render" && args.more())
            return render (args);
        if (command == "bench" && args.more())
            return bench (args);
        if (command == "signal")
            return signal (args);
        if (command == "editor" && args.more())
            return editor (args);
    }
    catch (const std::invalid_argument& e)
    {
        // The message and a blank line come before the usage text, which is printed here and for
        // any unrecognised command.
        std::cerr << e.what() << "\n\n";
    }
    std::cerr << usage;
    return 2;
}
