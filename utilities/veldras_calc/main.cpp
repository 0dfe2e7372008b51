// veldras-calc FILE.ARB: prints the calculations of one work file as JSON.
// Exit codes: 0 all calculations done; 2 at least one refused for a broken limit (see
// "errors"); 1 the file could not be read (German message on stderr), the output could not
// be written, or a wrong call.

#include <cstdio>
#include <iostream>
#include <string>

#include "calc_report.h"
#include "data/config_file.h"
#include "data/work_file.h"
#include "platform/cp437.h"

namespace {

int Fail(const std::string& cp437_message) {
  std::cerr << veldras::Cp437ToUtf8(cp437_message) << '\n';
  return 1;
}

bool HasWorkFileExtension(const std::string& name) {
  const auto slash = name.find_last_of('/');
  const auto dot = name.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  std::string extension = name.substr(dot);
  for (char& ch : extension) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return extension == ".ARB";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Fail("Aufruf: veldras-calc DATEI.ARB");
  const std::string name = argv[1];
  if (!HasWorkFileExtension(name)) return Fail(veldras::Cp437("Ungültiger Dateiname!"));

  veldras::WorkData data;
  // The work file holds neither the evaluation criterion nor the efficiencies: like the
  // program, take them from the configuration file of the current directory, if there is one.
  (void)veldras::ReadOperatingConstants(data);
  if (auto read = veldras::ReadWorkFile(data, name); !read) return Fail(read.error().message);

  const nlohmann::ordered_json report = veldras::calc::CalculationReport(data, name);
  std::cout << report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  // A full disk must not look like a finished report to the script that called us.
  std::cout.flush();
  if (!std::cout) return Fail(veldras::Cp437("Fehler beim Schreiben!"));
  return report["errors"].empty() ? 0 : 2;
}
