/*
 * Draws the figures of a run as SVG pictures and an HTML page that shows them. WritePlotPage makes
 * the folder, passes shares to ShareBars and battle lengths to LengthHistogram, and writes the
 * pictures before the page. Both charts build a body of shapes in painting order, the shaded band
 * first so that the bars cover it, and Svg wraps the body with the size and title. Coordinates are
 * pixels, with y growing downwards.
 */
#include "tools/sim/SimPlots.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Valdrenn::Sim {

namespace {

constexpr int WIDTH = 760;
constexpr int LEFT = 170;  // room for the labels
constexpr int BAR_HEIGHT = 22;
constexpr int TOP = 40;
constexpr double LENGTH_LIMIT = 400;  // seconds shown on the length axis
constexpr double LENGTH_BIN = 20;

// Every number reaches the pattern as a double, so it takes %f forms only (%.0f for a whole number).
std::string Format(const char* pattern, double a = 0, double b = 0, double c = 0, double d = 0) {
  // Text is cut after 255 characters, so a pattern with its numbers filled in must stay within
  // that.
  char text[256];
  std::snprintf(text, sizeof text, pattern, a, b, c, d);
  return text;
}

// Enough for text between tags, where titles and labels go; quotes stay as they are, so the result
// does not suit attribute values.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

std::string Svg(int height, const std::string& title, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(WIDTH) + "\" height=\"" +
         std::to_string(height) +
         "\" font-family=\"sans-serif\" font-size=\"13\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n" +
         "<text x=\"10\" y=\"22\" font-size=\"16\" font-weight=\"bold\">" + Escaped(title) + "</text>\n" + body +
         "</svg>\n";
}

// Horizontal bars of shares (0 to 1), with the band [low, high] they should stay in shaded behind them.
std::string ShareBars(const std::string& title, const std::vector<std::pair<std::string, double>>& bars, double low,
                      double high) {
  // The 60 pixels on the right hold the percentage after a full bar. That leaves 760 - 170 - 60 =
  // 530 pixels for a share of 1, so a share of 0.5 ends at x = 170 + 265 = 435.
  const double span = WIDTH - LEFT - 60;
  // Two bars give 40 + 2 * 28 + 30 = 126 pixels. The band then runs from y = 34 to 102, six pixels
  // beyond the rows at both ends, and the rest holds the scale's labels.
  const int height = TOP + static_cast<int>(bars.size()) * (BAR_HEIGHT + 6) + 30;
  std::string body = Format("<rect x=\"%.1f\" y=\"%.0f\" width=\"%.1f\" height=\"%.0f\" fill=\"#dff0d8\"/>\n",
                            LEFT + low * span, TOP - 6, (high - low) * span, height - TOP - 18);
  int y = TOP;
  for (const auto& [label, share] : bars) {
    body += "<text x=\"" + std::to_string(LEFT - 8) + "\" y=\"" + std::to_string(y + 16) + "\" text-anchor=\"end\">" +
            Escaped(label) + "</text>\n";
    // Both limits count as inside; a bar outside the band is drawn red.
    const bool inside = share >= low && share <= high;
    body += Format("<rect x=\"%.0f\" y=\"%.0f\" width=\"%.1f\" height=\"%.0f\"", LEFT, y, share * span, BAR_HEIGHT) +
            (inside ? " fill=\"#4a7fb5\"/>\n" : " fill=\"#c0504d\"/>\n");
    body += Format("<text x=\"%.1f\" y=\"%.0f\">%.0f %%</text>\n", LEFT + share * span + 6, y + 16.0, share * 100);
    y += BAR_HEIGHT + 6;
  }
  // After the loop `y` lies just below the last row, so the marks cross all the bars and their
  // labels come under them.
  for (const double mark : {0.0, 0.5, 1.0}) {
    body += Format("<line x1=\"%.1f\" y1=\"%.0f\" x2=\"%.1f\" y2=\"%.0f\" stroke=\"#888\" stroke-dasharray=\"3,3\"/>\n",
                   LEFT + mark * span, TOP - 6, LEFT + mark * span, y);
    body += Format("<text x=\"%.1f\" y=\"%.0f\" text-anchor=\"middle\" fill=\"#555\">%.0f %%</text>\n",
                   LEFT + mark * span, y + 16, mark * 100);
  }
  return Svg(height, title, body);
}

// A histogram of the battle lengths in bins of 20 s, with the median and the band of 90 to 240 s.
std::string LengthHistogram(const SimRun& run, double median) {
  const int bins = static_cast<int>(LENGTH_LIMIT / LENGTH_BIN);
  std::vector<int> counts(static_cast<std::size_t>(bins), 0);
  for (const BattleResult& battle : run.battles) {
    // A battle of 187 s falls in bin 9 (180 to 200 s). The clamp puts 400 s and more, as a battle
    // stopped by the time limit has, in the last bin instead of past the end of `counts`.
    const int bin = std::clamp(static_cast<int>(battle.seconds / LENGTH_BIN), 0, bins - 1);
    ++counts[static_cast<std::size_t>(bin)];
  }
  // At least 1, so a run without battles gives flat bars and no division by zero.
  const int most = std::max(1, *std::max_element(counts.begin(), counts.end()));
  constexpr int PLOT_LEFT = 50;
  constexpr int PLOT_HEIGHT = 220;
  // 690 pixels for 400 s make 1.725 a second, so a bin of 20 s is 34.5 wide; each bar gives up one
  // pixel on either side as a gap.
  const double xScale = (WIDTH - PLOT_LEFT - 20) / LENGTH_LIMIT;
  const int bottom = TOP + PLOT_HEIGHT;
  std::string body = Format("<rect x=\"%.1f\" y=\"%.0f\" width=\"%.1f\" height=\"%.0f\" fill=\"#dff0d8\"/>\n",
                            PLOT_LEFT + 90 * xScale, TOP, 150 * xScale, PLOT_HEIGHT);
  for (int i = 0; i < bins; ++i) {
    // The fullest bin takes the whole 220 pixels; with 8 battles in it, a bin of 2 is 55 high.
    const double height = PLOT_HEIGHT * counts[static_cast<std::size_t>(i)] / static_cast<double>(most);
    body += Format("<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#4a7fb5\"/>\n",
                   PLOT_LEFT + i * LENGTH_BIN * xScale + 1, bottom - height, LENGTH_BIN * xScale - 2, height);
  }
  for (double s = 0; s <= LENGTH_LIMIT; s += 60) {
    body += Format("<text x=\"%.1f\" y=\"%.0f\" text-anchor=\"middle\" fill=\"#555\">%.0f s</text>\n",
                   PLOT_LEFT + s * xScale, bottom + 18, s);
  }
  body += Format("<text x=\"%.0f\" y=\"%.0f\" text-anchor=\"end\" fill=\"#555\">%.0f</text>\n", PLOT_LEFT - 6,
                 TOP + 10.0, most);
  body += Format("<line x1=\"%.1f\" y1=\"%.0f\" x2=\"%.1f\" y2=\"%.0f\" stroke=\"#c0504d\" stroke-width=\"2\"/>\n",
                 PLOT_LEFT + median * xScale, TOP, PLOT_LEFT + median * xScale, bottom);
  body += Format("<text x=\"%.1f\" y=\"%.0f\" fill=\"#c0504d\">median %.0f s</text>\n", PLOT_LEFT + median * xScale + 4,
                 TOP + 14, median);
  return Svg(bottom + 30, "Battle lengths (target band: median 90 to 240 s)", body);
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Flushing here brings a failed open or a full disk to light; left to the destructor, the error
  // would be lost.
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void WritePlotPage(const SimRun& run, const SimFigures& figures, const SimOptions& options,
                   const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // create_directories also returns false for a folder that already exists, so only the error code
  // tells a failure.
  if (error) throw std::runtime_error("cannot make " + folder.string() + ": " + error.message());

  const std::string left = options.mirror ? "left side (bot's rules)" : "player (autopilot)";
  WriteFile(folder / "sides.svg",
            ShareBars("Win share per side (target band 45 to 55 %)",
                      {{left, figures.playerWinShare}, {"right side (bot)", figures.botWinShare}}, 0.45, 0.55));
  std::vector<std::pair<std::string, double>> cards;
  for (const auto& [card, figure] : figures.cards) cards.emplace_back(card, figure.winShare());
  WriteFile(folder / "cards.svg",
            ShareBars("Win share of the decks holding each card (target band 40 to 60 %)", cards, 0.40, 0.60));
  WriteFile(folder / "lengths.svg", LengthHistogram(run, figures.medianSeconds));
  WriteFile(folder / "endings.svg",
            ShareBars("How battles ended (by the clock: at most 20 %)",
                      {{"a tower fell", 1 - figures.clockShare}, {"by the clock", figures.clockShare}}, 0, 0.20));
  std::string page =
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Simulated battles</title></head>\n"
      "<body style=\"font-family:sans-serif\">\n<h1>Simulated battles</h1>\n<p>";
  page += Format("%.0f battles", figures.battles) +
          (options.mirror ? ", both sides by the bot's rules" : ", autopilot against the bot") + ", rating " +
          std::to_string(options.rating) + ", seeds from " + std::to_string(options.seed) + ".</p>\n";
  page +=
      Format("<p>Left side wins %.1f %%, right side %.1f %%; %.1f %% ended by the clock; median length %.1f s.</p>\n",
             figures.playerWinShare * 100, figures.botWinShare * 100, figures.clockShare * 100, figures.medianSeconds);
  // The pictures are named relative to the page, so the folder can be moved as a whole.
  for (const char* picture : {"sides.svg", "endings.svg", "lengths.svg", "cards.svg"}) {
    page += std::string("<p><img src=\"") + picture + "\" alt=\"" + picture + "\"></p>\n";
  }
  page += "</body></html>\n";
  // Written last: if a picture fails, the exception leaves before the page is touched.
  WriteFile(folder / "index.html", page);
}

}  // namespace Valdrenn::Sim
