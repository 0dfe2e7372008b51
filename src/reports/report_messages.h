#pragma once

// The German texts of the printouts, as UTF-8 source; shown through Cp437().

namespace veldras::reports::msg {

inline constexpr const char* kPrinterNotReady = "Drucker nicht bereit!";
inline constexpr const char* kInvalidFileName = "Ungültiger Dateiname!";
inline constexpr const char* kFileExists = "Datei existiert bereits! Überschreiben?";
inline constexpr const char* kWriteFailed = "Fehler beim Schreiben!";
inline constexpr const char* kNoMaterialFile = "Keine Materialdatei geladen!";
inline constexpr const char* kInsertPaper = "Bitte Papier in den Drucker einlegen.";
inline constexpr const char* kLinesPerPageRange = "Zeilen pro Seite: 7 bis 255!";

}  // namespace veldras::reports::msg
