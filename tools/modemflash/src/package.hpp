// Identification of a firmware package before anything is sent: its 400-byte package header
// (big-endian integers), then its kind and model through the library's image inspection:
//   0 reserved[256], 256 u32 header
//   check, 260 u32 revision, 264 u32 validation, 268 type[4], 272 product[4], 276 u32 image size,
//   280 u32 image check, 284 version[84], 368 date[8], 376 u32 compatibility, 380 reserved[20];
// then the image, exactly "image size" bytes.
#pragma once

#include <cstdint>
#include <string>

#include "modemapi/imimage.h"

namespace modemflash {

constexpr std::uint32_t kPackageHeaderSize = 400;

// Why a file is refused.
enum class Refusal { None, Missing, Unreadable, Unsupported, Truncated, Inconsistent };

struct Package {
    std::string path;
    fw_image_type_e kind = FW_IMG_TYPE_INVLD;
    std::string kindName;   // "KEX package", ...
    std::string model;      // from the image inspection (the header's product)
    std::string type, product, version, date; // from the package header
    std::uint32_t imageSize = 0;
    std::uint64_t fileSize = 0;
    Refusal refusal = Refusal::None;
    std::string why;        // one line, when refused
};

// Identifies the file at path; refusal and why say what is wrong with it.
Package identify(const std::string &path);

} // namespace modemflash
