// The long comparison of the software extended with this processor's x87: COUNT operand pairs per
// operation, drawn in turn from every class of arithmetic/tests/extended_operands.h, each result
// compared bit for bit; then as many for each error-free transformation (two-sum, fast two-sum,
// Dekker's product and square), the software's against the formula on the x87, with how many of
// them the one-step path took. Prints the differences found (the first few in full) and the time
// taken.
//
// Usage: soft_extended_compare [COUNT [THREADS]]   (default 100000000 per operation, 4 threads)
//        soft_extended_compare --table             the test's table
//        arithmetic/tests/soft_extended_cases.inc
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "arithmetic/extended.h"
#include "arithmetic/tests/extended_operands.h"

namespace {

using kmscale::SoftExtended;
using kmscale::fixtures::ExactOperation;
using kmscale::fixtures::ExtendedOperation;
using kmscale::fixtures::OperandClass;

constexpr int kClasses = kmscale::fixtures::kOperandClassCount;

void PrintBits(SoftExtended x) {
  std::printf("%04X:%016llX", x.SignAndExponent(),
              static_cast<unsigned long long>(x.Significand()));
}

struct Tally {
  std::array<std::atomic<std::uint64_t>, kClasses> compared{};
  std::array<std::atomic<std::uint64_t>, kClasses> differences{};
  std::array<std::atomic<std::uint64_t>, kClasses> oneStep{};
};

std::mutex printing;

void Compare(ExtendedOperation operation, std::uint64_t seed, std::uint64_t count, Tally* tally) {
  kmscale::EstablishNumericEnvironment();  // the x87's control word is per thread
  kmscale::fixtures::ExtendedOperandSource source(seed);
  std::array<std::uint64_t, kClasses> compared{};
  std::array<std::uint64_t, kClasses> differences{};
  for (std::uint64_t i = 0; i < count; ++i) {
    const int c = static_cast<int>(i % kClasses);
    const auto [a, b] = source.Next(operation, static_cast<OperandClass>(c));
    const SoftExtended soft = kmscale::fixtures::Apply(operation, a, b);
    const SoftExtended x87 = kmscale::fixtures::OnX87(operation, a, b);
    ++compared[c];
    if (!kmscale::fixtures::SameBits(soft, x87)) {
      if (++differences[c] <= 3) {
        const std::lock_guard<std::mutex> lock(printing);
        std::printf("  %s (%s): ", kmscale::fixtures::NameOf(operation),
                    kmscale::fixtures::NameOf(static_cast<OperandClass>(c)));
        PrintBits(a);
        std::printf(" ");
        PrintBits(b);
        std::printf(" -> ");
        PrintBits(soft);
        std::printf(", the x87 gives ");
        PrintBits(x87);
        std::printf("\n");
      }
    }
  }
  for (int c = 0; c < kClasses; ++c) {
    tally->compared[c] += compared[c];
    tally->differences[c] += differences[c];
  }
}

void CompareExact(ExactOperation operation, std::uint64_t seed, std::uint64_t count, Tally* tally) {
  kmscale::EstablishNumericEnvironment();
  kmscale::fixtures::ExtendedOperandSource source(seed);
  std::array<std::uint64_t, kClasses> compared{};
  std::array<std::uint64_t, kClasses> differences{};
  std::array<std::uint64_t, kClasses> oneStep{};
  for (std::uint64_t i = 0; i < count; ++i) {
    const int c = static_cast<int>(i % kClasses);
    const auto [a, b] =
        source.Next(kmscale::fixtures::OperandsOf(operation), static_cast<OperandClass>(c));
    const kmscale::fixtures::ExactResult soft = kmscale::fixtures::ApplyExact(operation, a, b);
    const auto x87 = kmscale::fixtures::ExactOnX87(operation, a, b);
    ++compared[c];
    if (soft.oneStep) ++oneStep[c];
    if (!kmscale::fixtures::SameBits(soft.hi, x87.hi) ||
        !kmscale::fixtures::SameBits(soft.lo, x87.lo)) {
      if (++differences[c] <= 3) {
        const std::lock_guard<std::mutex> lock(printing);
        std::printf("  %s (%s): ", kmscale::fixtures::NameOf(operation),
                    kmscale::fixtures::NameOf(static_cast<OperandClass>(c)));
        PrintBits(a);
        std::printf(" ");
        PrintBits(b);
        std::printf(" -> ");
        PrintBits(soft.hi);
        std::printf(" ");
        PrintBits(soft.lo);
        std::printf("%s, the x87 gives ", soft.oneStep ? " (one step)" : "");
        PrintBits(x87.hi);
        std::printf(" ");
        PrintBits(x87.lo);
        std::printf("\n");
      }
    }
  }
  for (int c = 0; c < kClasses; ++c) {
    tally->compared[c] += compared[c];
    tally->differences[c] += differences[c];
    tally->oneStep[c] += oneStep[c];
  }
}

// Runs one comparison (Compare or CompareExact) of COUNT pairs on the threads and prints its
// tally; the number of differences.
template <class Operation>
std::uint64_t RunAndReport(void (*compare)(Operation, std::uint64_t, std::uint64_t, Tally*),
                           Operation operation, std::uint64_t seedBase, std::uint64_t count,
                           unsigned threads, bool withOneStep) {
  const auto start = std::chrono::steady_clock::now();
  Tally tally;
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    const std::uint64_t share = count / threads + (t < count % threads ? 1 : 0);
    const std::uint64_t seed = seedBase + 100 * static_cast<std::uint64_t>(operation) + t;
    workers.emplace_back(compare, operation, seed, share, &tally);
  }
  for (std::thread& worker : workers) worker.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::uint64_t compared = 0;
  std::uint64_t differences = 0;
  std::uint64_t oneStep = 0;
  for (int c = 0; c < kClasses; ++c) {
    compared += tally.compared[c];
    differences += tally.differences[c];
    oneStep += tally.oneStep[c];
  }
  std::printf("%-12s %llu compared, %llu differences", kmscale::fixtures::NameOf(operation),
              static_cast<unsigned long long>(compared),
              static_cast<unsigned long long>(differences));
  if (withOneStep) std::printf(", %llu in one step", static_cast<unsigned long long>(oneStep));
  std::printf(", %.1f s\n", seconds);
  for (int c = 0; c < kClasses; ++c) {
    std::printf("  %-16s %llu compared, %llu differences",
                kmscale::fixtures::NameOf(static_cast<OperandClass>(c)),
                static_cast<unsigned long long>(tally.compared[c]),
                static_cast<unsigned long long>(tally.differences[c]));
    if (withOneStep) {
      std::printf(", %llu in one step", static_cast<unsigned long long>(tally.oneStep[c]));
    }
    std::printf("\n");
  }
  std::fflush(stdout);
  return differences;
}

// A few operands of every class for every operation with the x87's results, as C++ initialisers.
void PrintTable() {
  constexpr int kPerClass = 12;
  kmscale::fixtures::ExtendedOperandSource source(20261225);
  std::printf(
      "// Operands of every class and the x87's results (made by soft_extended_compare --table "
      "on an x87).\n// clang-format off\n");
  for (const ExtendedOperation operation : kmscale::fixtures::kExtendedOperations) {
    for (int c = 0; c < kClasses; ++c) {
      for (int i = 0; i < kPerClass; ++i) {
        const auto [a, b] = source.Next(operation, static_cast<OperandClass>(c));
        const SoftExtended r = kmscale::fixtures::OnX87(operation, a, b);
        const char* name = operation == ExtendedOperation::kAdd        ? "kAdd"
                           : operation == ExtendedOperation::kSubtract ? "kSubtract"
                           : operation == ExtendedOperation::kMultiply ? "kMultiply"
                           : operation == ExtendedOperation::kDivide   ? "kDivide"
                                                                       : "kSqrt";
        std::printf("{%s, 0x%04X, 0x%016llX, 0x%04X, 0x%016llX, 0x%04X, 0x%016llX},\n", name,
                    a.SignAndExponent(), static_cast<unsigned long long>(a.Significand()),
                    b.SignAndExponent(), static_cast<unsigned long long>(b.Significand()),
                    r.SignAndExponent(), static_cast<unsigned long long>(r.Significand()));
      }
    }
  }
  std::printf("// clang-format on\n");
}

}  // namespace

int main(int argc, char** argv) {
  kmscale::EstablishNumericEnvironment();
  if (argc > 1 && std::strcmp(argv[1], "--table") == 0) {
    PrintTable();
    return 0;
  }
  const std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000000;
  const unsigned threads = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 4;
  if (count == 0 || threads == 0) {
    std::fprintf(stderr, "usage: soft_extended_compare [COUNT [THREADS]] | --table\n");
    return 2;
  }
  std::uint64_t total = 0;
  for (const ExtendedOperation operation : kmscale::fixtures::kExtendedOperations) {
    total += RunAndReport(Compare, operation, 0x5EED0000, count, threads, false);
  }
  for (const ExactOperation operation : kmscale::fixtures::kExactOperations) {
    total += RunAndReport(CompareExact, operation, 0x5EED1000, count, threads, true);
  }
  return total == 0 ? 0 : 1;
}
