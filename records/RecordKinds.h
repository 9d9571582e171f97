// Every kind of parameter record the plug-in stores, found by its preset
// file name: its size, factory values, key table and hooks. The codec in
// presets/ reads and writes a record through its kind alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "records/RecordTable.h"

namespace qm {

// One kind of parameter record. Kinds that share a layout (round and
// reverse round corner ...) are distinct entries.
struct RecordKind {
  const char* recordName;  // "RoundCornerParams": the host block's name
  const char* fileName;    // "Quillmorph3_PST_RoundCornerTool.txt"
  std::size_t size;        // sizeof the record
  // Constructs the record with its factory values in raw memory of `size`
  // bytes (the file name is set, the preset name empty).
  void (*fillDefaults)(void* record);
  // The stored fields in the order they are written.
  std::span<const RecordField> fields;
  // Runs before the record is written (a random effect takes the current
  // seed) and after it was read (working fields are reset).
  void (*beforeEncode)(void* record);
  void (*afterDecode)(void* record, std::int32_t index, const FoundKeys& found);
};

// Every record kind, tools first, then effects, groups and the preferences.
std::span<const RecordKind> RecordKinds();
// The kind whose file name equals `fileName`, or null.
const RecordKind* FindRecordKind(std::string_view fileName);

}  // namespace qm
