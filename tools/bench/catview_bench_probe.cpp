// SPDX-License-Identifier: GPL-2.0-or-later
// Runs catview on its built-in document through the headless front end,
// without a terminal, for the benchmark to time as a whole process: the
// viewer starts, takes the keys and the process ends when it waits for the
// next one.
//   catview_bench_probe first-page      shows the first page
//   catview_bench_probe search WORD     searches for WORD
//   catview_bench_probe write FOLDER    writes the document (T) in FOLDER,
//                                       which stays, the file in it too
//   catview_bench_probe plain-text      the document as T writes it, to stdout
#include <cstdio>
#include <cstring>
#include <string>

#include "catview/document.h"
#include "catview/embedded_document.h"
#include "catview/expand_line.h"
#include "catview/viewer.h"
#include "platform/headless/headless.h"

namespace {

void RunViewer(const std::string& typed, const char* folder = nullptr) {
    pc::headless::Options options;
    if (folder != nullptr) options.workDir = folder;
    pc::headless::Machine machine(options);
    catview::LoadDocument(catview::EmbeddedDocument());
    catview::AdoptIndex(catview::EmbeddedDocumentIndex());
    machine.Type(typed);
    machine.Run(catview::RunCatview);
}

void WritePlainText() {
    catview::LoadDocument(catview::EmbeddedDocument());
    std::string record;
    size_t position = 0;
    for (uint32_t line = 0; line < catview::Document().lineCount; ++line) {
        position = catview::ExpandLine(position, catview::ExpandMode::plain, record);
        record.push_back('\n');
        std::fwrite(record.data(), 1, record.size(), stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto mode = [&](const char* name, int arguments) {
        return argc == 2 + arguments && std::strcmp(argv[1], name) == 0;
    };
    if (mode("first-page", 0)) {
        RunViewer("");
    } else if (mode("search", 1)) {
        RunViewer(std::string("s") + argv[2] + "\r");
    } else if (mode("write", 1)) {
        RunViewer("t", argv[2]);
    } else if (mode("plain-text", 0)) {
        WritePlainText();
    } else {
        std::fprintf(stderr,
                     "usage: catview_bench_probe first-page | search WORD | write FOLDER | "
                     "plain-text\n");
        return 2;
    }
    return 0;
}
