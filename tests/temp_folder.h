// A fresh empty folder under the system's temporary folder, removed afterwards; its name is
// drawn at random, as several copies of the suite may run on one machine at once.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace test {

struct TempFolder {
    explicit TempFolder(const std::string& name) {
        std::random_device random;
        path = std::filesystem::temp_directory_path() /
               ("cockpit_" + name + "_" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string write(const std::string& file, const std::string& text) const {
        const std::string at = (path / file).string();
        std::ofstream(at, std::ios::binary) << text;
        return at;
    }
    std::filesystem::path path;
};

}  // namespace test
