#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/cp437.h"
#include "plot/diagrafx.h"
#include "plot/plot_error.h"
#include "plot/plot_internal.h"
#include "plot/printer_port.h"

namespace veldras::plot {
namespace {

constexpr int kPlotterPort = 1;  // the plotter is on the second printer port

struct Channel {
  std::FILE* file = nullptr;
  std::optional<PrinterPort> plotter;
};

Channel& Ch() {
  static Channel channel;
  return channel;
}

Real LimitFactor(Real factor) {
  if (!(factor >= 0.25)) return 0.1;
  return factor > 4 ? 4 : factor;
}

}  // namespace

namespace internal {

bool Plotting() { return Plot().PlotterOn || Plot().FileOn; }

std::string Pa(HpglPoint p) { return "PA" + std::to_string(p.x) + " " + std::to_string(p.y) + ";"; }

void HpglSend(std::string_view text) {
  const PlotState& s = Plot();
  Channel& ch = Ch();
  if (s.PlotterOn) {
    // The plotter's status is not examined: a plot to a missing plotter goes nowhere.
    if (!ch.plotter) ch.plotter.emplace(kPlotterPort);
    ch.plotter->Write(text);
  }
  if (s.FileOpen && s.FileOn && ch.file != nullptr) {
    if (std::fwrite(text.data(), 1, text.size(), ch.file) != text.size()) {
      PlotStop(err::kDiskWrite);
    }
  }
}

bool ClosePlotFile() {
  PlotState& s = Plot();
  Channel& ch = Ch();
  bool ok = true;
  if (ch.file != nullptr) {
    ok = std::ferror(ch.file) == 0;
    ok = std::fclose(ch.file) == 0 && ok;
    ch.file = nullptr;
  }
  s.FileOpen = false;
  s.FileOn = false;
  return ok;
}

void ClosePlotter() { Ch().plotter.reset(); }

}  // namespace internal

void HPINIT(PenColours colours, std::uint8_t velocity, Real xfactor, Real yfactor) {
  internal::Enter("HPINIT");
  PlotState& s = Plot();
  s.MultiColour = colours == PenColours::kMulti;
  internal::HpglSend("IN;");
  const long x2 = std::lround(LimitFactor(xfactor) * 7400 + 1700);
  const long y2 = std::lround(LimitFactor(yfactor) * 6000 + 500);
  internal::HpglSend("IP1700 500 " + std::to_string(x2) + " " + std::to_string(y2) + ";");
  internal::HpglSend("SC0 7199 0 3479;");
  internal::HpglSend("SR0.75,1.6;");
  const int v = velocity == 0 ? 1 : (velocity > 128 ? 128 : velocity);
  internal::HpglSend("VS" + std::to_string(v) + ";");
  internal::HpglSend("SP1;PU;PA0 0;");
  s.FrameOnPlotter = false;
}

void HPRESET() {
  internal::Enter("HPRESET", internal::Check::kNone);
  PlotState& s = Plot();
  internal::HpglSend("PU;SP0;");
  s.PlotterOn = false;
  s.FrameOnPlotter = false;
  internal::ClosePlotter();
}

void FILEINIT(std::string_view name) {
  internal::Enter("FILEINIT", internal::Check::kNone);
  if (name.empty()) PlotStop(err::kFileName);
  // A second FILEINIT must not leave the first file's commands unwritten.
  if (Plot().FileOpen && !internal::ClosePlotFile()) PlotStop(err::kDiskWrite);
  const std::string path = Cp437ToUtf8(name);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) PlotStop(err::kFileName);
  Ch().file = file;
  Plot().FileOpen = true;
  Plot().FileOn = true;
}

void FILEEXIT() {
  internal::Enter("FILEEXIT", internal::Check::kNone);
  if (!internal::ClosePlotFile()) PlotStop(err::kDiskWrite);
}

}  // namespace veldras::plot
