// One deposit at the bank from the release of "Deposit" to the restarted screen's first frame, beside the bare
// file work that deposit does: the reads, the digests, the log's append and the rewrite of Tally.ini, and the
// restarted screen's reads of Tally.ini, the log and the quotations.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_game.h"
#include "engine/backend/headless/harness.h"
#include "engine/store/atomic_file.h"
#include "engine/store/sha1.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/tally.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// A month of banking: the log a player has by the end of a 30-day game.
std::string month_of_log() {
    std::string log = "0|0|\n";
    for (int day = 1; day <= 30; ++day) log += std::to_string(day) + "|" + std::to_string(day * 125) + "|\n";
    return log;
}

struct Bank_Game : bench::Bench_Game {
    Bank_Game() : Bench_Game("bank", [](Game& g) { g.store.write(newgame_dat, "\n"); }) {
        for (int i = 0; i < 6; ++i) harness().frames(1);
        game().state.msg_ok = 0;
        Guarded_Ini_Open(game(), tally_ini);
        game().ini.write_number(tally_section, "CASH", 1e9);
        Guarded_Ini_Close(game(), tally_ini);
        reset_log();
        game().rt().goto_screen("rm_bank");
        harness().frames(2);
    }
    // Every deposit meets the same log, so the lists the screen builds stay the same length.
    void reset_log() {
        game().store.write(transactions_dat, month_of_log());
        game().state.trans_hash = Digest_Of(game(), transactions_dat);
    }
};

void BM_Deposit_To_Restarted_Screen(benchmark::State& state) {
    Bank_Game b;
    Harness& h = b.harness();
    for (auto _ : state) {
        state.PauseTiming();
        b.reset_log();
        h.answer("125.50");
        h.press("But_Deposit");
        state.ResumeTiming();
        h.release("But_Deposit");  // the release frame deposits and asks for the restart
        h.frames(1);               // the restarted screen's first frame
    }
    if (b.game().rt().screen() != "rm_bank") state.SkipWithError("the bank did not come back");
}
BENCHMARK(BM_Deposit_To_Restarted_Screen)->Unit(benchmark::kMillisecond);

// The same files touched the same way with nothing of the game around them.
void BM_Deposit_Bare_File_IO(benchmark::State& state) {
    Bank_Game b;
    const fs::path work = b.game().store.writable_folder();
    const fs::path tally = work / tally_ini, log = work / transactions_dat;
    const fs::path quotes = b.game().store.resolve(quotes_txt).value_or(work / quotes_txt);
    for (auto _ : state) {
        state.PauseTiming();
        write_file_atomic(log, month_of_log());
        state.ResumeTiming();
        // The deposit: CASH read under the guard, the log appended and digested, Tally.ini rewritten.
        benchmark::DoNotOptimize(sha1_file_hex(tally));
        benchmark::DoNotOptimize(read_file(tally));
        {
            std::ofstream out(log, std::ios::app | std::ios::binary);
            out << "1|125.50|\n";
        }
        benchmark::DoNotOptimize(sha1_file_hex(log));
        benchmark::DoNotOptimize(sha1_file_hex(tally));
        const auto bytes = read_file(tally);
        write_file_atomic(tally, bytes.value_or(""));
        benchmark::DoNotOptimize(sha1_file_hex(tally));
        // The restarted screen: Tally.ini twice under the guard, the log and the quotations.
        for (int i = 0; i < 2; ++i) {
            benchmark::DoNotOptimize(sha1_file_hex(tally));
            benchmark::DoNotOptimize(read_file(tally));
        }
        benchmark::DoNotOptimize(read_file(log));
        benchmark::DoNotOptimize(read_file(quotes));
    }
}
BENCHMARK(BM_Deposit_Bare_File_IO)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
