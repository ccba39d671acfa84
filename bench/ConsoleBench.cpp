// The console's shown output: appending 1 MB of a run's output in 4 KB chunks (decoded and
// counted as it comes), and the cut to the last 300,000 characters when it passes the bound.
#include "tools/console/ConsoleText.h"

#include <benchmark/benchmark.h>

using namespace deze::tools;

namespace {

// Log lines with some accented text and an emoji, as a build log might hold.
QByteArray chunkOfOutput(qsizetype size)
{
    QByteArray chunk;
    for (int line = 0; chunk.size() < size; ++line)
        chunk += "==> Pouring caf\xC3\xA9-" + QByteArray::number(line) + " \xF0\x9F\x8D\xBA done\n";
    chunk.truncate(size); // may cut a sequence: the decoder keeps it for the next chunk
    return chunk;
}

void BM_AppendOneMegabyteIn4KChunks(benchmark::State& state)
{
    const QByteArray chunk = chunkOfOutput(4096);
    for (auto _ : state) {
        Utf8Chunks decoder;
        BoundedText text;
        for (int i = 0; i < 256; ++i)
            text.append(decoder.decode(chunk));
        benchmark::DoNotOptimize(text.characters());
    }
    state.SetBytesProcessed(state.iterations() * 256 * 4096);
}
BENCHMARK(BM_AppendOneMegabyteIn4KChunks)->Unit(benchmark::kMillisecond);

void BM_TrimAtTheBound(benchmark::State& state)
{
    // Plain lines, one character per code unit, just under the bound.
    QString base;
    for (int line = 0; base.size() < BoundedText::limit; ++line)
        base += QStringLiteral("==> line %1 of the log\n").arg(line);
    base.truncate(BoundedText::limit - 1000);
    const QString more = QString(4096, QLatin1Char('y'));
    for (auto _ : state) {
        state.PauseTiming();
        BoundedText text;
        text.append(base);
        state.ResumeTiming();
        // The append that passes the bound and cuts the text to its tail.
        text.append(more);
        benchmark::DoNotOptimize(text.characters());
    }
}
BENCHMARK(BM_TrimAtTheBound)->Unit(benchmark::kMillisecond);

} // namespace
