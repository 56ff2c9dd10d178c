#pragma once
#include <string>
#include <vector>

#include "tools/sim/SimReport.h"

namespace Valdrenn::Bench {

// The summary printed after the benchmarks: one row per measured figure, with what it is aimed at.
void AddRow(const std::string& what, const std::string& measured, const std::string& aim);
void PrintTable();
// `value` in a printf `format` with one floating-point conversion.
std::string Format(const char* format, double value);

// The process's peak resident memory since the last `ResetPeakMemory`, in megabytes.
double PeakMegabytes();
// Starts a new peak (Linux clears it through /proc/self/clear_refs); elsewhere the peak stays the process's.
void ResetPeakMemory();

double Median(std::vector<double> values);
using Sim::Percentile;

}  // namespace Valdrenn::Bench
