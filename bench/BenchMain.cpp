// Benchmark entry point: JUCE's GUI initialisation for the painting benchmarks, a hold on the
// kit's caches and typefaces (as an open editor keeps them, so painting measures the caches,
// not their making), then Google Benchmark's own command line.
#include "KitResources.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const cv::KitResources kit;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
