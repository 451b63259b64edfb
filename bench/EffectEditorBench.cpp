// The effect's editor as a host shows it. In a real window (needs an X server: run under
// xvfb-run -a -s "-screen 0 2560x1600x24"), idle (no audio, no pointer) and playing
// (processBlock in real time, 512-sample blocks at 48 kHz, on an audio thread of its own), at
// the default and the largest size: after 3 s, over 10 s, the message thread's CPU in % of one
// core, refresh ticks and paints a second, how many layers the kit's layer cache drew afresh
// in that time and how many it holds, the X server's own CPU, and while playing the
// audio thread's CPU per block (median and 99th percentile) with the editor open and, for
// 5 s after it closed, without it. Offscreen: a whole-editor paint, a resize step, the
// strip's refresh with 1,000 files in 10 categories and 50,000 in 500, the editor's
// construction over a large library and over one that links to "/", an import into the large
// library, the sound menu and a step over a category of 50,000 sounds, and the preset menu and
// a preset step over many user presets.
#include "sablewake/SablewakeEditor.h"
#include "sablewake/Product.h"
#include "sablewake/SablewakeProcessor.h"
#include "sablewake/SourceStrip.h"
#include "vantor/PresetBar.h"
#include "KitResources.h"
#include "LayerCache.h"
#include "LibraryFolders.h"
#include "MessageLoop.h"

#include "TestSupport.h"
#include "WavWriter.h"
#include "XErrorHandler.h"
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace
{
using drevane::bench::pump;
using drevane::bench::threadCpuSeconds;

constexpr double playRate = 48000.0;
constexpr int playBlockSize = 512;

double cpuSecondsNow()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + 1e-9 * (double) t.tv_nsec;
}

// A /proc file's text; procfs reports a size of 0, so it is read until it ends.
std::string readProcFile (const std::string& path)
{
    std::ifstream in (path, std::ios::binary);
    return std::string (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>());
}

// The X server of $DISPLAY when it is an Xvfb of this machine, found by its command line.
int findXServer()
{
    const auto display = juce::SystemStats::getEnvironmentVariable ("DISPLAY", {});
    if (display.isEmpty())
        return -1;
    for (const auto& entry : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false, "*"))
    {
        const auto name = entry.getFileName();
        if (! name.containsOnly ("0123456789"))
            continue;
        const auto raw = readProcFile (entry.getChildFile ("cmdline").getFullPathName().toStdString());
        juce::StringArray args;
        for (size_t start = 0; start < raw.size();)
        {
            const auto end = raw.find ('\0', start);
            args.add (raw.substr (start, end == std::string::npos ? std::string::npos : end - start));
            start = end == std::string::npos ? raw.size() : end + 1;
        }
        if (args[0].endsWith ("Xvfb") && args.contains (display))
            return name.getIntValue();
    }
    return -1;
}

double processCpuSeconds (int pid)
{
    if (pid <= 0)
        return 0.0;
    const juce::String stat (readProcFile ("/proc/" + std::to_string (pid) + "/stat"));
    // Fields after the command's closing bracket, from the state on: user and system time
    // (the 14th and 15th of the line) are the 12th and 13th of these.
    const auto fields = juce::StringArray::fromTokens (stat.fromLastOccurrenceOf (")", false, false), " ", "");
    return (fields[11].getDoubleValue() + fields[12].getDoubleValue()) / (double) sysconf (_SC_CLK_TCK);
}

// Points HOME at a fresh folder for the benchmark's lifetime, so no user library is read.
struct BenchHome
{
    drevane::test::TempFolder folder;
    drevane::test::ScopedHome home { folder.get() };
};

// Writes `sounds` sounds in `categories` category folders into the effect's library in the
// benchmark's home; false, the benchmark skipped, when they cannot be written.
bool writeEffectLibrary (benchmark::State& state, int sounds, int categories)
{
    if (drevane::bench::writeLibrary (vantor::userfolders::library (sablewake::thisProduct()), sounds, categories))
        return true;
    state.SkipWithError ("cannot write the library");
    return false;
}

// The editor with its refresh ticks and paints counted.
struct CountingEditor : sablewake::SablewakeEditor
{
    using sablewake::SablewakeEditor::SablewakeEditor;

    void paint (juce::Graphics& g) override
    {
        ++paints;
        sablewake::SablewakeEditor::paint (g);
    }
    void refresh() override
    {
        ++refreshes;
        sablewake::SablewakeEditor::refresh();
    }

    int paints = 0, refreshes = 0;
};

// processBlock every 512/48000 s on its own thread, with each block's thread CPU time kept.
class AudioLoop
{
public:
    explicit AudioLoop (sablewake::SablewakeProcessor& p) : processor (p) { cpu.resize (1 << 16); }
    ~AudioLoop() { stop(); }

    void start()
    {
        running = true;
        thread = std::thread ([this] { run(); });
    }
    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }

    int mark() const noexcept { return count.load(); }

    // Median and 99th percentile in microseconds of the blocks from `from` to `to`.
    std::pair<double, double> stats (int from, int to) const
    {
        std::vector<double> v (cpu.begin() + from, cpu.begin() + to);
        if (v.empty())
            return { 0.0, 0.0 };
        std::sort (v.begin(), v.end());
        return { 1e6 * v[v.size() / 2], 1e6 * v[std::min (v.size() - 1, v.size() * 99 / 100)] };
    }

private:
    void run()
    {
        using Clock = std::chrono::steady_clock;
        const auto period = std::chrono::duration_cast<Clock::duration> (std::chrono::duration<double> (playBlockSize / playRate));
        juce::AudioBuffer<float> buffer (2, playBlockSize);
        juce::MidiBuffer midi;
        juce::Random random (1);
        auto deadline = Clock::now();
        for (juce::int64 n = 0; running.load(); ++n)
        {
            // A burst of noise every half second, so the follower has attacks and tails.
            const bool burst = (n * playBlockSize) % 24000 < 4800;
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < playBlockSize; ++i)
                    buffer.setSample (c, i, burst ? 0.5f * (random.nextFloat() * 2.0f - 1.0f) : 0.0f);
            const double t0 = cpuSecondsNow();
            processor.processBlock (buffer, midi);
            const int i = count.load();
            if (i < (int) cpu.size())
            {
                cpu[(size_t) i] = cpuSecondsNow() - t0;
                count = i + 1;
            }
            deadline += period;
            std::this_thread::sleep_until (deadline);
        }
    }

    sablewake::SablewakeProcessor& processor;
    std::vector<double> cpu;
    std::atomic<int> count { 0 };
    std::atomic<bool> running { false };
    std::thread thread;
};

void effectEditorInWindow (benchmark::State& state)
{
    const bool largest = state.range (0) != 0;
    const bool playing = state.range (1) != 0;
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty() || ! drevane::test::installXErrorHandler())
    {
        state.SkipWithError ("needs an X server: run under xvfb-run -a -s \"-screen 0 2560x1600x24\"");
        return;
    }
    const int xServer = findXServer();

    for (auto _ : state)
    {
        BenchHome home;
        sablewake::SablewakeProcessor processor;
        processor.setRateAndBufferSizeDetails (playRate, playBlockSize);
        processor.prepareToPlay (playRate, playBlockSize);
        AudioLoop audio (processor);
        if (playing)
            audio.start();

        auto editor = std::make_unique<CountingEditor> (processor);
        if (largest)
            editor->setSize (1560, 1240);
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        pump (3000.0);

        const int paints0 = editor->paints, ticks0 = editor->refreshes, block0 = audio.mark();
        const int misses0 = cv::layerCache().misses();
        const double cpu0 = threadCpuSeconds(), x0 = processCpuSeconds (xServer);
        const double t0 = juce::Time::getMillisecondCounterHiRes();
        pump (10000.0);
        const double seconds = (juce::Time::getMillisecondCounterHiRes() - t0) / 1000.0;
        const double cpu = threadCpuSeconds() - cpu0, x = processCpuSeconds (xServer) - x0;
        const int block1 = audio.mark();

        state.counters["msgCpuPct"] = 100.0 * cpu / seconds;
        state.counters["ticksPerSec"] = (editor->refreshes - ticks0) / seconds;
        state.counters["paintsPerSec"] = (editor->paints - paints0) / seconds;
        state.counters["layerMisses"] = cv::layerCache().misses() - misses0;
        state.counters["layers"] = (double) cv::layerCache().size();
        if (xServer > 0)
            state.counters["xvfbCpuPct"] = 100.0 * x / seconds;

        editor->removeFromDesktop();
        editor.reset();
        if (playing)
        {
            pump (1000.0, false);
            const int closed0 = audio.mark();
            pump (5000.0, false);
            audio.stop();
            const auto open = audio.stats (block0, block1);
            const auto closed = audio.stats (closed0, audio.mark());
            state.counters["audioOpenMedianUs"] = open.first;
            state.counters["audioOpenP99Us"] = open.second;
            state.counters["audioClosedMedianUs"] = closed.first;
            state.counters["audioClosedP99Us"] = closed.second;
        }
    }
    state.SetLabel (juce::String (largest ? "largest" : "default").toStdString() + (playing ? ", playing" : ", idle"));
}

void effectEditorPaint (benchmark::State& state)
{
    BenchHome home;
    sablewake::SablewakeProcessor processor;
    sablewake::SablewakeEditor editor (processor);
    editor.stopTimer();
    if (state.range (0) != 0)
        editor.setSize (1560, 1240);
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelData());
    }
    state.SetLabel (state.range (0) != 0 ? "largest" : "default");
}

void effectEditorResizeStep (benchmark::State& state)
{
    BenchHome home;
    sablewake::SablewakeProcessor processor;
    sablewake::SablewakeEditor editor (processor);
    editor.stopTimer();
    int width = 624;
    for (auto _ : state)
    {
        // A resize drag: a new size every step, between the default and the largest.
        width = width >= 1560 ? 624 : width + 8;
        editor.setSize (width, juce::roundToInt (width * 496.0 / 624.0));
    }
}

void effectEditorRefreshWithLibrary (benchmark::State& state)
{
    BenchHome home;
    if (! writeEffectLibrary (state, (int) state.range (0), (int) state.range (1)))
        return;

    sablewake::SablewakeProcessor processor;
    sablewake::SablewakeEditor editor (processor);
    editor.stopTimer();
    for (auto _ : state)
        editor.refresh();
    state.SetLabel (std::to_string (processor.soundCategories().size()) + " categories");
}

// The editor's construction, which scans the library on the message thread, over a library
// of 50,000 sounds in 500 categories (0) and over one whose category is a link to "/" (1).
// Only the construction is timed; the library is written once.
void effectEditorOpenWithLibrary (benchmark::State& state)
{
    BenchHome home;
    const auto library = vantor::userfolders::library (sablewake::thisProduct());
    const bool linkToRoot = state.range (0) != 0;
    if (! (linkToRoot ? drevane::bench::writeLibraryLinkingTheRoot (library) : drevane::bench::writeLibrary (library, 50000, 500)))
    {
        state.SkipWithError ("cannot write the library");
        return;
    }

    sablewake::SablewakeProcessor processor;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        auto editor = std::make_unique<sablewake::SablewakeEditor> (processor);
        state.SetIterationTime (std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
        editor.reset();
    }
    state.counters["sounds"] = (double) processor.getLibrary().files().size();
    state.counters["categories"] = (double) processor.soundCategories().size();
    state.SetLabel (linkToRoot ? "a category linking to /" : "50,000 sounds in 500 categories");
}

// The import of 20 sounds, as a drop or the import dialog hands them over, into a library of
// 50,000 sounds in 500 categories, through the source strip: the copies into "User", the
// library's scan, the choice of the first and the strip's refresh. The copies are removed
// after each run (untimed), so every run copies all 20.
void importIntoLargeLibrary (benchmark::State& state)
{
    BenchHome home;
    if (! writeEffectLibrary (state, 50000, 500))
        return;
    juce::StringArray paths;
    for (int i = 0; i < 20; ++i)
        paths.add (drevane::test::writeWav (home.folder.get().getChildFile ("Desktop/take " + juce::String (i) + ".wav"), 4800)
                       .getFullPathName());

    sablewake::SablewakeProcessor processor;
    sablewake::SourceStrip strip (processor);
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        strip.importFiles (paths);
        state.SetIterationTime (std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
        processor.getLibrary().userFolder().deleteRecursively();
    }
    state.counters["sounds"] = (double) processor.getLibrary().files().size();
}

// The source strip over a library of 50,000 sounds in one category, that category chosen: the
// sound menu's build (the menu itself is not shown) and a step to the next sound.
void soundMenuAndStepOverLargeCategory (benchmark::State& state)
{
    BenchHome home;
    if (! writeEffectLibrary (state, 50000, 1))
        return;

    sablewake::SablewakeProcessor processor;
    sablewake::SourceStrip strip (processor);
    strip.onCategoryChosen ("category", processor.soundCategories().indexOf ("Category 0"));
    int items = 0;
    strip.showMenu = [&items] (const juce::PopupMenu& menu, const juce::PopupMenu::Options&, sablewake::SourceStrip::MenuAnswer)
    { items = menu.getNumItems(); };
    const bool step = state.range (0) != 0;
    for (auto _ : state)
    {
        if (step)
            strip.onSourceButton ("next");
        else
            strip.menu();
    }
    if (! step)
        state.counters["items"] = items;
    state.SetLabel (step ? "step" : "menu");
}

// What the preset bar does over `presets` user presets in 100 category folders: its menu as
// the name button builds it (the list of presets, then the menu from that list; the menu itself
// is not shown) (0) and a step to the next preset (1). 199,900 presets and their 100 folders are
// the walk's bound of 200,000 entries.
void presetBarWithUserPresets (benchmark::State& state)
{
    BenchHome home;
    const int presets = (int) state.range (0);
    if (! drevane::bench::writePresets (vantor::userfolders::presets (sablewake::thisProduct()), presets, 100))
    {
        state.SkipWithError ("cannot write the presets");
        return;
    }

    sablewake::SablewakeProcessor processor;
    vantor::PresetBar bar (processor);
    // One listing untimed, so that the timed ones find the folder as an opening after the first
    // does, not behind the system's writing of the files just made.
    benchmark::DoNotOptimize (bar.getList().entries());
    const bool step = state.range (1) != 0;
    size_t entries = 0;
    for (auto _ : state)
    {
        if (step)
            bar.getList().step (+1);
        else
        {
            const auto list = bar.getList().entries();
            auto menu = bar.buildMenu (list);
            benchmark::DoNotOptimize (menu);
            entries = list.size();
        }
    }
    if (! step)
        state.counters["entries"] = (double) entries;
    state.SetLabel (step ? "step" : "menu");
}
} // namespace

BENCHMARK (effectEditorInWindow)
    ->ArgNames ({ "largest", "playing" })
    ->ArgsProduct ({ { 0, 1 }, { 0, 1 } })
    ->Iterations (1)
    ->Unit (benchmark::kSecond)
    ->UseRealTime();
BENCHMARK (effectEditorPaint)->ArgName ("largest")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (effectEditorResizeStep)->Unit (benchmark::kMillisecond);
BENCHMARK (effectEditorRefreshWithLibrary)
    ->ArgNames ({ "files", "categories" })
    ->Args ({ 1000, 10 })
    ->Args ({ 50000, 500 })
    ->Unit (benchmark::kMillisecond);
BENCHMARK (effectEditorOpenWithLibrary)
    ->ArgName ("linkToRoot")
    ->Arg (0)
    ->Arg (1)
    ->UseManualTime()
    ->Iterations (5)
    ->Unit (benchmark::kMillisecond);
BENCHMARK (importIntoLargeLibrary)->UseManualTime()->Iterations (5)->Unit (benchmark::kMillisecond);
BENCHMARK (soundMenuAndStepOverLargeCategory)->ArgName ("step")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (presetBarWithUserPresets)
    ->ArgNames ({ "presets", "step" })
    ->Args ({ 10000, 0 })
    ->Args ({ 10000, 1 })
    ->Args ({ 199900, 0 })
    ->Args ({ 199900, 1 })
    ->Unit (benchmark::kMillisecond);
