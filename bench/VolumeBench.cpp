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

// The resident memory that the 512^3 sphere volume adds to the process once `prepare` ran on
// it, with its cells: all of them, those with a block of samples, the uniform ones, those with a
// record of their own and the chunks of records that hold them. Run each alone for a clean
// figure: memory that earlier benchmarks left to the allocator is counted out.
template <class Prepare>
void ResidentSphere512(benchmark::State& state, Prepare prepare) {
    double added = 0;
    int cells = 0, blocks = 0, records = 0, chunks = 0;
    for (auto _ : state) {
        const double before = ResidentBytes();
        std::unique_ptr<VolumeObject> v = bench::MakeSphere(false, 512);
        prepare(*v);
        added = ResidentBytes() - before;
        cells = v->GetCellCount();
        blocks = records = 0;
        ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* c) {
            blocks += c->Vox != nullptr ? 1 : 0;
            records += c->Shared ? 0 : 1;
        });
        chunks = v->CellPool.GetChunkCount();
    }
    state.counters["resident_MiB"] = added / (1024.0 * 1024.0);
    state.counters["cells"] = cells;
    state.counters["block_cells"] = blocks;
    state.counters["uniform_cells"] = cells - blocks;
    state.counters["records"] = records;
    state.counters["record_chunks"] = chunks;
}

// Consumes the marks of every cell, as the update leaves them.
void ConsumeMarks(VolumeObject& v) {
    ForEachCell(v, [](const tri_DWORD&, VolumeCell* c) { c->ClearFlags(VCF_DIRTY); });
}

// The sphere as made, every cell with its record.
void BM_ResidentSphere512(benchmark::State& state) {
    ResidentSphere512(state, [](VolumeObject&) {});
}
BENCHMARK(BM_ResidentSphere512)->Unit(benchmark::kMillisecond)->Iterations(1);

// As storing it leaves it: marks consumed, then the volume tidied, which drops the empty cells.
void BM_ResidentSphere512Tidied(benchmark::State& state) {
    ResidentSphere512(state, [](VolumeObject& v) {
        ConsumeMarks(v);
        v.DelUnused();
    });
}
BENCHMARK(BM_ResidentSphere512Tidied)->Unit(benchmark::kMillisecond)->Iterations(1);

// With all its cells kept: marks consumed, the uniform cells' records given up (as the end of a
// step leaves them) and the free memory given back (as tidying does).
void BM_ResidentSphere512WithoutUniformRecords(benchmark::State& state) {
    ResidentSphere512(state, [](VolumeObject& v) {
        ConsumeMarks(v);
        v.TagUniformCells();
        v.ReleaseFreeMemory();
    });
}
BENCHMARK(BM_ResidentSphere512WithoutUniformRecords)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
