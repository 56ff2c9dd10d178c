/*
 * Gathers result rows while the benchmarks run, prints them as a Markdown table, and reads or
 * resets the process's peak memory through /proc.
 */
#include "tools/bench/BenchTable.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace Valdrenn::Bench {

namespace {

struct Row {
  std::string what, measured, aim;
};

// Created on first use and kept until the process exits, in the order added.
std::vector<Row>& Rows() {
  static std::vector<Row> rows;
  return rows;
}

}  // namespace

void AddRow(const std::string& what, const std::string& measured, const std::string& aim) {
  Rows().push_back({what, measured, aim});
}

void PrintTable() {
  if (Rows().empty()) return;
  std::printf("\n| what | measured | aim |\n|---|---|---|\n");
  for (const Row& row : Rows()) {
    std::printf("| %s | %s | %s |\n", row.what.c_str(), row.measured.c_str(), row.aim.c_str());
  }
}

std::string Format(const char* format, double value) {
  char text[256];
  // Output beyond 255 characters is cut off.
  std::snprintf(text, sizeof text, format, value);
  return text;
}

double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The figure is in kB, so 204800 gives 200. Where the file or this line is absent, the result
    // is 0.
    if (line.rfind("VmHWM:", 0) != 0) continue;
    std::istringstream fields(line.substr(6));
    double kilobytes = 0;
    fields >> kilobytes;
    return kilobytes / 1024;
  }
  return 0;
}

void ResetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

}  // namespace Valdrenn::Bench
