// Baselines of the volume core at the sculpt engine's working size: filling a 256^3 sphere
// voxel by voxel and compacting it, trilinear sampling of the result, and backing every cell up;
// and the resident memory that the 512^3 sphere volume takes.
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"
#include "bench/SphereVolume.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>

using comms::cVec3;

namespace {

using bench::kRadius;
using bench::kSize;
using bench::SphereDensity;

std::unique_ptr<VolumeObject> MakeSphere() { return bench::MakeSphere(false); }

void BM_CreateAndFillSphere(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<VolumeObject> v = MakeSphere();
        benchmark::DoNotOptimize(v->GetCellCount());
    }
    state.SetItemsProcessed(state.iterations() * kSize * kSize * kSize);
}
BENCHMARK(BM_CreateAndFillSphere)->Unit(benchmark::kMillisecond);

void BM_SetPreciseValueSphereShell(benchmark::State& state) {
    for (auto _ : state) {
        VolumeObject v;
        VOCellCash cache;
        long long written = 0;
        for (int z = 0; z < kSize; ++z)
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    const unsigned short d = SphereDensity(x, y, z);
                    if (d == 0 || d == 65535) continue;
                    v.SetPreciseValue(x, y, z, d, &cache);
                    ++written;
                }
        state.counters["voxels"] = static_cast<double>(written);
    }
}
BENCHMARK(BM_SetPreciseValueSphereShell)->Unit(benchmark::kMillisecond);

void BM_SampleSphere(benchmark::State& state) {
    std::unique_ptr<VolumeObject> v = MakeSphere();
    constexpr int kSamples = 1 << 20;
    for (auto _ : state) {
        float sum = 0;
        unsigned int seed = 12345;
        for (int i = 0; i < kSamples; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const cVec3 p((seed & 0xFFFF) * (kSize / 65536.0f), ((seed >> 8) & 0xFFFF) * (kSize / 65536.0f),
                          ((seed >> 16) & 0xFFFF) * (kSize / 65536.0f));
            sum += v->GetInterpValue(p, false);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_SampleSphere)->Unit(benchmark::kMillisecond);

void BM_BackupAndRestoreSphere(benchmark::State& state) {
    std::unique_ptr<VolumeObject> v = MakeSphere();
    constexpr int cells = kSize / 8;
    for (auto _ : state) {
        for (int cz = 0; cz < cells; ++cz)
            for (int cy = 0; cy < cells; ++cy)
                for (int cx = 0; cx < cells; ++cx) v->CreateBackup(cx, cy, cz);
        v->RestoreFromBackup();
    }
    state.SetItemsProcessed(state.iterations() * cells * cells * cells);
}
BENCHMARK(BM_BackupAndRestoreSphere)->Unit(benchmark::kMillisecond);

// Resident bytes of the process, from /proc/self/statm (0 when it cannot be read).
double ResidentBytes() {
    long pages = 0, resident = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) return 0;
    const bool read = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
    std::fclose(f);
    return read ? double(resident) * double(sysconf(_SC_PAGESIZE)) : 0;
}

// The resident memory that the 512^3 sphere volume adds to the process, with its cells: all of
// them, those with a block of samples, and the uniform ones. Run it alone for a clean figure:
// memory that earlier benchmarks left to the allocator is counted out.
void BM_ResidentSphere512(benchmark::State& state) {
    double added = 0;
    int cells = 0, blocks = 0;
    for (auto _ : state) {
        const double before = ResidentBytes();
        std::unique_ptr<VolumeObject> v = bench::MakeSphere(false, 512);
        added = ResidentBytes() - before;
        cells = v->GetCellCount();
        blocks = 0;
        ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* c) { blocks += c->Vox != nullptr ? 1 : 0; });
    }
    state.counters["resident_MiB"] = added / (1024.0 * 1024.0);
    state.counters["cells"] = cells;
    state.counters["block_cells"] = blocks;
    state.counters["uniform_cells"] = cells - blocks;
}
BENCHMARK(BM_ResidentSphere512)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same sphere, all its cells kept, once its marks are consumed (as the update leaves them),
// its uniform cells have given up their records (as the end of a step leaves them) and the free
// memory is given back (as tidying does); the cells with a record of their own and the chunks
// of records that hold them.
void BM_ResidentSphere512WithoutUniformRecords(benchmark::State& state) {
    double added = 0, chunks = 0;
    int cells = 0, records = 0;
    for (auto _ : state) {
        const double before = ResidentBytes();
        std::unique_ptr<VolumeObject> v = bench::MakeSphere(false, 512);
        ForEachCell(*v, [](const tri_DWORD&, VolumeCell* c) { c->ClearFlags(VCF_DIRTY); });
        v->TagUniformCells();
        v->ReleaseFreeMemory();
        added = ResidentBytes() - before;
        cells = v->GetCellCount();
        records = 0;
        ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* c) { records += c->Shared ? 0 : 1; });
        chunks = v->CellPool.GetChunkCount();
    }
    state.counters["resident_MiB"] = added / (1024.0 * 1024.0);
    state.counters["cells"] = cells;
    state.counters["records"] = records;
    state.counters["record_chunks"] = chunks;
}
BENCHMARK(BM_ResidentSphere512WithoutUniformRecords)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
