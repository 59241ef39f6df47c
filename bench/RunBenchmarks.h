#pragma once

#include <benchmark/benchmark.h>

namespace bench {

// The benchmarks registered in the program, with Google Benchmark's own
// command-line options; 1 for an option it does not know.
inline int RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
