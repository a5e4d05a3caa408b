// What recording an undo step and undoing it cost through the editor's grid undo (a string grid
// whose cells share their rows with the states of its undo stack), beside keeping a full copy of
// the grid: a recorded cell edit, a row deletion and a row insertion made in the grid and
// recorded, and an undo, on grids of the editing window's shape (row header, depth, symbol) of
// 1,000, 10,000 and 100,000 rows. Time per operation comes from Google Benchmark and includes
// freeing the result, as a history frees its oldest state sooner or later; memory is the bytes
// allocated by one operation (counted by the operator new below). Ends with one ratio line per
// measurement.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "bench/ratio_reporter.h"
#include "editor/grid_undo.h"
#include "ui/model/grid_row_tree.h"
#include "ui/model/string_grid.h"

namespace {

std::size_t g_allocated = 0;  // bytes, since the start; the benchmarks run on one thread

}  // namespace

// Out of line: inlined into callers, GCC takes the malloc and free inside for a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocated += size;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

using lithonote::ui::TGridCell;
using lithonote::ui::TGridRow;

// The full-copy way: the grid as a plain list of rows.
using PlainGrid = std::vector<TGridRow>;

constexpr std::int64_t kSizes[] = {1000, 10000, 100000};

TGridCell Text(std::u16string text) {
    TGridCell cell;
    cell.Text = std::move(text);
    return cell;
}

std::u16string Ascii(const char* text) {
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

// A header row and `rows` data rows: row number, bottom depth ("12.30") and a symbol.
PlainGrid MakeGrid(std::size_t rows) {
    const char16_t* const symbols[] = {u"◎", u"○", u"△", u"×", u"●"};
    PlainGrid grid;
    grid.push_back({Text(u""), Text(u"下端深度"), Text(u"記号")});
    for (std::size_t i = 1; i <= rows; ++i) {
        char number[24];
        char depth[32];
        std::snprintf(number, sizeof number, "%zu", i);
        std::snprintf(depth, sizeof depth, "%zu.%02zu", i * 5 / 100, i * 5 % 100);
        grid.push_back({Text(Ascii(number)), Text(Ascii(depth)), Text(symbols[i % 5])});
    }
    return grid;
}

// The plain copy, and the same rows in a string grid tracked by an undo stack.
struct Grids {
    PlainGrid plain;
    std::unique_ptr<lithonote::ui::TStringGrid> grid;
    std::unique_ptr<lithonote::TGridUndoStack> undo;
};

Grids& GridsOf(std::int64_t rows) {
    static std::map<std::int64_t, Grids> made;
    auto found = made.find(rows);
    if (found == made.end()) {
        Grids grids{MakeGrid(static_cast<std::size_t>(rows)), nullptr, nullptr};
        grids.grid = std::make_unique<lithonote::ui::TStringGrid>(
            u"DataSheet", 3, static_cast<std::int32_t>(grids.plain.size()));
        for (std::size_t row = 0; row < grids.plain.size(); ++row) {
            for (std::size_t col = 0; col < 3; ++col) {
                grids.grid->SetCell(static_cast<std::int32_t>(col), static_cast<std::int32_t>(row),
                                    grids.plain[row][col].Text);
            }
        }
        grids.undo = std::make_unique<lithonote::TGridUndoStack>();
        grids.undo->AddGrid(*grids.grid);
        found = made.emplace(rows, std::move(grids)).first;
    }
    return found->second;
}

// Rows spread over the grid, so that no one part of it stays warm.
std::size_t RowOf(std::size_t iteration, std::size_t rows) {
    return 1 + (iteration * 7919) % (rows - 1);
}

// Bytes allocated by one operation, its result kept as a history keeps it.
std::map<std::string, std::size_t> g_bytes;

// A benchmark's name with its row count, as the reporter names its runs.
std::string Key(const char* name, std::int64_t rows) {
    char key[64];
    std::snprintf(key, sizeof key, "%s/%lld", name, static_cast<long long>(rows));
    return key;
}

void NoPreparation(Grids&, std::size_t) {}

// Times the operation and counts what it allocates; what `prepare` does before each round (the
// change an undo step records) is neither timed nor counted.
template <typename Operation, typename Prepare = decltype(&NoPreparation)>
void Run(benchmark::State& state, const char* name, Operation operation,
         Prepare prepare = &NoPreparation) {
    Grids& grids = GridsOf(state.range(0));
    {
        prepare(grids, 1);
        const std::size_t before = g_allocated;
        auto kept = operation(grids, 1);
        g_bytes[Key(name, state.range(0))] = g_allocated - before;
        benchmark::DoNotOptimize(kept);
    }
    std::size_t iteration = 0;
    for (auto _ : state) {
        if (prepare != &NoPreparation) {
            state.PauseTiming();
            prepare(grids, iteration);
            state.ResumeTiming();
        }
        auto made = operation(grids, iteration++);
        benchmark::DoNotOptimize(made);
    }
}

const TGridCell kEdited = Text(u"◎");

// The history keeps ten changes: older states are freed as new ones come, as in use.
void CellEditShared(benchmark::State& state) {
    Run(state, "CellEditShared", [](Grids& grids, std::size_t i) {
        const auto row = static_cast<std::int32_t>(RowOf(i, grids.plain.size()));
        return grids.undo->RecordCellEdit(2, row, kEdited.Text);
    });
}

void CellEditFullCopy(benchmark::State& state) {
    Run(state, "CellEditFullCopy", [](Grids& grids, std::size_t i) {
        PlainGrid copy = grids.plain;
        copy[RowOf(i, copy.size())][2] = kEdited;
        return copy;
    });
}

// A row taken out of the grid or put in.
void ChangeRow(Grids& grids, std::size_t i, bool insert) {
    const auto row = static_cast<std::int32_t>(RowOf(i, grids.plain.size()));
    if (insert) {
        grids.grid->InsertRows(row, 1);
    } else {
        grids.grid->RemoveRows(row, 1);
    }
}

// A row changed in the grid and recorded. Before each round (neither timed nor counted) the grid
// gets the opposite change, recorded too: so the grid keeps its size, and each round starts from
// a grid that shares all its rows with the last state, as after any recorded change.
template <bool kInsert>
void RowChangeShared(benchmark::State& state, const char* name) {
    Run(
        state, name,
        [](Grids& grids, std::size_t i) {
            ChangeRow(grids, i, kInsert);
            return grids.undo->RecordChange();
        },
        [](Grids& grids, std::size_t i) {
            ChangeRow(grids, i, !kInsert);
            grids.undo->RecordChange();
        });
}

void RowDeletionShared(benchmark::State& state) {
    RowChangeShared<false>(state, "RowDeletionShared");
}

void RowInsertionShared(benchmark::State& state) {
    RowChangeShared<true>(state, "RowInsertionShared");
}

void RowDeletionFullCopy(benchmark::State& state) {
    Run(state, "RowDeletionFullCopy", [](Grids& grids, std::size_t i) {
        const auto removed =
            grids.plain.begin() + static_cast<std::ptrdiff_t>(RowOf(i, grids.plain.size()));
        PlainGrid copy;
        copy.reserve(grids.plain.size() - 1);
        copy.insert(copy.end(), grids.plain.begin(), removed);
        copy.insert(copy.end(), removed + 1, grids.plain.end());
        return copy;
    });
}

void RowInsertionFullCopy(benchmark::State& state) {
    Run(state, "RowInsertionFullCopy", [](Grids& grids, std::size_t i) {
        const auto at =
            grids.plain.begin() + static_cast<std::ptrdiff_t>(RowOf(i, grids.plain.size()));
        PlainGrid copy;
        copy.reserve(grids.plain.size() + 1);
        copy.insert(copy.end(), grids.plain.begin(), at);
        copy.emplace_back(3);
        copy.insert(copy.end(), at, grids.plain.end());
        return copy;
    });
}

// A cell edit recorded and stored, then undone: the grid gets its state back.
void UndoShared(benchmark::State& state) {
    Run(
        state, "UndoShared", [](Grids& grids, std::size_t) { return grids.undo->Group()->Undo(); },
        [](Grids& grids, std::size_t i) {
            const auto row = static_cast<std::int32_t>(RowOf(i, grids.plain.size()));
            grids.undo->RecordCellEdit(2, row, u"×");
            grids.grid->SetCell(2, row, u"×");
        });
}

void UndoFullCopy(benchmark::State& state) {
    Run(state, "UndoFullCopy", [](Grids& grids, std::size_t) {
        PlainGrid grid = grids.plain;
        return grid;
    });
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    for (const std::int64_t rows : kSizes) {
        benchmark->Arg(rows);
    }
    benchmark->Unit(benchmark::kMicrosecond);
}

BENCHMARK(CellEditShared)->Apply(Sizes);
BENCHMARK(CellEditFullCopy)->Apply(Sizes);
BENCHMARK(RowDeletionShared)->Apply(Sizes);
BENCHMARK(RowDeletionFullCopy)->Apply(Sizes);
BENCHMARK(RowInsertionShared)->Apply(Sizes);
BENCHMARK(RowInsertionFullCopy)->Apply(Sizes);
BENCHMARK(UndoShared)->Apply(Sizes);
BENCHMARK(UndoFullCopy)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    // Freed memory stays with the process: otherwise how much of a 26 MB copy lands on pages
    // handed back to the system and faulted in again depends on what ran before, and the
    // figures would time the kernel.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    benchmark::Initialize(&argc, argv);
    lithonote::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nbytes allocated by one operation\n");
    for (const auto& [name, bytes] : g_bytes) {
        std::printf("%-28s %12zu\n", name.c_str(), bytes);
    }
    std::printf("\nshared rows as a ratio to a full copy (time, memory)\n");
    struct Measurement {
        const char* label;
        const char* ours;
        const char* theirs;
    };
    const Measurement measurements[] = {
        {"cell edit", "CellEditShared", "CellEditFullCopy"},
        {"row deletion", "RowDeletionShared", "RowDeletionFullCopy"},
        {"row insertion", "RowInsertionShared", "RowInsertionFullCopy"},
        {"undo", "UndoShared", "UndoFullCopy"}};
    for (const auto& [label, ours_name, theirs_name] : measurements) {
        for (const std::int64_t rows : kSizes) {
            const std::string ours = Key(ours_name, rows);
            const std::string theirs = Key(theirs_name, rows);
            const auto ours_time = reporter.seconds.find(ours);
            const auto theirs_time = reporter.seconds.find(theirs);
            if (ours_time == reporter.seconds.end() || theirs_time == reporter.seconds.end()) {
                continue;  // filtered out on the command line
            }
            std::printf(
                "undo ratio: %s at %lld rows: time %.4f memory %.4f\n", label,
                static_cast<long long>(rows), ours_time->second / theirs_time->second,
                static_cast<double>(g_bytes.at(ours)) / static_cast<double>(g_bytes.at(theirs)));
        }
    }
    benchmark::Shutdown();
    return 0;
}
