// Times catview's work on its built-in document through the headless front
// end, without a terminal: the viewer is started afresh for each measurement
// and stops when it waits for the next key.
//   catview_bench_probe first-page      shows the first page and ends
//   catview_bench_probe phases WORD     milliseconds of start-up to the first
//                                       page, End, a search for WORD, and T
//   catview_bench_probe plain-text      the document as T writes it, to stdout
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "catview/document.h"
#include "catview/embedded_document.h"
#include "catview/expand_line.h"
#include "catview/viewer.h"
#include "platform/headless/headless.h"

namespace {

// The best of several runs of the viewer with these keys, in milliseconds.
double RunMs(const std::string& typed, bool end, int repeats) {
    double best = 1e300;
    for (int i = 0; i < repeats; ++i) {
        pc::headless::Machine machine;
        catview::LoadDocument(catview::EmbeddedDocument());
        if (end) machine.Press(pc::keys::End);
        machine.Type(typed);
        const auto start = std::chrono::steady_clock::now();
        machine.Run(catview::RunCatview);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "first-page") == 0) {
        pc::headless::Machine machine;
        catview::LoadDocument(catview::EmbeddedDocument());
        machine.Run(catview::RunCatview);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "plain-text") == 0) {
        catview::LoadDocument(catview::EmbeddedDocument());
        std::string record;
        size_t position = 0;
        for (uint32_t line = 0; line < catview::Document().lineCount; ++line) {
            position = catview::ExpandLine(position, catview::ExpandMode::plain, record);
            record.push_back('\n');
            std::fwrite(record.data(), 1, record.size(), stdout);
        }
        return 0;
    }
    if (argc != 3 || std::strcmp(argv[1], "phases") != 0) {
        std::fprintf(stderr, "usage: catview_bench_probe first-page | phases WORD | plain-text\n");
        return 2;
    }
    const int repeats = 7;
    const double firstPage = RunMs("", false, repeats);
    const double end = RunMs("", true, repeats);
    const double search = RunMs(std::string("s") + argv[2] + "\r", false, repeats);
    const double write = RunMs("t", false, repeats);
    std::printf("lines %u\n", catview::Document().lineCount);
    std::printf("first_page_ms %.3f\n", firstPage);
    std::printf("end_ms %.3f\n", std::max(0.0, end - firstPage));
    std::printf("search_ms %.3f\n", std::max(0.0, search - firstPage));
    std::printf("write_ms %.3f\n", std::max(0.0, write - firstPage));
    return 0;
}
