// SPDX-License-Identifier: GPL-2.0-or-later
// Build step: encodes a document source into C++ source for the viewer.
//   catview_encode SOURCE OUTPUT.cpp [--name NAME] [--title TITLE]
//                  [--frame HH] [--list HH] [--select HH]
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "catview/encoder/document_encoder.h"

namespace {

// Reads the options, loads the whole source, encodes it in memory and only then opens the output,
// so a refused source leaves an existing output file as it was. The exit code is 2 for a wrong
// command line, 1 for a source or file that fails, and 0 on success.
int Usage() {
    std::cerr << "usage: catview_encode SOURCE OUTPUT.cpp [--name NAME] [--title TITLE] "
                 "[--frame HH] [--list HH] [--select HH]\n";
    return 2;
}

// Leaves `attribute` as it was when the text does not parse.
bool SetAttribute(std::string_view text, uint8_t& attribute) {
    const auto parsed = catview::ParseAttribute(text);
    if (parsed) attribute = *parsed;
    return parsed.has_value();
}

}  // namespace

int main(int argc, char** argv) {
    // Options come in pairs after the two paths; an odd rest would make the loop read a value past
    // the last argument.
    if (argc < 3 || (argc - 3) % 2 != 0) return Usage();
    catview::HeaderFields header;
    for (int i = 3; i < argc; i += 2) {
        const std::string_view option = argv[i];
        const std::string_view value = argv[i + 1];
        bool ok = true;
        if (option == "--name") {
            header.outputName = value;
        } else if (option == "--title") {
            header.title = value;
        } else if (option == "--frame") {
            ok = SetAttribute(value, header.frameAttr);
        } else if (option == "--list") {
            ok = SetAttribute(value, header.listAttr);
        } else if (option == "--select") {
            ok = SetAttribute(value, header.selectAttr);
        } else {
            return Usage();
        }
        if (!ok) {
            std::cerr << "catview_encode: " << option << " takes two hexadecimal digits\n";
            return 2;
        }
    }

    // Binary, so that the encoder sees the line ends as they are in the file.
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "catview_encode: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream source;
    // An empty file sets the fail bit of `source`, but str() is still empty and EncodeDocument
    // then reports that there are no lines.
    source << in.rdbuf();
    std::string error;
    const auto block = catview::EncodeDocument(source.str(), header, error);
    if (!block) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << catview::EmbeddedDocumentSource(*block);
    // Closing flushes the buffer, so the check after it also catches a write that fails this late.
    out.close();
    if (!out) {
        std::cerr << "catview_encode: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
