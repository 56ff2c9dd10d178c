#pragma once
#include <filesystem>

#include "tools/sim/SimReport.h"

namespace Valdrenn::Sim {

// Writes a page of plots of the run into `folder` (made when missing): index.html and one SVG picture per
// figure: the win share of each side, of each card, the battle lengths and how battles ended, each with the
// band it should stay in. Throws std::runtime_error naming the file that could not be written.
void WritePlotPage(const SimRun& run, const SimFigures& figures, const SimOptions& options,
                   const std::filesystem::path& folder);

}  // namespace Valdrenn::Sim
