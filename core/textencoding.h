// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Text files written on other systems, as UTF-8 text: the settings file and the CSV files
// that planners bring from a spreadsheet.
namespace kestrun {

bool isValidUtf8(std::string_view bytes);

// The bytes as UTF-8 text, each line decoded alone: as UTF-8 where its bytes are valid
// UTF-8, otherwise byte for byte as Windows-1252, so that one value typed under that code
// page does not turn every other line into mojibake. A leading UTF-8 byte-order mark is
// dropped; line ends stay as they are.
std::string textFromBytes(std::string_view bytes);

// UTF-16 text that opens with its byte-order mark (FF FE little endian, FE FF big
// endian) as UTF-8 text without the mark; nothing when the bytes are no such text or
// not valid UTF-16 as a whole (an odd number of bytes, a surrogate without its pair).
bool isMarkedUtf16(std::string_view bytes);
std::optional<std::string> textFromUtf16(std::string_view bytes);

} // namespace kestrun
