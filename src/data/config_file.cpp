#include "data/config_file.h"

#include "data/file_prefix.h"
#include "data/messages.h"
#include "data/record_codec.h"
#include "data/settings_block.h"
#include "platform/files.h"

namespace veldras {
namespace {

Result<ConfigContent> ReadConfigFile(const std::string& path, const ConfigContent& fallback) {
  const std::string resolved = ResolveExistingFile(path);
  if (!FileExists(resolved)) return Error{msg::kFileNotFound};
  const auto bytes = ReadFilePrefix(resolved, kConfigFileReadLimit);
  if (!bytes) return Error{msg::kReadFailedOrWrongFormat};
  return DecodeConfigFile(*bytes, fallback);
}

}  // namespace

std::vector<std::uint8_t> EncodeConfigFile(const OperatingConstants& constants,
                                           const Settings& options) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kConfigFileSize);
  RecordWriter out(bytes);
  out.PutByte(constants.EvaluationCriterion);
  out.PutReal48(constants.EfficiencyCentral);
  out.PutReal48(constants.EfficiencyElectric);
  out.PutByte(options.PrinterDriver);
  out.PutByte(options.PrinterPort);
  out.PutLongInt(constants.DegreeDaysSingle);
  out.PutLongInt(constants.DegreeDaysOverall);
  out.PutWord(options.ScreenMode);
  out.PutByte(options.SwapMouseButtons ? 1 : 0);
  out.PutWord(options.DoubleClickInterval);
  AppendSettingsBlocks(options, bytes);
  return bytes;
}

Result<ConfigContent> DecodeConfigFile(std::span<const std::uint8_t> bytes,
                                       const ConfigContent& fallback) {
  if (bytes.size() < kConfigFileSize) return Error{msg::kReadFailedOrWrongFormat};
  RecordReader in(bytes.first(kConfigFileSize));
  ConfigContent content = fallback;
  OperatingConstants& k = content.Constants;
  Settings& s = content.Options;
  k.EvaluationCriterion = in.GetByte();
  k.EfficiencyCentral = in.GetReal48();
  k.EfficiencyElectric = in.GetReal48();
  if (const std::uint8_t driver = in.GetByte(); driver <= kPrinterHpLaser) s.PrinterDriver = driver;
  if (const std::uint8_t port = in.GetByte(); port <= kPrinterPortLpt2) s.PrinterPort = port;
  k.DegreeDaysSingle = static_cast<std::uint16_t>(in.GetLongInt());
  k.DegreeDaysOverall = static_cast<std::uint16_t>(in.GetLongInt());
  s.ScreenMode = in.GetWord();
  s.SwapMouseButtons = in.GetByte() != 0;
  s.DoubleClickInterval = in.GetWord();
  DecodeSettingsBlocks(bytes.subspan(kConfigFileSize), s);
  return content;
}

Result<void> ReadSettingsAtStart(WorkData& data, const std::string& path) {
  const auto content = ReadConfigFile(path, {data.Constants, data.Options});
  if (!content) return content.error();
  data.Constants = content->Constants;
  data.Options = content->Options;
  return {};
}

Result<void> ReadOperatingConstants(WorkData& data, const std::string& path) {
  const auto content = ReadConfigFile(path, {data.Constants, data.Options});
  if (!content) return content.error();
  data.Constants = content->Constants;
  return {};
}

Result<void> WriteSettings(const WorkData& data, const std::string& path) {
  return WriteFileAtomically(ResolveExistingFile(path),
                             EncodeConfigFile(data.Constants, data.Options));
}

}  // namespace veldras
