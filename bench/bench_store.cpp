// The INI store against the bare cost of moving the same bytes, and SHA-1 of a small file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "engine/store/atomic_file.h"
#include "engine/store/data_store.h"
#include "engine/store/ini_file.h"
#include "engine/store/sha1.h"

namespace {

namespace fs = std::filesystem;

constexpr int key_count = 40;

std::string key_name(int i) { return "KEY_" + std::to_string(i); }

// A Tally-sized file of 40 number keys in one section, in a folder of its own.
class Bench_Files {
  public:
    // The process id and a random number in the folder name keep two runs at once from sharing
    // files. The store gets the same "work" folder that ini_path() names, so the raw benchmarks
    // read the file the store wrote.
    Bench_Files() {
        std::random_device rd;
        folder_ = fs::temp_directory_path() / ("zv_bench_store_" + std::to_string(::getpid()) + "_" + std::to_string(rd()));
        std::string text = "[TALLY]\n";
        for (int i = 0; i < key_count; ++i) text += key_name(i) + "=" + zv::ini_number_text(20000.25 + i) + "\n";
        // The optional lets the store be built here, once the constructor body has worked out the
        // folder name.
        store_.emplace(folder_ / "work", folder_ / "shipped");
        store_->write("Tally.ini", text);
        std::string block;
        // The cast keeps the low byte, so 9 * 31 = 279 becomes 23. As 31 is odd, each run of 256
        // bytes holds every byte value once.
        for (int i = 0; i < 4096; ++i) block.push_back(static_cast<char>(i * 31));
        zv::write_file_atomic(folder_ / "block.bin", block);
    }
    ~Bench_Files() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    zv::Data_Store& store() { return *store_; }
    fs::path ini_path() const { return folder_ / "work" / "Tally.ini"; }
    fs::path block_path() const { return folder_ / "block.bin"; }

  private:
    fs::path folder_;
    std::optional<zv::Data_Store> store_;
};

void BM_IniOpenReadClose(benchmark::State& state) {
    Bench_Files files;
    zv::Ini_Store ini(files.store());
    for (auto _ : state) {
        ini.open("Tally.ini");
        double sum = 0;
        // Building the key names is timed along with the reads. The sum gives the reads a result
        // for DoNotOptimize to keep alive.
        for (int i = 0; i < key_count; ++i) sum += ini.read_number("TALLY", key_name(i), 0);
        ini.close();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_IniOpenReadClose);

void BM_IniOpenWriteClose(benchmark::State& state) {
    Bench_Files files;
    zv::Ini_Store ini(files.store());
    double bump = 0;
    for (auto _ : state) {
        ini.open("Tally.ini");
        bump += 1;  // a new value each time, so every close really writes
        // The first pass writes 1 to 40 and the second 2 to 41, so each key's number changes.
        for (int i = 0; i < key_count; ++i) ini.write_number("TALLY", key_name(i), bump + i);
        if (!ini.close()) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_IniOpenWriteClose);

void BM_RawReadFile(benchmark::State& state) {
    Bench_Files files;
    for (auto _ : state) benchmark::DoNotOptimize(zv::read_file(files.ini_path()));
}
BENCHMARK(BM_RawReadFile);

void BM_RawReadAndRewrite(benchmark::State& state) {
    Bench_Files files;
    for (auto _ : state) {
        const auto bytes = zv::read_file(files.ini_path());
        // Missing bytes are tested first, so an empty result is never dereferenced. Writing the
        // same bytes back keeps the file's size steady from pass to pass.
        if (!bytes || !zv::write_file_atomic(files.ini_path(), *bytes)) state.SkipWithError("rewrite failed");
    }
}
BENCHMARK(BM_RawReadAndRewrite);

void BM_Sha1File4K(benchmark::State& state) {
    Bench_Files files;
    for (auto _ : state) benchmark::DoNotOptimize(zv::sha1_file_hex(files.block_path()));
    state.SetBytesProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_Sha1File4K);

// The same digest without the file, to tell hashing from opening and reading.
void BM_Sha1Bytes4K(benchmark::State& state) {
    std::string block;
    // The same bytes as block.bin, so the two SHA-1 timings can be compared.
    for (int i = 0; i < 4096; ++i) block.push_back(static_cast<char>(i * 31));
    for (auto _ : state) benchmark::DoNotOptimize(zv::sha1_hex(block));
    state.SetBytesProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_Sha1Bytes4K);

}  // namespace

BENCHMARK_MAIN();
