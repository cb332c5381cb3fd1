#pragma once

#include <string>

#include "support/real_files.h"

/// The real files, but those below `folder` are said to lie on a network share of the given kind, as the system would
/// say of a folder that another computer serves. Put in place with ScopedFileLayer.
class NetworkShareFiles final : public RealFiles {
public:
    NetworkShareFiles(std::filesystem::path folder, std::string kind)
        : folder_(folder.lexically_normal()), kind_(std::move(kind)) {}

    std::optional<std::string> NetworkShare(const std::filesystem::path& path) override {
        const std::filesystem::path relative = path.lexically_normal().lexically_relative(folder_);
        if (!relative.empty() && *relative.begin() != "..")
            return kind_;
        return real_.NetworkShare(path);
    }

private:
    std::filesystem::path folder_;
    std::string kind_;
};
