#include "presets/RecordCodec.h"

namespace qm {

// Interim bodies: the codec proper follows.
std::optional<std::string> FindValue(std::string_view, std::string_view) { return std::nullopt; }
std::optional<std::string_view> BlockTitle(std::string_view) { return std::nullopt; }
std::span<const RecordKind> RecordKinds() { return {}; }
const RecordKind* FindRecordKind(std::string_view) { return nullptr; }
ASErr EncodeRecord(RecordNames&, std::size_t, std::string&) { return kUnknownRecordKindErr; }
ASErr DecodeRecord(std::string_view, RecordNames&, std::size_t, std::int32_t) { return kUnknownRecordKindErr; }
ASErr CheckRecordKind(const RecordNames&, std::size_t, std::string_view) { return kUnknownRecordKindErr; }

}  // namespace qm
