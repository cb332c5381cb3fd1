#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace dbf {

/// The first name in `folder` for which `matches` holds, "." and ".." left out. A course folder holds thousands of
/// pictures and every lookup of a missing file under another letter case asks this, so the names of a folder on a
/// local disk are kept between calls for as long as the folder's change time proves them complete: any file made,
/// removed or renamed in it since, by this program or another, has the folder read again. `failure` is set when the
/// folder cannot be read; a missing folder answers nothing.
std::optional<std::string> FindInFolder(const std::filesystem::path& folder,
                                        const std::function<bool(std::string_view)>& matches, std::error_code& failure);

}  // namespace dbf
