// Time to solve the effect's own layout, as the editor does once per construction; the
// second case adds header buttons so that text measuring is counted.
#include "layout/Solver.h"
#include "sablewake/LayoutDescription.h"
#include "sablewake/SablewakeProcessor.h"
#include <benchmark/benchmark.h>

namespace
{
using namespace cv::layout;

Description effectDescription (bool withHeaderButtons)
{
    sablewake::SablewakeProcessor processor;
    auto d = sablewake::makeLayoutDescription (processor);
    if (withHeaderButtons)
        for (auto& s : d.bands[1].children)
            s.headerButtons = { { s.name + "-reset", "Reset", false }, { s.name + "-copy", "Copy", true } };
    return d;
}

void solveEffectLayout (benchmark::State& state)
{
    const auto description = effectDescription (state.range (0) != 0);
    for (auto _ : state)
    {
        auto result = layoutSolve (description);
        benchmark::DoNotOptimize (result.cells.data());
    }
}
} // namespace

BENCHMARK (solveEffectLayout)->Arg (0)->Arg (1)->ArgName ("headerButtons")->Unit (benchmark::kMicrosecond);
