// Shows a test chart through the plot library on the terminal it runs in: axes, title,
// arrows and label boxes, a cross-hair moved with the cursor keys while the status line
// shows the world point, and a number asked on the status line. Afterwards the text screen
// comes back with the number. Keys: g starts the chart, q ends.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "plot/diagrafx.h"
#include "plot/plot_error.h"
#include "plot/ticks.h"
#include "tty_terminal.h"

namespace {

using namespace veldras;
using namespace veldras::plot;

void TextScreen(demo::TtyTerminal& tty, const std::string& last_line) {
  tty.Write("\x1b[0m\x1b[H\x1b[2J");
  tty.Write("VELDRAS Plot-Demo\r\n");
  tty.Write("Textbildschirm: Zeile zwei\r\n\r\n");
  tty.Write(last_line);
}

// Waits for one of two letters; false for the second (or when input ends).
bool WaitForLetter(demo::TtyTerminal& tty, char yes, char no) {
  for (;;) {
    const auto event = tty.WaitEvent(std::chrono::milliseconds(1000));
    if (!event || event->what != ev::kKeyDown) continue;
    const char ch = static_cast<char>(event->key.CharCode());
    if (ch == yes) return true;
    if (ch == no) return false;
  }
}

void DrawChart() {
  DGCOLOR(10, 8);
  RCRANGE(0, -10, 0.4, 20);
  RCFRAME();
  RCXAX(5, 1, "d [m]");
  RCYAX(5, 1,
        "T [\xF8"
        "C]");
  RCTITLE("Temperaturverlauf");
  DGCOLOR(14, 8);
  RCMOVETO(0, 18);
  RCDRAWTO(0.1, 15);
  RCDRAWTO(0.3, -5);
  RCDRAWTO(0.4, -8);
  DGCOLOR(12, 12);
  RCARROW(12, 0.2, 12, 0.15, 7.5);
  RCARROW(12, 0.25, -8, 0.32, -5.6);
  DGCOLOR(15, 1);
  RCSTICKER(0.06, -5, 900, 400, "Innen");
  RCSTICKER(0.34, 15, 900, 400,
            "Au\xE1"
            "en");
  DGCOLOR(10, 8);
}

std::string WorldPoint(Real x, Real y) {
  return "x= " + FormatFixed(x, 4, 3) + "   y= " + FormatFixed(y, 3, 2);
}

}  // namespace

int main() {
  demo::TtyTerminal tty;
  if (!tty.Ok()) {
    std::fputs("plot_demo: needs a terminal\n", stderr);
    return 2;
  }
  TextScreen(tty, "g: Grafik   q: Ende");
  if (!WaitForLetter(tty, 'g', 'q')) return 0;

  PlotEnvironment environment;
  environment.terminal = &tty;
  SetPlotEnvironment(environment);
  // A breakdown ends the program: the terminal must not stay raw.
  SetExitFunction([&tty](int exit_code) {
    tty.Restore();
    std::exit(exit_code);
  });
  UNINIT();
  DGINIT(15);
  DrawChart();
  DGMOUSEINIT();
  DGSTATLIN("Cursortasten: Fadenkreuz   Enter: fertig");
  RCSETCROSS(0.2, 5);
  std::int16_t buttons = 0;
  Real x = 0, y = 0, last_x = -1, last_y = -1;
  do {
    RCMOUSE(buttons, x, y);
    if (x != last_x || y != last_y) {
      DGSTATLIN(WorldPoint(x, y));
      last_x = x;
      last_y = y;
    }
  } while (buttons == 0);
  DGINVCROSS();
  Real value = 0;
  while (!DGASKREAL("Wert: ", value)) {
  }
  DGEXIT();

  TextScreen(tty, "Wert: " + FormatFixed(value, 0, 3) + "\r\nq: Ende");
  WaitForLetter(tty, 'q', 'q');
  tty.Write("\x1b[0m\x1b[H\x1b[2J");
  return 0;
}
