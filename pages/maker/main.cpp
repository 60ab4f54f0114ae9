// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Makes one stored page document from its readable source at build time:
//     velmora_page_maker <page-name> <source.txt> <output> <site-address>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "PageFormat.h"

namespace {

// Reads a source file whole, has makePage turn it into page bytes and writes those to the output
// path. The page is complete before the output is touched, so a faulty source leaves an earlier
// output as it was. A wrong argument count exits with 2, any reported failure with 1.
std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeWholeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path partial = path.string() + ".partial";
    {
        // The inner scope closes the stream before the rename. The bytes go to a neighbouring name
        // first, so a failed write never leaves half a page under the final one.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            throw std::runtime_error("cannot write " + partial.string());
        }
    }
    std::filesystem::rename(partial, path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: velmora_page_maker <page-name> <source> <output> <site-address>\n";
        return 2;
    }
    const std::filesystem::path source = argv[2];
    try {
        writeWholeFile(argv[3], pages::makePage(argv[1], readWholeFile(source), argv[4]));
    } catch (const pages::SourceError& error) {
        // SourceError derives from std::exception, so its handler has to come first to name the
        // source file.
        std::cerr << source.string() << ": " << error.what() << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "velmora_page_maker: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
