#include "data/norm_block.h"

#include "data/record_codec.h"

namespace veldras {
namespace {

constexpr std::size_t kLayerSize = 8;
constexpr std::size_t kPayloadSize = 2 + kLayerPositions * kLayerSize;

bool DefaultLayer(const LayerEntry& layer) {
  return layer.Density == 0.0 && !layer.CapillaryInactive && layer.Wood == WoodKind::None;
}

}  // namespace

bool HasNormData(const NormData& data) {
  if (data.Norm != NormMode::Classic || data.Component != ComponentType::WallOrCeiling) {
    return true;
  }
  for (const LayerEntry& layer : data.Layers) {
    if (!DefaultLayer(layer)) return true;
  }
  return false;
}

std::vector<std::uint8_t> EncodeNormPayload(const NormData& data) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kPayloadSize);
  RecordWriter out(bytes);
  out.PutByte(static_cast<std::uint8_t>(data.Norm));
  out.PutByte(static_cast<std::uint8_t>(data.Component));
  for (const LayerEntry& layer : data.Layers) {
    out.PutReal48(layer.Density);
    out.PutByte(layer.CapillaryInactive ? 1 : 0);
    out.PutByte(static_cast<std::uint8_t>(layer.Wood));
  }
  return bytes;
}

bool DecodeNormPayload(std::span<const std::uint8_t> payload, NormData& data) {
  if (payload.size() < kPayloadSize) return false;
  RecordReader in(payload.first(kPayloadSize));
  NormData read = data;
  const std::uint8_t norm = in.GetByte();
  const std::uint8_t component = in.GetByte();
  if (norm > static_cast<std::uint8_t>(NormMode::Din4108_3_2018) ||
      component > static_cast<std::uint8_t>(ComponentType::ShadedRoof)) {
    return false;
  }
  read.Norm = static_cast<NormMode>(norm);
  read.Component = static_cast<ComponentType>(component);
  for (LayerEntry& layer : read.Layers) {
    layer.Density = in.GetReal48();
    const std::uint8_t capillary = in.GetByte();
    const std::uint8_t wood = in.GetByte();
    if (layer.Density < 0.0 || capillary > 1 ||
        wood > static_cast<std::uint8_t>(WoodKind::WoodBasedPanel)) {
      return false;
    }
    layer.CapillaryInactive = capillary != 0;
    layer.Wood = static_cast<WoodKind>(wood);
  }
  data = read;
  return true;
}

}  // namespace veldras
